// The player's main road in a real SDL window under an Xvfb of the test's own, driven by mouse
// clicks: the login window's single-mode button, the battle's card buttons, the result windows'
// exit buttons. Screenshots of the login window, the battles, the result windows and the lobby are
// saved beside the test and probed. Skipped where no X server can start.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <string>

#include "app/startup/GameServices.h"
#include "battle_client/driver/BattleManager.h"
#include "battle_client/scene/TarvaneBattleScene.h"
#include "battle_client/windows/TarvaneBattleMainSettle.h"
#include "battle_client/windows/TarvaneBattleMainUI.h"
#include "framework/game/Game.h"
#include "framework/game/StartScene.h"
#include "framework/root/Framework.h"
#include "lobby/guide/GuideManager.h"
#include "lobby/login/TarvaneLoginUI.h"
#include "lobby/main/RizeMainUI.h"
#include "lobby/rewards/RizeMainOpenChestUI.h"
#include "lobby/scene/TarvaneSingleModeScene.h"
#include "platform/engine/assets/Resources.h"
#include "platform/engine/canvas/Canvas.h"
#include "platform/engine/canvas/RectTransform.h"
#include "platform/engine/scene/World.h"
#include "platform/engine/system/Application.h"
#include "platform/sdl/SdlWindow.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/SdlPointer.h"
#include "tests/support/TestScreen.h"
#include "tests/support/WholeGameFixture.h"
#include "tests/support/flow/LobbyFlowDriver.h"
#include "tests/support/flow/WindowHarness.h"
#include "tests/support/tutorial/TutorialPlayer.h"

namespace DIDadezazev {
namespace {

namespace fs = std::filesystem;
using tarvane_test_support::LobbyFlowDriver;
using tarvane_test_support::Pixels;
using tarvane_test_support::TutorialPlayer;

constexpr float kFrame = 1.0f / 60.0f;
// Battles run on game time faster than the screen: 50 ms of game time a frame.
constexpr float kBattleFrame = 0.05f;

class LobbyFlowWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        ASSERT_TRUE(_game_data.TryOpen(
            tarvane_test_support::WholeGameOptions::InFolder("flow-window").Device("flow-window-device"),
            why))
            << why;
        if (!_screen.TryOpen(why)) GTEST_SKIP() << why;
        _game = &BuildStartScene(_world, MakeGameStartup());
        _flow = std::make_unique<LobbyFlowDriver>(*_game->Framework(),
                                                  [this](float dt) { _window.Step(_world, dt); });
        // The tutorial is followed by mouse clicks at what its mask or finger points at.
        _tutorial = std::make_unique<TutorialPlayer>(
            *_game->Framework(), 60 * 20,
            [this](platform::engine::RectTransform& target) { return click_at(target); });
        // Each lobby step as the player meets it, once its windows have popped up.
        _tutorial->OnStepSeen = [this](std::int32_t step) {
            if (step < 200) return;
            _flow->RunUntil([] { return false; }, 30);
            Shot("flow_guide_step_" + std::to_string(step));
        };
    }
    void TearDown() override {
        _tutorial.reset();
        _flow.reset();
        _game_data.Restore();
    }

    Pixels Shot(const std::string& name) {
        _window.Step(_world, kFrame);
        Pixels shot;
        EXPECT_TRUE(_window.TryCapture(shot.argb, shot.width, shot.height));
        _window.SaveScreenshot((tarvane_test_support::ProgramDir() / (name + ".bmp")).string());
        return shot;
    }

    // Mouse clicks through the window's own event queue.
    tarvane_test_support::PointerDriver pointer() {
        return {_world, _mouse, [this] { _window.Step(_world, kFrame); }};
    }
    // A click at the centre of a canvas node, which must be the topmost there.
    void Click(const platform::engine::Transform& node) { ASSERT_TRUE(pointer().Tap(node)); }
    // A click at the centre of a canvas node, whatever takes it there (the tutorial's mask passes
    // a click in its hole on to what lies below).
    bool click_at(const platform::engine::Transform& node) {
        tarvane_test_support::PointerDriver driver = pointer();
        const auto point = driver.ScreenOf(node);
        if (!point) return false;
        driver.TapAt(*point);
        return true;
    }
    // Taps a chest window a guide or a battle left open.
    void tap_chest(RizeMainOpenChestUI& chest) { EXPECT_TRUE(pointer().Tap(chest.MaskButton())); }

