#pragma once

// The game as the executable runs it headless, in single mode, with a flow driver and a tutorial
// player on its framework and the analytics it is handed counted.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>

#include "app/startup/GameServices.h"
#include "battle_client/driver/BattleManager.h"
#include "battle_client/scene/TarvaneBattleScene.h"
#include "battle_client/windows/TarvaneBattleMainSettle.h"
#include "framework/core/ModuleFactory.h"
#include "framework/game/Game.h"
#include "framework/sharedata/CommonShareData.h"
#include "framework/sharedata/ShareDataManager.h"
#include "framework/storage/CommonStorage.h"
#include "framework/storage/StorageManager.h"
#include "framework/subsystem/SubsystemContainer.h"
#include "framework/ui/CommonWindow.h"
#include "lobby/TarvaneLoginScene.h"
#include "lobby/common/LobbyServices.h"
#include "lobby/guide/GuideManager.h"
#include "lobby/login/TarvaneLoginUI.h"
#include "lobby/main/RizeMainUI.h"
#include "lobby/matching/RizeMainMatchingUI.h"
#include "lobby/rewards/RizeMainOpenChestUI.h"
#include "lobby/scene/TarvaneCommonLoadingMask.h"
#include "lobby/scene/TarvaneSingleModeScene.h"
#include "net/NetManager.h"
#include "net/ProtocolManager.h"
#include "platform/engine/canvas/Text.h"
#include "platform/engine/scene/World.h"
#include "schemas/Lobby.msg.h"
#include "server/host/TarvaneFakeProtocolServer.h"
#include "services/analytics/BISendManager.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PackagedAssetsEnvironment.h"
#include "tests/support/WholeGameFixture.h"
#include "tests/support/WindowTaps.h"
#include "tests/support/flow/LobbyFlowDriver.h"
#include "tests/support/tutorial/TutorialPlayer.h"

namespace DIDadezazev::lobby_flow_test {

using tarvane_test_support::LobbyFlowDriver;
using tarvane_test_support::TutorialPlayer;

// The guides of the tutorial table: the entry battle, the first chest, the card tab, the first name.
constexpr std::int32_t kBattleGuide = 1;
constexpr std::int32_t kFirstChestGuide = 2;
constexpr std::int32_t kCardTabGuide = 3;
constexpr std::int32_t kNicknameGuide = 4;

// Counts what the flow hands to the analytics (first-time steps and battle results) and passes it
// on to the game's sender. Registered ahead of the sender, so the lobby finds it first.
class AnalyticsSpy : public Subsystem, public ILobbyAnalytics {
public:
    std::map<std::int32_t, int> fte_steps;
    int battle_results = 0;

    void SendItemChange(const RewardList& rewards, const std::shared_ptr<Common::PlayerData>& player,
                        std::int32_t reason, bool cost) override {
        if (BISendManager* sender = this->sender()) sender->SendItemChange(rewards, player, reason, cost);
    }
    void SendFTEEvent(std::int32_t step, const std::string& a, const std::string& b) override {
        ++fte_steps[step];
        if (BISendManager* sender = this->sender()) sender->SendFTEEvent(step, a, b);
    }
    void SendBattleResult(std::shared_ptr<BattleResult> result) override {
        ++battle_results;
        if (BISendManager* sender = this->sender()) sender->SendBattleResult(std::move(result));
    }

private:
    BISendManager* sender() const {
        return Framework() ? Framework()->SubsystemContainer()->Subsystem<BISendManager>() : nullptr;
    }
};

class LobbyFlowTest : public tarvane_test_support::WholeGameFixture {
protected:
    LobbyFlowTest()
        : WholeGameFixture(Options::InFolder("flow")
                               .PreferencesOnly()
                               .Device("flow-test-device")
                               .Adjust([](GameStartup& startup) {
                                   startup.EarlySubsystems.insert(startup.EarlySubsystems.begin(),
                                                                  ModuleFactory::Of<AnalyticsSpy>());
                               })
                               .StartIn(tarvane_test_support::WholeGameStart::Built)) {}

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(WholeGameFixture::SetUp());
        flow = std::make_unique<LobbyFlowDriver>(framework(), [this](float dt) { world.RunFrame(dt); });
        tutorial = std::make_unique<TutorialPlayer>(framework());
    }
    void TearDown() override {
        RecordProperty("tutorial_guide_seen", guide_seen ? "yes" : "no");
        RecordProperty("chest_window", chest_seen ? "shown" : "not shown (no chest window template)");
        RecordProperty("main_window", main_window_missing ? "missing (no main window template)" : "shown");
        std::string forced;
        for (const auto& [guide, step] : tutorial->ForcedGuides())
            forced += std::to_string(guide) + " at step " + std::to_string(step) + "; ";
        RecordProperty("guides_ended_by_force", forced.empty() ? "none" : forced);
        std::string followed;
        for (const std::int32_t step : tutorial->FollowedSteps())
            followed += std::to_string(step) + " ";
        RecordProperty("tutorial_steps_followed", followed);
        // A guide may still run here: the world goes with it, which must end cleanly.
        tutorial.reset();
        flow.reset();
        WholeGameFixture::TearDown();
    }
    // Taps a widget as a player does: once no window is still opening, at its screen position.
    ::testing::AssertionResult tap(const platform::engine::Component* widget) {
        return tarvane_test_support::TapWindowWidget(
            *framework().UIManager(), world, [this] { world.RunFrame(1.0f / 60.0f); }, widget);
    }
    // Taps the exit button of an opened result window; a result page with "Continue" turns to the
    // summary that holds the exit first.
    void press_exit(WindowUI& window) {
        if (auto* next = LobbyFlowDriver::FindButton(window.transform(), "Content/ContinueButton");
            next != nullptr && next->gameObject().IsActiveInHierarchy()) {
            ASSERT_TRUE(tap(next));
            for (int i = 0; i < 60; ++i)
                world.RunFrame(1.0f / 60.0f);
        }
        ASSERT_TRUE(tap(LobbyFlowDriver::FindButton(window.transform(), "Content/ExitButton")));
    }

