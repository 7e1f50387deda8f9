/*
 * Plays whole battles through a real SDL window and checks both the battle's state and the pixels
 * drawn. The fixture lays a screen over WindowsGame: Mouse queues SDL events, Run steps the frames
 * that take them in, and Tap and Drag combine the two. Interface nodes are aimed at through
 * screen.WindowPoint, objects of the battle scene through ScenePoint. Pixel checks come after a
 * Run that captures its last frame, so a new capture is needed once the picture has changed.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "battle/common/CommonExtensionScheduler.h"
#include "battle/core/BattleExtensionFixedLocation.h"
#include "battle_client/display/BattleDisplayManager.h"
#include "battle_client/view/BattleUnitDisplay.h"
#include "battle_client/windows/BattleMainPVECenterUI.h"
#include "battle_client/windows/BattleMainPlayerControllerUI.h"
#include "battle_client/windows/BattleMainSettleItems.h"
#include "framework/ui/CommonWindow.h"
#include "platform/engine/canvas/Canvas.h"
#include "platform/sdl/SdlWindow.h"
#include "tests/battle_client/windows/support/WindowsGame.h"
#include "tests/support/TestScreen.h"

namespace tarvane_windows_test {
namespace {

using platform::engine::Transform;
using platform::engine::Vector2;

class BattleWindowsScreenTest : public WindowsGame {
protected:
    // The game is built before the screen is opened. GTEST_SKIP returns from SetUp and the test
    // body is then not run, so no test step meets the null window.
    void SetUp() override {
        WindowsGame::SetUp();
        std::string why;
        if (!screen.TryOpen(why)) GTEST_SKIP() << why;
        window = &screen.Window();
    }

    // Frames through the window: events, the game's frame, drawing. Game time runs 50 ms a frame.
    void Run(int frames, bool capture = false) {
        // Only the last frame is captured: Run(20, true) draws nineteen plain frames and captures
        // the twentieth. At 0.05 s a frame those twenty frames are one second of game time.
        for (int i = 0; i < frames; ++i)
            window->Frame(world, 0.05f, capture && i == frames - 1);
    }
    // Camera points count y up from the bottom, mouse events count it down from the top, hence the
    // flip: y = 200 becomes 760. It holds only while the window is 960 pixels high.
    Vector2 ScenePoint(const platform::engine::Transform& t) const {
        const auto* camera = Driver()->Environment().Services->MainCamera();
        const auto p = camera->WorldToScreenPoint(t.Position());
        return {p.x, 960.0f - p.y};
    }
    // Queues one left-button event; nothing reacts until a frame is run. Motion and button data
    // share the event's union, so just the half that matches the type is filled. Fractions of a
    // pixel are cut off.
    void Mouse(Uint32 type, Vector2 at) {
        SDL_Event event{};
        event.type = type;
        if (type == SDL_MOUSEMOTION) {
            event.motion.x = static_cast<int>(at.x);
            event.motion.y = static_cast<int>(at.y);
            // The button is reported as held, which makes the motion part of a drag and not a
            // plain hover.
            event.motion.state = SDL_BUTTON_LMASK;
        } else {
            event.button.button = SDL_BUTTON_LEFT;
            event.button.x = static_cast<int>(at.x);
            event.button.y = static_cast<int>(at.y);
            event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        }
        SDL_PushEvent(&event);
    }
    // Press and release get a frame each, so the game sees the button go down before it comes up.
    void Tap(Vector2 at) {
        Mouse(SDL_MOUSEBUTTONDOWN, at);
        Run(1);
        Mouse(SDL_MOUSEBUTTONUP, at);
        Run(1);
    }
    void Tap(const platform::engine::Component* ui) {
        ASSERT_NE(ui, nullptr);
        Tap(screen.WindowPoint(*ui));
    }
    // The pointer travels in six equal steps with a frame after each. From x = 100 to x = 400 it
    // passes 150, 200, 250, 300, 350 and 400, so it already stands on the target when the button
    // is released.
    void Drag(Vector2 from, Vector2 to) {
        Mouse(SDL_MOUSEBUTTONDOWN, from);
        Run(1);
        for (int i = 1; i <= 6; ++i) {
            Mouse(SDL_MOUSEMOTION,
                  {from.x + (to.x - from.x) * i / 6.0f, from.y + (to.y - from.y) * i / 6.0f});
            Run(1);
        }
        Mouse(SDL_MOUSEBUTTONUP, to);
        Run(1);
    }
    // Two own towers of the same merge level, as the merge input needs them.
    bool FindMergePair(platform::engine::Transform*& from, platform::engine::Transform*& to) const {
        // Pairs each tower's merge level with its transform, in order of location id. The first
        // unit of a location stands for the whole location, and empty locations or units without a
        // view are passed over. A unit without a configuration counts as level 0.
        std::vector<std::pair<int, platform::engine::Transform*>> towers;
        for (std::int32_t id = 1; id <= 6; ++id) {
            std::shared_ptr<Battle::BattleFixedLocation> location;
            if (!Battle::BattleExtension::FindFixedLocation(
                    Context().Battle->BattleMap, Common::BattleCamp_Camp_1,
                    Battle::BattleFixedLocationType_Tower, id, location) ||
                !location || location->UnitList.empty() || !location->UnitList[0])
                continue;
            BattleUnitDisplay* view = nullptr;
            if (!Driver()->BattleDisplayManager()->TryGetUnitDisplay(*location->UnitList[0], view)) continue;
            towers.emplace_back(
                view->Unit && view->Unit->ConfigReference ? view->Unit->ConfigReference->MergeLevel : 0,
                &view->transform());
        }
        // The first match in id order wins: levels 1, 2, 1 give the first and the third tower.
        // With no match the result is false and both pointers keep what they held.
        for (std::size_t i = 0; i < towers.size(); ++i)
            for (std::size_t j = i + 1; j < towers.size(); ++j)
                if (towers[i].first == towers[j].first) {
                    from = towers[i].second;
                    to = towers[j].second;
                    return true;
                }
        return false;
    }

    tarvane_test_support::TestScreen screen;
    platform::sdl::SdlWindow* window = nullptr;
};

TEST_F(BattleWindowsScreenTest, APveBattlePlayedByMouseReachesTheSettleWindow) {
    StartBattle(2);
    auto* main = Window<TarvaneBattleMainUI>(TarvaneBattleMainUI::WindowPath);
    ASSERT_NE(main, nullptr);
    auto* panel = main->ControlPanel();
    int merges = 0;
    // Subscribed before anything is bought, so the drag is judged by the game's own merge event
    // and no merge is missed.
    Context().OnApplyMerge.Subscribe(
        [&](const auto&, auto, auto, auto, const auto&, const auto&) { ++merges; });
    // Counts occupied locations, not units: a location holding three units adds one.
    const auto own_units = [&] {
        std::size_t count = 0;
        for (std::int32_t id = 1; id <= 6; ++id)
            for (auto type :
                 {Battle::BattleFixedLocationType_Tower, Battle::BattleFixedLocationType_Producer}) {
                std::shared_ptr<Battle::BattleFixedLocation> location;
                if (Battle::BattleExtension::FindFixedLocation(
                        Context().Battle->BattleMap, Common::BattleCamp_Camp_1, type, id, location) &&
                    location && !location->UnitList.empty())
                    ++count;
            }
        return count;
    };

    // Buy cards as the energy allows, by tapping the slots, until two towers can be merged.
    std::size_t bought = 0;
    platform::engine::Transform* from = nullptr;
    platform::engine::Transform* to = nullptr;
    // Stops after three counted purchases once a pair exists, or after 400 rounds. The pair is not
    // searched for before the third purchase, so both pointers stay null until then.
    for (int round = 0; round < 400 && !(bought >= 3 && FindMergePair(from, to)); ++round) {
        Run(2);
        for (TarvaneCardUI* slot : panel->CardList()) {
            if (!slot->IsFull()) continue;
            // A tap may buy nothing, for instance when energy is short, so a purchase counts only
            // if another location became occupied.
            const std::size_t before = own_units();
            Tap(slot->ContentButton());
            Run(2);
            bought += own_units() > before ? 1 : 0;
        }
    }
    ASSERT_GE(bought, 2u) << "no card bought by tapping the panel";
    Run(1, true);
    screen.Save("card_panel");
    // The panel, its energy box and its progress bar are where the template puts them, in their colours.
    const auto& capture = window->LastCapture();
    ASSERT_GT(capture.Width, 0);
    const Vector2 panel_at = screen.WindowPoint(*panel);
    // Window y grows downwards, so this asks for the lowest quarter: below 720 in a capture 960
    // high.
    EXPECT_GT(panel_at.y, capture.Height * 0.75f) << "the card panel sits at the bottom";
    const Vector2 energy_at = screen.WindowPoint(*panel->transform().Find("EnergyGroup"));
    EXPECT_TRUE(tarvane_test_support::TestScreen::Near(screen.Pixel({energy_at.x, energy_at.y + 35.0f}),
                                                       {0x2a, 0x4f, 0x8c}));
    const Vector2 card_at = screen.WindowPoint(*panel->CardList()[0]->ContentButton());
    EXPECT_TRUE(tarvane_test_support::TestScreen::Near(screen.Pixel({card_at.x - 60.0f, card_at.y + 60.0f}),
                                                       {0x2c, 0x35, 0x50}));
    const Vector2 bar_at = screen.WindowPoint(*panel->PriceSlider());
    // Either colour passes, so the check does not hang on how far the bar has moved.
    EXPECT_TRUE(tarvane_test_support::TestScreen::Near(screen.Pixel({bar_at.x - 45.0f, bar_at.y + 8.0f}),
                                                       {0x3f, 0xd0, 0xff}) ||
                tarvane_test_support::TestScreen::Near(screen.Pixel({bar_at.x - 45.0f, bar_at.y + 8.0f}),
                                                       {0x0b, 0x0f, 0x18}));

    // Merge two towers by dragging one onto the other.
    if (FindMergePair(from, to)) {
        // Towers belong to the scene, so their positions go through the camera. If no pair was
        // found nothing is dragged, and the merge count below fails the test.
        Drag(ScenePoint(*from), ScenePoint(*to));
        Run(4);
    }
    EXPECT_GE(merges, 1) << "dragging a tower onto its twin merged nothing";

    // Leave: pause, exit, confirm. The battle ends as a loss and the result window opens.
    auto* centre = Window<BattleMainPVECenterUI>();
    ASSERT_NE(centre, nullptr);
    Tap(centre->PauseButton());
    Run(2);
    // The pause must have taken hold before the exit button is tried.
    ASSERT_FALSE(Driver()->IsPlaying);
    Tap(centre->ExitButton());
    Run(20);
    auto* dialog = UI().FindWindow<CommonWindow>();
    ASSERT_NE(dialog, nullptr);
    Tap(dialog->transform()
            .Find("Content/Bottom/ConfirmButton")
            ->gameObject()
            .GetComponent<platform::engine::Image>());
    Run(20, true);
    // The player holds Camp_1, so leaving early shows as a win for Camp_2.
    EXPECT_EQ(Context().Battle->Status, Battle::BattleStatus_Camp_2_Win);
    auto* settle = Window<TarvaneBattleMainSettlePVE>(TarvaneBattleMainSettlePVE::WindowPath);
    ASSERT_NE(settle, nullptr);
    EXPECT_EQ(settle->State(), WindowUI::WindowState::Opened);
    screen.Save("settle");
    const Vector2 box_at = screen.WindowPoint(*settle->transform().Find("Content/CardBox"));
    EXPECT_TRUE(tarvane_test_support::TestScreen::Near(screen.Pixel({box_at.x - 200.0f, box_at.y + 160.0f}),
                                                       {0x1c, 0x22, 0x33}));
    const Vector2 exit_at = screen.WindowPoint(*settle->ExitButton());
    EXPECT_GT(exit_at.y, capture.Height * 0.6f);
    EXPECT_TRUE(tarvane_test_support::TestScreen::Near(screen.Pixel({exit_at.x - 80.0f, exit_at.y + 20.0f}),
                                                       {0x3c, 0x9a, 0x4a}));
    const Vector2 banner_at = screen.WindowPoint(*settle->transform().Find("Content/CardBox/Banner"));
    EXPECT_TRUE(tarvane_test_support::TestScreen::Near(
        screen.Pixel({banner_at.x + 60.0f, banner_at.y - 25.0f}), {0x2a, 0x4a, 0x9a}));
    // The pixel checks are done by now, as this tap leaves the window they look at. One tap must
    // count as exactly one exit.
    Tap(settle->ExitButton());
    EXPECT_EQ(SettleOnEndState::Exits, 1);
}

// On the volcano map the build controller stands over its map anchor, reads the energy and buys
// the tower on offer when its button is clicked; the wave progress row shows the monsters to come.
TEST_F(BattleWindowsScreenTest, TheBuildControllerOnAMapBuysATowerByClick) {
    StartBattle(32);
    Transform* scene_ui = UI().LayerRoot(UILayer::SceneUI);
    // The controller is searched for beneath the SceneUI layer's root, not asked for as a window.
    auto* controller = scene_ui->gameObject().GetComponentInChildren<BattleMainPlayerControllerUI>();
    ASSERT_NE(controller, nullptr);
    // Waits for the preparation time to pass, for at most 200 frames or ten seconds of game time.
    for (int i = 0; i < 200 && !Battle::CommonExtension::IsArrived(Context().Battle->BattlePrepareScheduler);
         ++i)
        Run(1);
    // Each condition yields 0 or 1, so the sum is the number of locations holding a tower.
    const auto towers = [&] {
        std::size_t count = 0;
        for (std::int32_t id = 1; id <= 6; ++id) {
            std::shared_ptr<Battle::BattleFixedLocation> location;
            count += Battle::BattleExtension::FindFixedLocation(
                         Context().Battle->BattleMap, Common::BattleCamp_Camp_1,
                         Battle::BattleFixedLocationType_Tower, id, location) &&
                     location && !location->UnitList.empty();
        }
        return count;
    };
    // Taken before the energy is added and the button clicked, so the comparison at the end covers
    // both steps.
    const std::size_t before = towers();
    Driver()->DebugAddEnergy(200);
    Run(4, true);
    screen.Save("map_controller");
    // Checked first, so that a disabled button is not mistaken for a click that went astray.
    ASSERT_TRUE(controller->TowerCell()->BuildButton()->Interactable());
    const Vector2 panel_at = screen.WindowPoint(*controller);
    EXPECT_TRUE(tarvane_test_support::TestScreen::Near(screen.Pixel({panel_at.x - 60.0f, panel_at.y - 20.0f}),
                                                       {0x1c, 0x22, 0x33}, 16))
        << "the controller's panel";
    Tap(controller->TowerCell()->BuildButton());
    Run(4);
    EXPECT_EQ(towers(), before + 1) << "the click bought the tower on offer";
    ASSERT_NE(Driver()->BattleDisplayManager()->LevelProgressDisplay(), nullptr);
    EXPECT_TRUE(Driver()->BattleDisplayManager()->LevelProgressDisplay()->gameObject().IsActiveInHierarchy());
}

}  // namespace
}  // namespace tarvane_windows_test