    // Follows running tutorial guides by clicks until none has run for a second; a chest window
    // a guide left open is tapped shut, which may start the next guide, followed in turn.
    void follow_guides() {
        for (int round = 0; round < 5; ++round) {
            int quiet = 0;
            for (int i = 0; i < 60 * 40 && quiet < 60; ++i) {
                const bool guided = _tutorial->Follow();
                _guide_seen = _guide_seen || guided;
                quiet = guided ? 0 : quiet + 1;
                _window.Step(_world, kFrame);
            }
            bool closed = false;
            for (int i = 0; i < 40; ++i) {
                auto* chest = _flow->OpenedWindow<RizeMainOpenChestUI>();
                if (chest == nullptr) break;
                tap_chest(*chest);
                _flow->RunUntil([] { return false; }, 20);
                closed = true;
            }
            if (!closed) return;
        }
    }

    BattleManager* running_battle() const {
        auto* scene = _flow->Scene<TarvaneBattleScene>();
        BattleManager* driver = scene ? scene->BattleManager() : nullptr;
        return driver && driver->Context ? driver : nullptr;
    }
    bool battle_over() const {
        BattleManager* driver = running_battle();
        return driver == nullptr || driver->Context->Battle->Status != Battle::BattleStatus_Playing;
    }

    // Plays the running battle by clicking the card buttons of the battle window in turn; while a
    // tutorial guide runs, its steps are followed instead.
    void play_by_clicks(int max_frames, float dt, const std::string& shot_name) {
        TarvaneBattleMainUI* hud = nullptr;
        ASSERT_TRUE(_flow->RunUntil(
            [&] { return (hud = _flow->OpenedWindow<TarvaneBattleMainUI>()) != nullptr; }, 300));
        const char* cards[] = {"Content/PlayerControlPanel/CardGroup/Content/Card_Tower/Content",
                               "Content/PlayerControlPanel/CardGroup/Content/Card_Hero/Content"};
        bool shot_taken = false;
        for (int i = 0; i < max_frames && !battle_over(); ++i) {
            const bool guided = _tutorial->Follow();
            _guide_seen = _guide_seen || guided;
            if (!shot_taken && i >= 200 && !guided) {
                shot_taken = true;
                const Pixels shot = Shot(shot_name);
                EXPECT_GT(shot.Count(0x2f, 0x5e, 0x2f, 2), shot.width * shot.height / 10) << "the ground";
            }
            hud = !guided && i % 6 == 0 ? _flow->OpenedWindow<TarvaneBattleMainUI>() : nullptr;
            platform::engine::Transform* card = hud ? hud->transform().Find(cards[(i / 6) % 2]) : nullptr;
            if (card != nullptr) {
                ASSERT_NO_FATAL_FAILURE(Click(*card));
            }
            _window.Step(_world, dt);
        }
        EXPECT_TRUE(shot_taken) << "no battle screenshot";
        ASSERT_TRUE(battle_over()) << "the battle did not end";
    }