    bool battle_over() const {
        BattleManager* driver = running_battle();
        return driver == nullptr || !driver->Context->Battle ||
               driver->Context->Battle->Status != Battle::BattleStatus_Playing;
    }

    // Plays the running battle to its end as a player: every tutorial step is followed, and while
    // no guide runs the first affordable card is bought every few frames. False when the battle
    // has not ended within max_frames.
    bool play_battle_following_guides(int max_frames, float dt) {
        for (int i = 0; i < max_frames; ++i) {
            if (battle_over()) return true;
            const bool guided = tutorial->Follow();
            guide_seen = guide_seen || guided;
            if (!guided && i % 4 == 0) tarvane_test_support::BuyFirstAffordableCard(running_battle());
            world.RunFrame(dt);
        }
        return battle_over();
    }
    // Runs frames with the tutorial player until no guide has run for two seconds; a chest window
    // a guide left open is then tapped until it closes.
    // Closing it may start the next guide, which is followed in turn.
    void follow_guides_until_quiet(int max_frames) {
        for (int round = 0; round < 5; ++round) {
            int quiet = 0;
            for (int i = 0; i < max_frames && quiet < 120; ++i) {
                quiet = tutorial->Follow() ? 0 : quiet + 1;
                world.RunFrame(1.0f / 60.0f);
            }
            bool closed = false;
            for (int i = 0; i < 40; ++i) {
                auto* chest = flow->OpenedWindow<RizeMainOpenChestUI>();
                if (chest == nullptr) break;
                EXPECT_TRUE(tap(chest->MaskButton()));
                flow->RunUntil([] { return false; }, 20);
                closed = true;
            }
            if (!closed) return;
        }
    }

    BattleManager* running_battle() const {
        auto* scene = flow->Scene<TarvaneBattleScene>();
        BattleManager* driver = scene ? scene->BattleManager() : nullptr;
        return driver && driver->Context ? driver : nullptr;
    }

