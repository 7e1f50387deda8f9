// The battle in a real SDL window under an Xvfb server of the test's own: the screen shows the
// map and units of both camps, and a mouse drag merges two towers. Skipped where no X server can
// start.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "app/startup/PveBattleEntry.h"
#include "battle/core/BattleExtensionFixedLocation.h"
#include "battle/core/BattleExtensionUnit.h"
#include "battle_client/display/BattleDisplayManager.h"
#include "battle_client/driver/BattleManager.h"
#include "battle_client/windows/BattleMainPVECenterUI.h"
#include "battle_client/windows/TarvaneBattleMainUI.h"
#include "framework/root/Framework.h"
#include "framework/ui/UIManager.h"
#include "platform/engine/assets/Resources.h"
#include "platform/engine/canvas/Canvas.h"
#include "platform/engine/canvas/RectTransform.h"
#include "platform/engine/prefs/Prefs.h"
#include "platform/engine/scene/World.h"
#include "platform/engine/system/Application.h"
#include "platform/sdl/SdlWindow.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/TestScreen.h"
#include "tests/support/WholeGameFixture.h"
#include "tests/support/WindowMouse.h"

namespace DIDadezazev {
namespace {

namespace fs = std::filesystem;

// The game time of one step: 60 steps make one second, however long they take to draw.
constexpr float kFrame = 1.0f / 60.0f;

// One captured picture, filled by TryCapture. The alpha byte is carried along but Count does not
// look at it.
struct Pixels {
    std::vector<std::uint32_t> argb;
    int width = 0;
    int height = 0;

    // Pixels within a small distance of the colour.
    int Count(std::uint8_t r, std::uint8_t g, std::uint8_t b, int tolerance = 6) const {
        // Each channel is compared on its own. With the default tolerance of 6 the colour (40,
        // 110, 255) accepts red 34 to 46, green 104 to 116 and blue from 249 up.
        int count = 0;
        for (std::uint32_t p : argb) {
            const int pr = static_cast<int>((p >> 16) & 0xFF);
            const int pg = static_cast<int>((p >> 8) & 0xFF);
            const int pb = static_cast<int>(p & 0xFF);
            if (std::abs(pr - r) <= tolerance && std::abs(pg - g) <= tolerance &&
                std::abs(pb - b) <= tolerance)
                ++count;
        }
        return count;
    }
};

class BattleWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        // Game data that cannot be opened is a failure, while a missing screen below only skips
        // the test. In both cases googletest does not run the test body after SetUp.
        ASSERT_TRUE(_game_data.TryOpen(tarvane_test_support::WholeGameOptions::InFolder("window"), why))
            << why;
        if (!_screen.TryOpen(why)) GTEST_SKIP() << why;
    }

    void Steps(platform::engine::World& world, int frames) {
        for (int i = 0; i < frames; ++i)
            _window.Step(world, kFrame);
    }

    void Mouse(Uint32 type, platform::engine::Vector2 screen) {
        tarvane_test_support::PushMouse(_window, type, screen);
    }
    // The command line's PVE battle of level 2, up to its first frame on screen; null when it did
    // not start.
    BattleManager* StartPveBattle(platform::engine::World& world, Game*& game) {
        // The entry exists at once, but its driver appears only after some frames. The loop
        // therefore steps the window until Driver() is set, for at most 600 frames or ten seconds
        // of game time, and hands back null after that.
        PveBattleEntry& entry = tarvane_test_support::StartPveBattleIn(world, game, 2);
        BattleManager* driver = nullptr;
        for (int i = 0; i < 600 && driver == nullptr; ++i) {
            _window.Step(world, kFrame);
            driver = entry.Driver();
        }
        return driver;
    }

    // The order of these members matters: _window refers into _screen, so _screen has to be
    // constructed first. Members are destroyed in reverse, so the game data goes before the
    // screen.
    tarvane_test_support::TestScreen _screen;
    platform::sdl::SdlWindow& _window = _screen.Window();
    tarvane_test_support::WholeGameData _game_data;
};

