// The command line's direct PVE battle (tarvane --battle-pve LEVEL), headless: it has no lobby,
// yet it ends like every battle, with its result window, whose exit leads to the login window.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/startup/PveBattleEntry.h"
#include "battle_client/driver/BattleManager.h"
#include "battle_client/scene/TarvaneBattleScene.h"
#include "battle_client/windows/BattleMainSettleItems.h"
#include "battle_client/windows/TarvaneBattleMainSettle.h"
#include "framework/game/Game.h"
#include "lobby/TarvaneLoginScene.h"
#include "lobby/login/TarvaneLoginUI.h"
#include "platform/engine/scene/World.h"
#include "tests/support/LogCapture.h"
#include "tests/support/WholeGameFixture.h"
#include "tests/support/WindowTaps.h"
#include "tests/support/flow/LobbyFlowDriver.h"

namespace DIDadezazev {
namespace {

using tarvane_test_support::LobbyFlowDriver;

class CommandLineBattleTest : public tarvane_test_support::WholeGameFixture {
protected:
    CommandLineBattleTest()
        : WholeGameFixture(Options::InFolder("command-line-battle")
                               .PreferencesOnly()
                               .Device("command-line-battle-device")
                               .StartIn(tarvane_test_support::WholeGameStart::Later)) {}

    // The base set-up comes first because the battle starts in its world and game. If it fails,
    // the macro returns at once and both members stay null.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(WholeGameFixture::SetUp());
        entry = &tarvane_test_support::StartPveBattleIn(world, game, 2);
        // The driver has no clock of its own here: frames it asks for go through this callback
        // into the fixture's world.
        flow = std::make_unique<LobbyFlowDriver>(framework(), [this](float dt) { world.RunFrame(dt); });
    }
    void TearDown() override {
        // Dropped before the base tear-down, because its callback reaches into the fixture's
        // world. Resetting a null pointer after a failed set-up does nothing.
        flow.reset();
        WholeGameFixture::TearDown();
    }

    // Points at the entry the start call returned by reference; the fixture does not own it.
    PveBattleEntry* entry = nullptr;
    std::unique_ptr<LobbyFlowDriver> flow;
};

TEST_F(CommandLineBattleTest, TheBattleEndsWithItsResultWindowWhoseExitLeadsToTheLoginWindow) {
    // Waits for the driver as well as the scene, so that play does not begin on a half-started
    // battle.
    ASSERT_TRUE(flow->RunUntil(
        [&] { return entry->Driver() != nullptr && flow->Scene<TarvaneBattleScene>() != nullptr; }, 600))
        << "no battle";
    // Made once the battle is up, so the error count further down covers the play and the opening
    // of the result window, but not the loading before them.
    tarvane_test_support::LogCapture log;
    ASSERT_TRUE(flow->PlayBattleToEnd(60 * 60 * 20, 0.05f)) << "the battle did not end";
    TarvaneBattleMainSettlePVE* settle = nullptr;
    // The condition also assigns: settle keeps the window found by the last poll, so it is not
    // null once this assertion has passed.
    ASSERT_TRUE(flow->RunUntil(
        [&] { return (settle = flow->OpenedWindow<TarvaneBattleMainSettlePVE>()) != nullptr; }, 300))
        << "the battle ended without its result window";
    EXPECT_EQ(log.CountOf(platform::engine::LogChannel::Error), 0u);
    // The player's own banner: the local player of the battle, nothing earned without a lobby.
    EXPECT_EQ(settle->NameText() ? settle->NameText()->GetText() : std::string(), "Player");
    EXPECT_FALSE(settle->Reward()->gameObject().IsActiveSelf());
    platform::engine::Button* exit = LobbyFlowDriver::FindButton(settle->transform(), "Content/ExitButton");
    ASSERT_NE(exit, nullptr);
    // The tap goes through the window's own button, with frames of a sixtieth of a second run by
    // the callback, instead of calling the exit handler directly.
    EXPECT_TRUE(tarvane_test_support::TapWindowWidget(
        ui(), world, [this] { world.RunFrame(1.0f / 60.0f); }, exit));
    // The login scene alone is not enough, since its window must be open too. The settle and exit
    // pointers are not used from here on, as the scene change may destroy what they point at.
    ASSERT_TRUE(flow->RunUntil(
        [&] {
            return flow->Scene<TarvaneLoginScene>() != nullptr &&
                   flow->OpenedWindow<TarvaneLoginUI>(TarvaneLoginUI::WindowPath) != nullptr;
        },
        600))
        << "the result window's exit did not lead to the login window";
}

}  // namespace
}  // namespace DIDadezazev
