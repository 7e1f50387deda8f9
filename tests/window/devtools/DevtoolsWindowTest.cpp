// The developer panel in a real SDL window under an Xvfb server of the test's own: from the login
// window, the entry button, the Login tab and its single-mode command enter the game by clicks.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "app/startup/GameServices.h"
#include "battle_client/scene/TarvaneBattleScene.h"
#include "battle_client/windows/BattleDebugWindows.h"
#include "battle_client/windows/TarvaneBattleMainUI.h"
#include "devtools/DevtoolsManager.h"
#include "devtools/panel/TarvaneDebugEntry.h"
#include "devtools/panel/TarvaneDebugPanelUI.h"
#include "framework/game/Game.h"
#include "framework/game/StartScene.h"
#include "framework/root/Framework.h"
#include "framework/scene/SceneManager.h"
#include "framework/subsystem/SubsystemContainer.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/widgets/TarvaneToggle.h"
#include "lobby/guide/GuideDirectMaskUI.h"
#include "lobby/guide/GuideManager.h"
#include "lobby/login/TarvaneLoginUI.h"
#include "lobby/scene/TarvaneSingleModeScene.h"
#include "platform/engine/assets/Resources.h"
#include "platform/engine/canvas/Text.h"
#include "platform/engine/prefs/Prefs.h"
#include "platform/engine/scene/Camera.h"
#include "platform/engine/scene/World.h"
#include "platform/engine/system/Application.h"
#include "platform/sdl/SdlWindow.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/SdlPointer.h"
#include "tests/support/TestScreen.h"
#include "tests/support/WholeGameFixture.h"

namespace DIDadezazev {
namespace {

namespace fs = std::filesystem;

// Every wait below is counted in these frames: 90 make 1.5 seconds of game time, 900 make 15.
constexpr float kFrame = 1.0f / 60.0f;

// Holds the screen, the mouse and the game's data. Each test builds its own world as a local,
// which is why the helpers take it as a parameter and why it is destroyed before these members.
class DevtoolsWindowTest : public ::testing::Test {
protected:
    // Missing game data fails the test, while a missing screen only skips it. In both cases the
    // test body is not run.
    void SetUp() override {
        std::string why;
        ASSERT_TRUE(
            _game_data.TryOpen(tarvane_test_support::WholeGameOptions::InFolder("window-devtools"), why))
            << why;
        if (!_screen.TryOpen(why)) GTEST_SKIP() << why;
    }

    void Steps(platform::engine::World& world, int frames) {
        for (int i = 0; i < frames; ++i)
            _window.Step(world, kFrame);
    }
    // A mouse click on the middle of a user-interface node, which must be the topmost there.
    void Tap(platform::engine::World& world, const Game&, platform::engine::Transform& node) {
        // The driver calls the lambda when it needs the game to move on, and each call steps two
        // frames. A failed ASSERT here leaves only this helper; the test itself goes on to its
        // next check.
        tarvane_test_support::PointerDriver pointer(world, _mouse, [&] { Steps(world, 2); });
        ASSERT_TRUE(pointer.Tap(node));
    }