// Finds the unit standing in a tower slot of camp 1. A slot holds only a reference, so the lookup
// takes two steps: the location gives a ClassifyId and a UnitId, then the group of that ClassifyId
// is searched for the unit. The result is null for an empty slot, and also when the group or the
// unit is not found. Only the first reference of the slot is followed.
std::shared_ptr<Battle::BattleUnit> unit_in(BattleManager& driver, std::int32_t slot) {
    std::shared_ptr<Battle::BattleFixedLocation> location;
    if (!Battle::BattleExtension::FindFixedLocation(driver.Context->Battle->BattleMap,
                                                    Common::BattleCamp_Camp_1,
                                                    Battle::BattleFixedLocationType_Tower, slot, location) ||
        !location || location->UnitList.empty() || !location->UnitList[0])
        return nullptr;
    const auto& target = *location->UnitList[0];
    const auto group = Battle::BattleExtension::Find(*driver.Context->Battle, target.ClassifyId);
    if (group)
        for (const auto& unit : group->UnitList)
            if (unit->Id == target.UnitId) return unit;
    return nullptr;
}

TEST_F(BattleWindowTest, APveBattleIsShownAndADragMergesTwoTowers) {
    platform::engine::World world;
    Game* started = nullptr;
    BattleManager* driver = StartPveBattle(world, started);
    ASSERT_NE(driver, nullptr) << "the battle scene did not start";
    Game& game = *started;
    // Two towers of id 101 go into slots 1 and 2 and are the pair merged later. The one of id 102
    // in slot 4 takes no part in the drag.
    driver->DebugAddUnit(Common::BattleCamp_Camp_1, Battle::Tower, 101, 1, 1, 1);
    driver->DebugAddUnit(Common::BattleCamp_Camp_1, Battle::Tower, 101, 2, 1, 1);
    driver->DebugAddUnit(Common::BattleCamp_Camp_1, Battle::Tower, 102, 4, 1, 1);

    // A few seconds of battle, until the waves bring monsters of the other camp.
    const auto start = std::chrono::steady_clock::now();
    int frames = 0;
    bool foe_seen = false;
    // Runs until a foe was seen and at least 180 frames, three seconds, have passed; a foe at
    // frame 50 still lets the loop go on to 180. Without a foe it gives up at 1200 frames, and the
    // assertion on foe_seen below reports it.
    for (; frames < 60 * 20 && !(foe_seen && frames >= 180); ++frames) {
        _window.Step(world, kFrame);
        for (const auto& group : driver->Context->Battle->ClassifyGroupList)
            if (static_cast<std::int32_t>(group->ClassifyId) % 10 == 2 && !group->UnitList.empty())
                foe_seen = true;
    }
    // This is wall-clock time, while each step advances the game by a fixed amount, so the
    // quotient measures drawing speed and not game speed. It is only printed and recorded; a slow
    // machine does not fail the test by it.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double fps = frames / seconds;
    std::cout << "[ window ] software renderer: " << frames << " frames in " << seconds << " s = " << fps
              << " frames per second\n";
    RecordProperty("software_renderer_fps", std::to_string(static_cast<int>(fps)));
    ASSERT_TRUE(foe_seen) << "no unit of camp 2 appeared";

    Pixels shot;
    ASSERT_TRUE(_window.TryCapture(shot.argb, shot.width, shot.height));
    _window.SaveScreenshot((tarvane_test_support::ProgramDir() / "battle_window.bmp").string());
    // The ground has to cover more than a tenth of the picture, with a narrower tolerance than the
    // units get. The unit thresholds are plain pixel counts, since units are small and do not grow
    // with the share of the map shown.
    EXPECT_GT(shot.Count(0x2f, 0x5e, 0x2f, 2), shot.width * shot.height / 10) << "the map's ground";
    EXPECT_GT(shot.Count(40, 110, 255), 150) << "own (blue) units";
    EXPECT_GT(shot.Count(230, 50, 40), 60) << "units of the other camp (red)";

    // Drag the tower of slot 1 onto its equal in slot 2.
    BattleDisplayManager* display = driver->BattleDisplayManager();
    ASSERT_NE(display, nullptr);
    platform::engine::Camera* camera = game.MainCamera;
    // Turns a guide sign of the map into a mouse position by projecting its world position through
    // the main camera. A missing sign is recorded as a failure and the world origin stands in for
    // it, so the lambda does not dereference null.
    const auto screen_of = [&](const char* sign) {
        platform::engine::Transform* at =
            display->BattleMapObject()->transform().Find(std::string("guide_sign/") + sign);
        EXPECT_NE(at, nullptr);
        const auto p = camera->WorldToScreenPoint(at ? at->Position() : platform::engine::Vector3{});
        return platform::engine::Vector2{p.x, p.y};
    };
    const auto from = screen_of("sign_Tower_1");
    const auto to = screen_of("sign_Tower_2");
    // Both slots must be filled before the drag, otherwise finding slot 1 empty afterwards would
    // say nothing about a merge.
    ASSERT_TRUE(unit_in(*driver, 1) && unit_in(*driver, 2));
    Mouse(SDL_MOUSEBUTTONDOWN, from);
    Steps(world, 2);
    // The pointer travels in eighths with a frame after each, so the game sees a movement and not
    // a jump. At i = 8 the fraction is 1 and the last motion lands exactly on the target.
    for (int i = 1; i <= 8; ++i) {
        Mouse(SDL_MOUSEMOTION, {from.x + (to.x - from.x) * i / 8.0f, from.y + (to.y - from.y) * i / 8.0f});
        Steps(world, 1);
    }
    Mouse(SDL_MOUSEBUTTONUP, to);
    // Half a second of game time for the drop to take effect before the battle's state is read.
    Steps(world, 30);
    EXPECT_EQ(unit_in(*driver, 1), nullptr) << "the dragged tower is still in its slot";
    const auto merged = unit_in(*driver, 2);
    ASSERT_NE(merged, nullptr);
    // Checked together with the empty source slot: a tower that had merely changed places would
    // not have merge level 2.
    EXPECT_EQ(merged->ConfigReference->MergeLevel, 2);
    _window.Step(world, kFrame);
    _window.SaveScreenshot((tarvane_test_support::ProgramDir() / "battle_window_merged.bmp").string());

    // The card panel is the only way to buy: a tap on the field buys nothing, a tap on a card one.
    driver->DebugAddEnergy(400);
    Steps(world, 10);
    // Press and release are two frames apart, so they do not fall into the same step. The 30
    // frames afterwards give a purchase time to show in UseCardCount.
    const auto tap = [&](platform::engine::Vector2 at) {
        Mouse(SDL_MOUSEBUTTONDOWN, at);
        Steps(world, 2);
        Mouse(SDL_MOUSEBUTTONUP, at);
        Steps(world, 30);
    };
    // Both taps are measured against this one count: the field tap must leave it as it is and the
    // card tap must raise it by exactly one.
    const std::int32_t used = driver->BattlePlayer()->UseCardCount;
    // The point is given as a share of the captured picture, so it moves with the window's size.
    tap({static_cast<float>(shot.width) * 0.5f, static_cast<float>(shot.height) * 0.3f});
    EXPECT_EQ(driver->BattlePlayer()->UseCardCount, used) << "a tap on the field bought a card";
    auto* hud = game.Framework()->UIManager()->FindWindow<TarvaneBattleMainUI>();
    ASSERT_NE(hud, nullptr);
    // The pointer cast gives null both for a missing node and for one that is not a RectTransform,
    // so the assertion below covers both.
    auto* card = dynamic_cast<platform::engine::RectTransform*>(
        hud->transform().Find("Content/PlayerControlPanel/CardGroup/Content/Card_Tower/Content"));
    ASSERT_NE(card, nullptr);
    platform::engine::Canvas* canvas = platform::engine::Canvas::Of(card->gameObject());
    ASSERT_NE(canvas, nullptr);
    platform::engine::Vector2 centre{0.0f, 0.0f};
    // The centre is the mean of the four corners, each adding a quarter. Corners at x = 100, 100,
    // 300 and 300 add 25, 25, 75 and 75, which gives 200.
    for (const auto& corner : card->GetWorldCorners()) {
        const auto p = canvas->WorldToScreen(corner);
        centre = {centre.x + p.x / 4.0f, centre.y + p.y / 4.0f};
    }
    tap(centre);
    EXPECT_EQ(driver->BattlePlayer()->UseCardCount, used + 1) << "one tap on the card";
    _window.SaveScreenshot((tarvane_test_support::ProgramDir() / "battle_window_bought.bmp").string());
}