    // Plays the running PVE battle to its end, then walks the windows up to the result window:
    // exactly one exit request answered, the chest window first when the run opened a chest.
    void play_pve_to_settle(bool expect_chest) {
        BattleManager* driver = running_battle();
        ASSERT_NE(driver, nullptr);
        ASSERT_TRUE(driver->IsPVE);
        const auto player_before = common()->PlayerData();
        const int results_before = spy().battle_results;
        const int wins_before = spy().fte_steps[FTEStep::PveWin];
        const int losses_before = spy().fte_steps[FTEStep::PveLose];
        std::vector<std::shared_ptr<Protocol::S2C_ExitPVE>> replies;
        const auto listener = dispatcher().RegisterProtocolListener<Protocol::S2C_ExitPVE>(
            [&](const std::shared_ptr<Protocol::S2C_ExitPVE>& s2c) { replies.push_back(s2c); });
        ASSERT_TRUE(play_battle_following_guides(60 * 60 * 20, 0.05f)) << "the PVE battle did not end";
        TarvaneBattleMainSettlePVE* settle = nullptr;
        ASSERT_TRUE(flow->RunUntil(
            [&] {
                if (auto* chest =
                        flow->OpenedWindow<RizeMainOpenChestUI>(RizeMainOpenChestUI::LevelPassWindowPath)) {
                    chest_seen = true;
                    EXPECT_TRUE(tap(chest->MaskButton()));
                }
                settle = flow->OpenedWindow<TarvaneBattleMainSettlePVE>();
                return settle != nullptr;
            },
            60 * 60))
            << "no PVE result window";
        flow->RunUntil([] { return false; }, 10);
        dispatcher().DeregisterProtocolListener<Protocol::S2C_ExitPVE>(listener);
        ASSERT_EQ(replies.size(), 1u);
        ASSERT_EQ(replies[0]->Result, Common::Result_Success);
        const bool chest = !replies[0]->FirstPassRewardList.empty();
        EXPECT_EQ(chest, expect_chest);
        if (chest && chest_seen) {
            // The chest's rewards are appended below the reward box's own item.
            platform::engine::Transform* box = settle->transform().Find("Content/RewardBox");
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->ChildCount(), 1 + replies[0]->FirstPassRewardList.size());
        }
        EXPECT_EQ(spy().fte_steps[FTEStep::PveWin], wins_before + (chest ? 1 : 0));
        EXPECT_EQ(spy().fte_steps[FTEStep::PveLose], losses_before + (chest ? 0 : 1));
        EXPECT_EQ(spy().battle_results, results_before + 1);
        EXPECT_EQ(common()->PlayerData(), replies[0]->PlayerData);
        EXPECT_NE(common()->PlayerData(), player_before);
        EXPECT_EQ(flow->OpenedCount<TarvaneBattleMainSettlePVE>(), 1);
        press_exit(*settle);
    }

    void exit_to_lobby(RizeMainUI::BottomTabType tab) {
        ASSERT_TRUE(flow->RunUntil([&] { return flow->Scene<TarvaneSingleModeScene>() != nullptr; }, 600))
            << "the lobby scene did not load";
        flow->RunUntil([] { return false; }, 30);
        if (RizeMainUI* main = flow->Scene<TarvaneSingleModeScene>()->MainWindow()) {
            EXPECT_EQ(main->CurrentBottomTab(), tab);
        } else {
            main_window_missing = true;
        }
    }

    // The login window, then single mode from its own button, up to the tutorial battle.
    void enter_tutorial_battle() {
        TarvaneLoginUI* login = nullptr;
        ASSERT_TRUE(flow->RunUntil(
            [&] {
                login = flow->OpenedWindow<TarvaneLoginUI>(TarvaneLoginUI::WindowPath);
                return login != nullptr;
            },
            300));
        platform::engine::Button* single =
            LobbyFlowDriver::FindButton(login->transform(), "LoginButtonGroup/SingleModeButton");
        ASSERT_TRUE(tap(single));
        ASSERT_TRUE(flow->RunUntil([&] { return running_battle() != nullptr; }, 600))
            << "the tutorial battle did not start";
    }

    // The battle button of a tab's panel in the main window (the tab chosen first).
    void press_lobby_battle_button(RizeMainUI::BottomTabType tab) {
        RizeMainUI* main = flow->Scene<TarvaneSingleModeScene>()
                               ? flow->Scene<TarvaneSingleModeScene>()->MainWindow()
                               : nullptr;
        ASSERT_NE(main, nullptr);
        ASSERT_NE(main->FindTab(tab), nullptr);
        if (main->CurrentBottomTab() != tab) {
            ASSERT_TRUE(tap(main->FindTab(tab)->TabToggle));
        }
        flow->RunUntil([] { return false; }, 10);
        ASSERT_TRUE(tap(LobbyFlowDriver::LobbyBattleButton(*main, tab)));
    }

    std::shared_ptr<CommonShareData> common() const {
        return framework().ShareDataManager()->Data<CommonShareData>();
    }

    bool guide_seen = false;
    bool chest_seen = false;
    bool main_window_missing = false;
    AnalyticsSpy& spy() const { return *framework().SubsystemContainer()->Subsystem<AnalyticsSpy>(); }
    std::unique_ptr<LobbyFlowDriver> flow;
    std::unique_ptr<TutorialPlayer> tutorial;
};

}  // namespace DIDadezazev::lobby_flow_test