    // The order matters: _window is bound to the screen's window and _mouse is built on _window,
    // so both must be declared after _screen. The binding happens at construction, before SetUp
    // opens the screen.
    tarvane_test_support::TestScreen _screen;
    platform::sdl::SdlWindow& _window = _screen.Window();
    tarvane_test_support::SdlPointer _mouse{_window};
    tarvane_test_support::WholeGameData _game_data;
};

TEST_F(DevtoolsWindowTest, TheEntryTheLoginTabAndSingleModeEnterTheGameByClicks) {
    platform::engine::World world;
    Game& game = BuildStartScene(world, MakeGameStartup());
    Framework* framework = nullptr;
    TarvaneLoginUI* login = nullptr;
    // The framework and its UI manager appear only after some frames, so both are read again on
    // each pass. The loop ends at the first frame with a login window, or after 15 seconds of game
    // time.
    for (int i = 0; i < 900 && login == nullptr; ++i) {
        _window.Step(world, kFrame);
        framework = game.Framework();
        if (framework && framework->UIManager())
            login = framework->UIManager()->FindWindow<TarvaneLoginUI>(TarvaneLoginUI::WindowPath);
    }
    ASSERT_NE(login, nullptr) << "the login window did not open";
    // Registration runs as a routine over several frames. The handle is kept so that its
    // completion can be checked before the subsystem is looked up.
    const platform::engine::Routine registering =
        framework->SubsystemContainer()->RegisterSubsystem<DevtoolsManager>();
    Steps(world, 90);
    ASSERT_TRUE(registering.Done());
    auto* devtools = framework->SubsystemContainer()->Subsystem<DevtoolsManager>();
    ASSERT_NE(devtools, nullptr);
    auto* entry_ui = devtools->EntryFor(*login);
    ASSERT_NE(entry_ui, nullptr) << "the login window carries the entry";
    platform::engine::Transform* entry = entry_ui->transform().Find("Button");
    _window.SaveScreenshot((tarvane_test_support::ProgramDir() / "devtools_login_entry.bmp").string());

    Tap(world, game, *entry);
    Steps(world, 30);
    auto* panel = framework->UIManager()->FindWindow<TarvaneDebugPanelUI>(TarvaneDebugPanelUI::WindowPath);
    ASSERT_NE(panel, nullptr) << "the entry did not open the panel";
    // The number of commands tells the tabs apart: four on Login here, six on Battle further down.
    ASSERT_EQ(panel->DebugButtonList().size(), 4u) << "the panel opens on the Login tab";
    _window.SaveScreenshot((tarvane_test_support::ProgramDir() / "devtools_panel_login.bmp").string());
    // Switched by a direct call, so that the tap on the Login toggle below has another tab to
    // leave.
    panel->Refresh(TarvaneDebugPanelUI::DebugScene::Main);
    Steps(world, 5);
    _window.SaveScreenshot((tarvane_test_support::ProgramDir() / "devtools_panel_main.bmp").string());

    // Back to the Login tab by tapping its toggle, then the single-mode command.
    Tap(world, game, panel->Tab(TarvaneDebugPanelUI::DebugScene::Login)->transform());
    Steps(world, 5);
    // Checked before front() is used, which is undefined on an empty list.
    ASSERT_EQ(panel->DebugButtonList().size(), 4u);
    Tap(world, game, panel->DebugButtonList().front()->transform());
    // Either scene counts as having entered the game. A cast of a null scene gives null, so a
    // moment without a current scene just reads as not there yet.
    const auto in_game = [&] {
        BaseScene* scene = framework->SceneManager()->CurrentScene();
        return dynamic_cast<TarvaneSingleModeScene*>(scene) != nullptr ||
               dynamic_cast<TarvaneBattleScene*>(scene) != nullptr;
    };
    // The scene change gets up to 1200 frames, or 20 seconds; the loop stops as soon as one of the
    // two scenes is current.
    for (int i = 0; i < 1200 && !in_game(); ++i)
        _window.Step(world, kFrame);
    EXPECT_TRUE(in_game()) << "single mode did not leave the login scene";
    Steps(world, 60);
    _window.SaveScreenshot((tarvane_test_support::ProgramDir() / "devtools_in_game.bmp").string());

    // In the battle the strip opens from its own button and the entry gives the Battle tab.
    auto* battle_window =
        framework->UIManager()->FindWindow<TarvaneBattleMainUI>(TarvaneBattleMainUI::WindowPath);
    if (battle_window == nullptr) return;  // a known player lands in the lobby instead
    // The entry battle's tutorial masks everything but its target; the strip is tried without it.
    if (auto* guide = framework->SubsystemContainer()->Subsystem<GuideManager>()) guide->ForceQuitGuide();
    // Gives the guide's ending a few frames to take effect before the strip is tapped.
    Steps(world, 5);
    auto* strip = battle_window->DebugControllerUI();
    ASSERT_NE(strip, nullptr) << "the battle window carries the control strip";
    Tap(world, game, *strip->transform().Find("ShowButton"));
    Steps(world, 5);
    EXPECT_TRUE(strip->transform().Find("Content")->gameObject().IsActiveSelf());
    _window.SaveScreenshot((tarvane_test_support::ProgramDir() / "devtools_battle_strip.bmp").string());
    auto* battle_entry = devtools->EntryFor(*battle_window);
    ASSERT_NE(battle_entry, nullptr);
    Tap(world, game, *battle_entry->transform().Find("Button"));
    Steps(world, 30);
    // Looked up again, because the earlier pointer came from the panel opened over the login
    // window.
    panel = framework->UIManager()->FindWindow<TarvaneDebugPanelUI>(TarvaneDebugPanelUI::WindowPath);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->DebugButtonList().size(), 6u) << "the Battle tab";
    _window.SaveScreenshot((tarvane_test_support::ProgramDir() / "devtools_panel_battle.bmp").string());

