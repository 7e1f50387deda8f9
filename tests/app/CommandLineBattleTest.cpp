// The command line's direct PVE battle (tarvane --battle-pve LEVEL), headless: it has no lobby,
// yet it ends like every battle, with its result window, whose exit leads to the login window.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/startup/GameServices.h"
#include "app/startup/PveBattleEntry.h"
#include "battle_client/driver/BattleManager.h"
#include "battle_client/scene/TarvaneBattleScene.h"
#include "battle_client/windows/BattleMainSettleItems.h"
#include "battle_client/windows/TarvaneBattleMainSettle.h"
#include "framework/game/Game.h"
#include "framework/game/StartScene.h"
#include "lobby/TarvaneLoginScene.h"
#include "lobby/login/TarvaneLoginUI.h"
#include "platform/engine/prefs/Prefs.h"
#include "platform/engine/scene/World.h"
#include "platform/engine/system/Device.h"
#include "tests/support/LogCapture.h"
#include "tests/support/WindowTaps.h"
#include "tests/support/flow/LobbyFlowDriver.h"

namespace DIDadezazev {
namespace {

using platform::engine::Device;
using platform::engine::Prefs;
using tarvane_test_support::LobbyFlowDriver;

class CommandLineBattleTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("tarvane-command-line-battle-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        Prefs::SetFolder(folder);
        Prefs::DeleteAll();
        Device::ResetOverrides();
        Device::SetUniqueIdentifier("command-line-battle-device");
        game = &BuildStartScene(world, MakeGameStartup());
        entry = &world.CreateGameObject("PveBattleEntry").AddComponent<PveBattleEntry>();
        entry->GameRoot = game;
        entry->LevelId = 2;
        flow =
            std::make_unique<LobbyFlowDriver>(*game->Framework(), [this](float dt) { world.RunFrame(dt); });
    }
    void TearDown() override {
        flow.reset();
        Device::ResetOverrides();
        std::filesystem::remove_all(folder);
    }

    std::filesystem::path folder;
    platform::engine::World world;
    Game* game = nullptr;
    PveBattleEntry* entry = nullptr;
    std::unique_ptr<LobbyFlowDriver> flow;
};

TEST_F(CommandLineBattleTest, TheBattleEndsWithItsResultWindowWhoseExitLeadsToTheLoginWindow) {
    ASSERT_TRUE(flow->RunUntil(
        [&] { return entry->Driver() != nullptr && flow->Scene<TarvaneBattleScene>() != nullptr; }, 600))
        << "no battle";
    tarvane_test_support::LogCapture log;
    ASSERT_TRUE(flow->PlayBattleToEnd(60 * 60 * 20, 0.05f)) << "the battle did not end";
    TarvaneBattleMainSettlePVE* settle = nullptr;
    ASSERT_TRUE(flow->RunUntil(
        [&] { return (settle = flow->OpenedWindow<TarvaneBattleMainSettlePVE>()) != nullptr; }, 300))
        << "the battle ended without its result window";
    EXPECT_EQ(log.CountOf(platform::engine::LogChannel::Error), 0u);
    // The player's own banner: the local player of the battle, nothing earned without a lobby.
    EXPECT_EQ(settle->NameText() ? settle->NameText()->GetText() : std::string(), "Player");
    EXPECT_FALSE(settle->Reward()->gameObject().IsActiveSelf());
    platform::engine::Button* exit = LobbyFlowDriver::FindButton(settle->transform(), "Content/ExitButton");
    ASSERT_NE(exit, nullptr);
    EXPECT_TRUE(tarvane_test_support::TapWindowWidget(
        *game->Framework()->UIManager(), world, [this] { world.RunFrame(1.0f / 60.0f); }, exit));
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