// The lower and upper screen edges of a canvas node, in screen pixels.
struct Band {
    // Screen y grows upwards, so bottom is the smaller of the two heights and "below" means a
    // smaller y in the checks that use a Band.
    float bottom = 0.0f;
    float top = 0.0f;
    float left = 0.0f;
    float right = 0.0f;
};
// Measures a node by two opposite corners, index 0 at the lower left and index 2 at the upper
// right. The node has to be a RectTransform under a canvas: the cast to a reference throws
// std::bad_cast for another type, and the canvas is used without a null check.
Band band_of(const platform::engine::Transform& node) {
    const auto& rect = dynamic_cast<const platform::engine::RectTransform&>(node);
    platform::engine::Canvas* canvas = platform::engine::Canvas::Of(node.gameObject());
    const auto corners = rect.GetWorldCorners();
    const auto low = canvas->WorldToScreen(corners[0]);
    const auto high = canvas->WorldToScreen(corners[2]);
    return {low.y, high.y, low.x, high.x};
}

TEST_F(BattleWindowTest, TheWholeBoardLiesBetweenTheTopBarAndTheCardPanel) {
    platform::engine::World world;
    Game* started = nullptr;
    BattleManager* driver = StartPveBattle(world, started);
    ASSERT_NE(driver, nullptr) << "the battle scene did not start";
    Game& game = *started;
    Steps(world, 60);
    _window.SaveScreenshot((tarvane_test_support::ProgramDir() / "battle_window_layout.bmp").string());
    UIManager* ui = game.Framework()->UIManager();
    auto* hud = ui->FindWindow<TarvaneBattleMainUI>();
    auto* centre = ui->FindWindow<WindowUI>(BattleMainPVECenterUI::WindowPath);
    ASSERT_TRUE(hud && centre);
    const Band panel = band_of(*hud->transform().Find("Content/PlayerControlPanel"));
    const Band bar = band_of(*centre->transform().Find("center"));
    // Both camps' bases and monster routes, with room for the units walking them.
    constexpr float kUnitRoom = 12.0f;
    platform::engine::Transform& map = driver->BattleDisplayManager()->BattleMapObject()->transform();
    // The base may be null at this point; the loop over the marks asserts each pointer before
    // using it.
    std::vector<std::pair<std::string, platform::engine::Transform*>> marks{
        {"own base", map.Find("guide_sign/sign_Base_1")}};
    for (const char* route : {"link_path/path_Level_To_P1_0", "link_path/path_Level_To_P2_0"})
        if (platform::engine::Transform* path = map.Find(route))
            for (platform::engine::Transform* point : path->Children())
                marks.emplace_back(route, point);
    // A route that is not found adds no marks and raises no error above. Asking for more than
    // eight marks makes sure that at least eight route points are measured besides the base.
    ASSERT_GT(marks.size(), 8u);
    for (const auto& [name, mark] : marks) {
        ASSERT_NE(mark, nullptr) << name;
        // Marks lie in the world and are projected by the main camera, while the bars were
        // measured through their canvas. Both end up in screen pixels, so they can be compared.
        // With the panel's top at 200, a mark has to lie above 212.
        const auto at = game.MainCamera->WorldToScreenPoint(mark->Position());
        EXPECT_GT(at.y, panel.top + kUnitRoom) << name << " lies under the card panel";
        EXPECT_LT(at.y, bar.bottom - kUnitRoom) << name << " lies under the top bar";
    }
    // The pause button sits in the top bar, off the routes along the field's edges.
    const Band pause = band_of(*centre->transform().Find("pause/pausegroup/pausebutton"));
    EXPECT_GE(pause.bottom, bar.bottom);
    EXPECT_LE(pause.top, bar.top);
    // The stone count starts right of its icon.
    const Band icon = band_of(*centre->transform().Find("center/gemgroup/gemicon"));
    const Band count = band_of(*centre->transform().Find("center/gemgroup/gemText"));
    EXPECT_GE(count.left, icon.right) << "the count is drawn over its icon";
    // A click on the pause button pauses, one on Resume goes on.
    const auto tap = [&](const Band& at) {
        const platform::engine::Vector2 middle{(at.left + at.right) / 2.0f, (at.bottom + at.top) / 2.0f};
        Mouse(SDL_MOUSEBUTTONDOWN, middle);
        Steps(world, 2);
        Mouse(SDL_MOUSEBUTTONUP, middle);
        Steps(world, 10);
    };
    // The dialog's active state serves as the sign of a paused battle: it must be active after the
    // first tap and inactive after the tap on its play button.
    platform::engine::Transform* dialog = centre->transform().Find("pause/pausegroup/bottomgroup");
    ASSERT_NE(dialog, nullptr);
    tap(pause);
    EXPECT_TRUE(dialog->gameObject().IsActiveInHierarchy()) << "the pause button did not pause";
    // The play button is measured only now, after the pause tap has opened the dialog it belongs
    // to.
    tap(band_of(*dialog->Find("playbutton")));
    EXPECT_FALSE(dialog->gameObject().IsActiveInHierarchy());
}

}  // namespace
}  // namespace DIDadezazev