    template <class TSettle>
    void exit_by_click(const std::string& shot_name) {
        TSettle* settle = nullptr;
        ASSERT_TRUE(_flow->RunUntil(
            [&] {
                if (auto* chest =
                        _flow->OpenedWindow<RizeMainOpenChestUI>(RizeMainOpenChestUI::LevelPassWindowPath)) {
                    if (!_chest_shot_taken) {
                        // The chest window first, alone: the result window waits for it.
                        _chest_shot_taken = true;
                        _flow->RunUntil([] { return false; }, 40);
                        const Pixels chest_shot = Shot("flow_chest");
                        EXPECT_EQ(_flow->OpenedCount<TSettle>(), 0);
                    }
                    tap_chest(*chest);
                }
                return (settle = _flow->OpenedWindow<TSettle>()) != nullptr;
            },
            60 * 30))
            << "no result window";
        _flow->RunUntil([] { return false; }, 40);  // the pop animation
        follow_guides();
        // A result page with a "Continue" button turns to the page with the exit.
        if (platform::engine::Transform* next = settle->transform().Find("Content/ContinueButton");
            next != nullptr && next->gameObject().IsActiveInHierarchy()) {
            Shot(shot_name);
            ASSERT_NO_FATAL_FAILURE(Click(*next));
            _flow->RunUntil([] { return false; }, 20);
        }
        const Pixels shot = Shot(shot_name + "_exit");
        // The exit button and the dark panel of the result window.
        EXPECT_GT(shot.Count(0x3c, 0x9a, 0x4a, 8), 2000) << "the result window's exit button";
        EXPECT_EQ(_flow->OpenedCount<TSettle>(), 1);
        platform::engine::Transform* exit = settle->transform().Find("Content/ExitButton");
        ASSERT_NE(exit, nullptr);
        ASSERT_NO_FATAL_FAILURE(Click(*exit));
        ASSERT_TRUE(_flow->RunUntil([&] { return _flow->Scene<TarvaneSingleModeScene>() != nullptr; }, 600))
            << "the exit button did not lead back to the lobby";
    }

    // In the lobby: a click on the tab, then on the battle button of its panel.
    void start_from_lobby(RizeMainUI::BottomTabType tab, const std::string& shot_name) {
        RizeMainUI* main = nullptr;
        ASSERT_TRUE(_flow->RunUntil(
            [&] {
                auto* scene = _flow->Scene<TarvaneSingleModeScene>();
                main = scene ? scene->MainWindow() : nullptr;
                return main != nullptr && main->State() == WindowUI::WindowState::Opened;
            },
            600));
        follow_guides();
        const auto* entry = main->FindTab(tab);
        ASSERT_TRUE(entry && entry->TabToggle);
        ASSERT_NO_FATAL_FAILURE(Click(entry->TabToggle->transform()));
        _flow->RunUntil([] { return false; }, 30);
        follow_guides();
        if (main->CurrentBottomTab() != tab) {
            RecordProperty("tab_click_repeated", "yes");
            ASSERT_NO_FATAL_FAILURE(Click(entry->TabToggle->transform()));
            _flow->RunUntil([] { return false; }, 30);
        }
        EXPECT_EQ(main->CurrentBottomTab(), tab);
        const Pixels shot = Shot(shot_name);
        EXPECT_LT(shot.Count(0x24, 0x40, 0x6e, 6), shot.width * shot.height / 20)
            << "the login window is still shown";
        // The top boxes and the bottom tab bar of the main window, and the tab's big start button
        // (green "Explore" on the PVE tab, orange "Battle" on the Battle tab).
        const int area = shot.width * shot.height;
        EXPECT_GT(shot.Count(0x5a, 0x5b, 0x50, 4), area / 50) << "the main window's top boxes";
        EXPECT_GT(shot.Count(0x0d, 0x12, 0x20, 4), area / 20) << "the main window's bars";
        if (tab == RizeMainUI::BottomTabType::PveIdle) {
            EXPECT_GT(shot.Count(0x2e, 0x9a, 0x4a, 6), area / 100) << "the Explore button";
        } else {
            EXPECT_GT(shot.Count(0xd8, 0x66, 0x2a, 6), area / 100) << "the Battle button";
        }
        platform::engine::Transform* button = LobbyFlowDriver::LobbyBattleButton(*main, tab);
        ASSERT_NE(button, nullptr);
        ASSERT_NO_FATAL_FAILURE(Click(*button));
        ASSERT_TRUE(_flow->RunUntil([&] { return running_battle() != nullptr; }, 60 * 30)) << "no battle";
    }

    tarvane_test_support::TestScreen _screen;
    platform::sdl::SdlWindow& _window = _screen.Window();
    tarvane_test_support::SdlPointer _mouse{_window};
    tarvane_test_support::WholeGameData _game_data;
    platform::engine::World _world;
    Game* _game = nullptr;
    std::unique_ptr<LobbyFlowDriver> _flow;
    std::unique_ptr<TutorialPlayer> _tutorial;
    bool _guide_seen = false;
    bool _chest_shot_taken = false;
};