    // The Statistics window opens over the battle and its close button is not under the strip.
    Tap(world, game, panel->DebugButtonList().at(3)->transform());
    Steps(world, 30);
    auto* statistics = framework->UIManager()->FindWindow<BattleMainUnitStatisticsUI>(
        BattleMainUnitStatisticsUI::WindowPath);
    ASSERT_NE(statistics, nullptr);
    _window.SaveScreenshot((tarvane_test_support::ProgramDir() / "devtools_statistics.bmp").string());
    // The tap succeeds only if the close button is topmost at its middle, so a strip lying over it
    // would fail here.
    Tap(world, game, *statistics->transform().Find("Content/CloseButton"));
    Steps(world, 30);
    // A closed window is no longer found, so null is the sign that the click worked.
    EXPECT_EQ(framework->UIManager()->FindWindow<BattleMainUnitStatisticsUI>(
                  BattleMainUnitStatisticsUI::WindowPath),
              nullptr);
}

// ResetStorage from the panel starts over as a new player: the login window shows its entry
// again, and the tutorial battle's entry opens the panel over the mask.
TEST_F(DevtoolsWindowTest, AfterResetStorageTheEntryStaysOnTheLoginWindowAndOverTheTutorialMask) {
    platform::engine::World world;
    Game& game = BuildStartScene(world, MakeGameStartup());
    Framework* framework = nullptr;
    // Reads the framework anew on each call, so the lambda serves both before and after the reset.
    // A login window that is still opening or already closing counts as absent, since only the
    // Opened state is accepted.
    const auto login_window = [&]() -> TarvaneLoginUI* {
        framework = game.Framework();
        if (!framework || !framework->UIManager()) return nullptr;
        auto* login = framework->UIManager()->FindWindow<TarvaneLoginUI>(TarvaneLoginUI::WindowPath);
        return login && login->State() == WindowUI::WindowState::Opened ? login : nullptr;
    };
    for (int i = 0; i < 900 && login_window() == nullptr; ++i)
        _window.Step(world, kFrame);
    ASSERT_NE(login_window(), nullptr);
    Steps(world, 30);
    auto* devtools = framework->SubsystemContainer()->Subsystem<DevtoolsManager>();
    ASSERT_NE(devtools, nullptr);
    auto* entry = devtools->EntryFor(*login_window());
    ASSERT_NE(entry, nullptr);
    Tap(world, game, *entry->transform().Find("Button"));
    Steps(world, 30);
    auto* panel = framework->UIManager()->FindWindow<TarvaneDebugPanelUI>(TarvaneDebugPanelUI::WindowPath);
    ASSERT_NE(panel, nullptr);
    Tap(world, game, panel->Tab(TarvaneDebugPanelUI::DebugScene::Main)->transform());
    Steps(world, 5);
    Tap(world, game, panel->DebugButtonList().front()->transform());  // ResetStorage
    TarvaneDebugEntry* again = nullptr;
    // Right after the click the old login window may still stand beneath the panel. Waiting until
    // the panel is gone as well keeps the loop from taking the entry of the window that is about
    // to go.
    for (int i = 0; i < 900 && again == nullptr; ++i) {
        _window.Step(world, kFrame);
        if (TarvaneLoginUI* login = login_window();
            login &&
            !framework->UIManager()->FindWindow<TarvaneDebugPanelUI>(TarvaneDebugPanelUI::WindowPath))
            again = devtools->EntryFor(*login);
    }
    ASSERT_NE(again, nullptr) << "no entry on the login window after the reset";
    // Another second of frames, so the picture and the reach check see the window at rest.
    Steps(world, 60);
    _window.SaveScreenshot((tarvane_test_support::ProgramDir() / "devtools_login_after_reset.bmp").string());
    {
        // The block ends this driver before the next Tap makes its own on the same mouse.
        tarvane_test_support::PointerDriver pointer(world, _mouse, [&] { Steps(world, 2); });
        EXPECT_TRUE(pointer.Reaches(*again->transform().Find("Button")));
    }

    // The login window is asked for again here, not kept from before the reset.
    Tap(world, game, *login_window()->transform().Find("LoginButtonGroup/SingleModeButton"));
    GuideDirectMaskUI* mask = nullptr;
    // Allows 3600 frames, a full minute of game time, since the first battle has to load and start
    // before its tutorial shows a mask.
    for (int i = 0; i < 60 * 60 && mask == nullptr; ++i) {
        _window.Step(world, kFrame);
        mask = framework->UIManager()->FindWindow<GuideDirectMaskUI>(GuideDirectMaskUI::PrefabPath);
        // A mask that exists but is not yet Opened is dropped, so the loop goes on, and the check
        // after it fails if the mask never gets that far.
        if (mask != nullptr && mask->State() != WindowUI::WindowState::Opened) mask = nullptr;
    }
    ASSERT_NE(mask, nullptr) << "no tutorial mask in the first battle";
    Steps(world, 30);
    _window.SaveScreenshot(
        (tarvane_test_support::ProgramDir() / "devtools_tutorial_after_reset.bmp").string());
    auto* battle_window =
        framework->UIManager()->FindWindow<TarvaneBattleMainUI>(TarvaneBattleMainUI::WindowPath);
    ASSERT_NE(battle_window, nullptr);
    auto* battle_entry = devtools->EntryFor(*battle_window);
    ASSERT_NE(battle_entry, nullptr);
    // With the mask open, this tap lands only if the entry lies above it, which is the point of
    // the test.
    Tap(world, game, *battle_entry->transform().Find("Button"));
    Steps(world, 30);
    // The old pointer belongs to the panel from before the reset, so the new one is fetched.
    panel = framework->UIManager()->FindWindow<TarvaneDebugPanelUI>(TarvaneDebugPanelUI::WindowPath);
    ASSERT_NE(panel, nullptr) << "the entry over the mask opened nothing";
    // Six commands show that the panel chose the Battle tab by itself, as no toggle was tapped
    // here.
    EXPECT_EQ(panel->DebugButtonList().size(), 6u) << "the Battle tab";
    _window.SaveScreenshot(
        (tarvane_test_support::ProgramDir() / "devtools_tutorial_panel_after_reset.bmp").string());
}

}  // namespace
}  // namespace DIDadezazev