TEST_F(LobbyFlowWindowTest, MouseClicksCarryAPlayerFromLoginThroughPveAndPvpBattlesBackToTheLobby) {
    TarvaneLoginUI* login = nullptr;
    ASSERT_TRUE(_flow->RunUntil(
        [&] {
            login = _flow->OpenedWindow<TarvaneLoginUI>(TarvaneLoginUI::WindowPath);
            return login != nullptr && _game->InitGameRoutine().Done();
        },
        600));
    _flow->RunUntil([] { return false; }, 10);
    const Pixels login_shot = Shot("flow_login");
    EXPECT_GT(login_shot.Count(0x24, 0x40, 0x6e, 6), login_shot.width * login_shot.height / 5) << "the sky";
    EXPECT_GT(login_shot.Count(0x3c, 0x9a, 0x4a, 8, 0.5f, 1.0f), 2000) << "the guest button";
    EXPECT_GT(login_shot.Count(0x70, 0x78, 0x88, 8, 0.5f, 1.0f), 2000) << "the single-mode button";
    platform::engine::Transform* single = login->transform().Find("LoginButtonGroup/SingleModeButton");
    ASSERT_NE(single, nullptr);
    ASSERT_NO_FATAL_FAILURE(Click(*single));

    // The tutorial battle.
    ASSERT_TRUE(_flow->RunUntil([&] { return running_battle() != nullptr; }, 600)) << "no tutorial battle";
    ASSERT_NO_FATAL_FAILURE(play_by_clicks(60 * 60 * 10, kBattleFrame, "flow_battle"));
    EXPECT_TRUE(_tutorial->CompletedGuides().contains(1))
        << "the entry battle's guide was not clicked through";
    // Its first-pass chest window, then the result window.
    ASSERT_NO_FATAL_FAILURE(exit_by_click<TarvaneBattleMainSettlePVE>("flow_settle_pve"));
    EXPECT_TRUE(_chest_shot_taken) << "no chest window after the tutorial battle";
    // A PVE run from the PVE tab (the first-chest guide clicked through on the way): the
    // first-pass chest, then the result window.
    _chest_shot_taken = false;
    ASSERT_NO_FATAL_FAILURE(start_from_lobby(RizeMainUI::BottomTabType::PveIdle, "flow_lobby"));
    EXPECT_TRUE(_tutorial->CompletedGuides().contains(2)) << "the first-chest guide was not clicked through";
    ASSERT_NO_FATAL_FAILURE(play_by_clicks(60 * 60 * 10, kBattleFrame, "flow_battle_pve"));
    ASSERT_NO_FATAL_FAILURE(exit_by_click<TarvaneBattleMainSettlePVE>("flow_settle_pve_chest"));
    EXPECT_TRUE(_chest_shot_taken) << "no chest window";

    // A PVP battle against a robot from the Battle tab, through the matching window.
    ASSERT_NO_FATAL_FAILURE(start_from_lobby(RizeMainUI::BottomTabType::Battle, "flow_lobby_battle_tab"));
    ASSERT_NO_FATAL_FAILURE(play_by_clicks(60 * 60 * 10, kBattleFrame, "flow_battle_pvp"));
    ASSERT_NO_FATAL_FAILURE(exit_by_click<TarvaneBattleMainSettlePVP>("flow_settle_pvp"));
    // Back from PVP the main window shows the Battle tab.
    RizeMainUI* main = nullptr;
    ASSERT_TRUE(_flow->RunUntil(
        [&] {
            auto* scene = _flow->Scene<TarvaneSingleModeScene>();
            main = scene ? scene->MainWindow() : nullptr;
            return main != nullptr && main->State() == WindowUI::WindowState::Opened;
        },
        600));
    _flow->RunUntil([] { return false; }, 30);
    follow_guides();
    EXPECT_EQ(main->CurrentBottomTab(), RizeMainUI::BottomTabType::Battle);
    Shot("flow_lobby_after_pvp");
    RecordProperty("tutorial_guide_seen", _guide_seen ? "yes" : "no");
    std::string forced;
    for (const auto& [guide, step] : _tutorial->ForcedGuides())
        forced += std::to_string(guide) + " at step " + std::to_string(step) + "; ";
    RecordProperty("guides_ended_by_force", forced.empty() ? "none" : forced);
}

}  // namespace
}  // namespace DIDadezazev
