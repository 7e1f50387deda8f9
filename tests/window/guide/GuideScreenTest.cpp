// The tutorial over the battle's main window in a real SDL window under an Xvfb server of the
// test's own: the mask darkens all but the highlighted card, whose info box reads; the pointer
// sits on the other card.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "app/startup/PveBattleEntry.h"
#include "battle/core/BattleExtensionFixedLocation.h"
#include "battle/core/BattleExtensionUnit.h"
#include "battle_client/display/BattleDisplayManager.h"
#include "battle_client/driver/BattleManager.h"
#include "battle_client/view/BattleUnitDisplay.h"
#include "framework/config/ConfigManager.h"
#include "framework/game/StartScene.h"
#include "framework/root/Framework.h"
#include "framework/sharedata/CommonShareData.h"
#include "framework/sharedata/ShareDataManager.h"
#include "framework/subsystem/SubsystemContainer.h"
#include "framework/ui/UIManager.h"
#include "framework/utils/Utils.h"
#include "lobby/guide/GuideDirectMaskUI.h"
#include "lobby/guide/GuideDirectUI.h"
#include "lobby/guide/GuideExecuteAction.h"
#include "lobby/guide/GuideManager.h"
#include "platform/engine/assets/Resources.h"
#include "platform/engine/canvas/RectTransform.h"
#include "platform/engine/input/EventSystem.h"
#include "platform/engine/prefs/Prefs.h"
#include "platform/engine/scene/Camera.h"
#include "platform/engine/system/Application.h"
#include "platform/sdl/SdlWindow.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/GameFixture.h"
#include "tests/support/GameWorld.h"
#include "tests/support/TestScreen.h"
#include "tests/support/WholeGameFixture.h"

namespace DIDadezazev {
namespace {

namespace fs = std::filesystem;
using Trigger = GuideTriggerType;
using Action = GuideExecuteActionType;

// Builds one guide step record by hand, so that a test can run a step without the shipped table.
// The enums are stored as 32-bit integers, as the record's fields hold them, and the strings are
// taken by value and moved in. The guide number is not a parameter: records made here belong to
// guide 1, so two of them handed to BuildGuides together form one guide.
std::shared_ptr<const TarvaneGuideStepConfig> step(std::int32_t id, GuideStepType type, Trigger began,
                                                   std::string began_param, Action action, std::string param,
                                                   Trigger end, std::string end_param) {
    auto record = std::make_shared<TarvaneGuideStepConfig>();
    record->ID = id;
    record->GuideID = 1;
    record->StepType = static_cast<std::int32_t>(type);
    record->BeganTriggerType = static_cast<std::int32_t>(began);
    record->BeganTriggerParam = std::move(began_param);
    record->ExecuteActionType = static_cast<std::int32_t>(action);
    record->ExecuteActionParam = std::move(param);
    record->EndTriggerType = static_cast<std::int32_t>(end);
    record->EndTriggerParam = std::move(end_param);
    return record;
}

// 0xAARRGGBB pixels, rows from the top.
struct Shot {
    // Row-major, width * height entries; TryCapture fills the three fields together, and At relies
    // on them agreeing.
    std::vector<std::uint32_t> argb;
    int width = 0;
    int height = 0;
    // Takes fractions of the image, not pixels, so one spot can be read from captures of different
    // sizes. The clamp matters at the far edge: with width 100, fx 0.5 gives column 50, while fx
    // 1.0 gives 100 and is pulled back to 99. The image must hold at least one pixel, since the
    // clamp's upper bound is width - 1.
    std::uint32_t At(float fx, float fy) const {
        const int x = std::clamp(static_cast<int>(fx * static_cast<float>(width)), 0, width - 1);
        const int y = std::clamp(static_cast<int>(fy * static_cast<float>(height)), 0, height - 1);
        return argb[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                    static_cast<std::size_t>(x)];
    }
    // The plain sum of red, green and blue, from 0 to 765, with alpha left out. 0xFF102030 gives
    // 16 + 32 + 48 = 96. It is good for comparing two spots, not for judging colour.
    static int Brightness(std::uint32_t p) {
        return static_cast<int>(((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF));
    }
};

// Tests start in one of two ways: StartFramework gives the bare framework, to which a test adds
// the guide manager and windows itself, and StartPveBattle gives a running battle that brings its
// own. Time passes only through Steps, so whatever a test triggers shows on screen only after it
// has stepped some frames.
class GuideScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Data that cannot be opened fails the test, but a missing screen only skips it. Both
        // macros return from SetUp at once, and the test body then does not run.
        std::string why;
        ASSERT_TRUE(_game_data.TryOpen(tarvane_test_support::WholeGameOptions::InFolder("guide-screen"), why))
            << why;
        if (!_screen.TryOpen(why)) GTEST_SKIP() << why;
    }
    // Each frame is a fixed sixtieth of a second of game time, whatever the real clock says, so
    // Steps(30) is half a second on a slow machine too.
    void Steps(int frames) {
        for (int i = 0; i < frames; ++i)
            _window.Step(world, 1.0f / 60.0f);
    }
    Framework* StartFramework() {
        // The framework's start takes several frames, so the helper is handed a way to advance one
        // frame through the real window.
        const auto started = tarvane_test_support::StartFrameworkIn<tarvane_test_support::GameWorldHost>(
            world, {}, [this] { Steps(1); });
        context = started.Context;
        // EXPECT and not ASSERT: a fatal assertion needs a function returning void. Callers
        // therefore check the returned pointer themselves.
        EXPECT_TRUE(started.Started);
        return started.Framework;
    }
    // The game started straight into the PVE battle of the level; its driver, none when the scene
    // did not start.
    BattleManager* StartPveBattle(std::int32_t level_id) {
        Game* game = nullptr;
        PveBattleEntry& entry = tarvane_test_support::StartPveBattleIn(world, game, level_id);
        BattleManager* driver = nullptr;
        // Waits at most 600 frames, ten seconds of game time, and leaves on the first frame with a
        // driver. Running out of frames returns null, which each caller asserts on.
        for (int i = 0; i < 600 && driver == nullptr; ++i) {
            Steps(1);
            driver = entry.Driver();
        }
        return driver;
    }

    // Declaration order matters here. The window reference is bound from the screen while the
    // fixture is constructed, before SetUp opens it, so the screen must come first. Destruction
    // runs in reverse, so the world goes before the game data and the screen it was stepped with.
    tarvane_test_support::TestScreen _screen;
    platform::sdl::SdlWindow& _window = _screen.Window();
    tarvane_test_support::WholeGameData _game_data;
    platform::engine::World world;
    // Filled by StartFramework only. Tests that start a battle take the cameras from the
    // framework's own Context() instead.
    FrameworkContext context;
};

// Runs a guide of two linked steps and captures the window once in each. The first capture is kept
// to the end, because its dark top is the reference for both brightness checks.
TEST_F(GuideScreenTest, TheMaskDarkensAllButTheCardAndThePointerSitsOnTheOtherCard) {
    Framework* framework = StartFramework();
    ASSERT_NE(framework, nullptr);
    // Registration is a routine that needs frames to finish, so it is held in a local and polled
    // while the window steps, for one second of game time at most.
    Routine registering = framework->SubsystemContainer()->RegisterSubsystem<GuideManager>();
    for (int i = 0; i < 60 && !registering.Done(); ++i)
        Steps(1);
    GuideManager* manager = framework->SubsystemContainer()->Subsystem<GuideManager>();
    ASSERT_NE(manager, nullptr);
    framework->ShareDataManager()->Data<CommonShareData>()->SetPlayerData(
        std::make_shared<Common::PlayerData>());
    // The battle's main window as plain layout: the cards the entry battle's tutorial points at.
    ASSERT_NE(framework->UIManager()->OpenWindow<GuideWindow>("BattleMain/BattleMain"), nullptr);
    Steps(30);
    // Both paths start below the window's root. They serve twice: inside the step parameters after
    // the window's name and a '#', and in the test's own Find calls.
    const std::string tower = "Content/PlayerControlPanel/CardGroup/Content/Card_Tower/Content";
    const std::string hero = "Content/PlayerControlPanel/CardGroup/Content/Card_Hero/Content";
    // The first step waits for EnterLevel "3" and ends on a click named "x"; the second waits for
    // the end of step 1. The names "x" and "y" belong to no real button: the test sends "x" itself
    // as an event, and never sends "y", so the pointer step is still running when its hand is
    // measured.
    manager->BuildGuides({
        step(1, GuideStepType::Began, Trigger::EnterLevel, "3", Action::ButtonMask,
             "BattleMain/BattleMain#" + tower + "#Tap the tower card to build a tower",
             Trigger::ButtonClicked, "x"),
        step(2, GuideStepType::End, Trigger::GuideStepEnd, "1", Action::Direct,
             "BattleMain/BattleMain#" + hero, Trigger::ButtonClicked, "y"),
    });
    // Type and parameter both match the first step's start trigger; this event is what sets the
    // guide going.
    manager->AddTriggerEvent(GuideEvent(Trigger::EnterLevel, "3"));
    Steps(30);
    Shot mask;
    ASSERT_TRUE(_window.TryCapture(mask.argb, mask.width, mask.height));
    _window.SaveScreenshot((tarvane_test_support::ProgramDir() / "guide_mask.bmp").string());

    auto* card = dynamic_cast<platform::engine::RectTransform*>(
        framework->UIManager()->FindWindow<WindowUI>("BattleMain/BattleMain")->transform().Find(tower));
    ASSERT_NE(card, nullptr);
    // The card's place goes through three spaces: world to screen by the UI camera, screen to
    // window pixels by ScreenToWindow, then pixels to the fractions that Shot::At takes.
    const platform::engine::Vector3 at = context.UICamera->WorldToScreenPoint(card->Position());
    const platform::engine::Vector2 window_point = _window.ScreenToWindow({at.x, at.y});
    // The checks sample at fx - 0.05, left of the card's centre by a twentieth of the image width:
    // 50 pixels in an image 1000 wide.
    const float fx = window_point.x / static_cast<float>(mask.width);
    const float fy = window_point.y / static_cast<float>(mask.height);
    // The card shows through the hole; the top of the screen is dark.
    EXPECT_GT(Shot::Brightness(mask.At(fx - 0.05f, fy)), Shot::Brightness(mask.At(0.5f, 0.1f)));

    // The mask step ends; the pointer step after it points at the other card, the screen clear.
    manager->AddTriggerEvent(GuideEvent(Trigger::ButtonClicked, "x"));
    Steps(30);
    Shot pointer;
    ASSERT_TRUE(_window.TryCapture(pointer.argb, pointer.width, pointer.height));
    _window.SaveScreenshot((tarvane_test_support::ProgramDir() / "guide_finger.bmp").string());
    // The right side reads the earlier mask capture, not this one. The card must be brighter than
    // a spot known to have been darkened, now that there is no mask.
    EXPECT_GT(Shot::Brightness(pointer.At(fx - 0.05f, fy)), Shot::Brightness(mask.At(0.5f, 0.1f)));
    EXPECT_EQ(framework->UIManager()->FindWindow<GuideDirectMaskUI>(GuideDirectMaskUI::PrefabPath), nullptr);

    // The pointer is a hand beside the card, not over it: the card's name stays readable.
    WindowUI* battle_main = framework->UIManager()->FindWindow<WindowUI>("BattleMain/BattleMain");
    // The pointer is looked for among the children of the Block layer, since it is reached here as
    // a component and not by a window path.
    platform::engine::Transform* block_layer = framework->UIManager()->LayerRoot(UILayer::Block);
    ASSERT_NE(block_layer, nullptr);
    auto* pointer_ui = block_layer->gameObject().GetComponentInChildren<GuideDirectUI>();
    ASSERT_NE(pointer_ui, nullptr);
    ASSERT_NE(pointer_ui->Finger(), nullptr);
    // Gives left, bottom, right, top in screen coordinates, from two opposite corners. It
    // describes the node only while the node is not rotated. A node without a RectTransform makes
    // the reference cast throw.
    const auto screen_box = [&](const platform::engine::Transform& node) {
        const auto corners = dynamic_cast<const platform::engine::RectTransform&>(node).GetWorldCorners();
        const auto low = context.UICamera->WorldToScreenPoint(corners[0]);
        const auto high = context.UICamera->WorldToScreenPoint(corners[2]);
        return std::array<float, 4>{low.x, low.y, high.x, high.y};
    };
    // Strict comparisons, so boxes that only share an edge do not overlap: {0, 0, 10, 10} and {10,
    // 0, 20, 10} fail on 10 < 10.
    const auto overlap = [](const std::array<float, 4>& a, const std::array<float, 4>& b) {
        return a[0] < b[2] && b[0] < a[2] && a[1] < b[3] && b[1] < a[3];
    };
    platform::engine::Transform* hero_card = battle_main->transform().Find(hero);
    ASSERT_NE(hero_card, nullptr);
    const auto hand = screen_box(pointer_ui->Finger()->transform());
    // The name is tested apart from the card, so a failure tells whether the text itself is hidden
    // or only some other part of the card.
    EXPECT_FALSE(overlap(hand, screen_box(*hero_card->Find("Name")))) << "the hand covers the card's name";
    EXPECT_FALSE(overlap(hand, screen_box(*hero_card))) << "the hand lies over the card";
    // It is drawn as a hand: a picture with its dark outline, not a block of one colour.
    ASSERT_NE(pointer_ui->Finger()->GetSprite(), nullptr);
    // Counts of dark samples and of all samples inside the hand's box; their ratio tells a drawn
    // picture from a flat block.
    int outline = 0;
    int all = 0;
    // Samples one screen unit apart, keeping one unit clear of the box's edge so that blended
    // border pixels do not count. The total is raised in the inner loop's own step, once for each
    // sample.
    for (float x = hand[0] + 1.0f; x < hand[2] - 1.0f; x += 1.0f)
        for (float y = hand[1] + 1.0f; y < hand[3] - 1.0f; y += 1.0f, ++all) {
            // The hand's box is in screen coordinates while the capture is in window pixels, so
            // each sample is converted before it is read.
            const platform::engine::Vector2 p = _window.ScreenToWindow({x, y});
            const std::uint32_t pixel =
                pointer.At(p.x / static_cast<float>(pointer.width), p.y / static_cast<float>(pointer.height));
            // Dark means a channel sum under 120 out of 765, an average below 40 a channel.
            outline += Shot::Brightness(pixel) < 120 ? 1 : 0;
        }
    // With 1000 samples, between 51 and 899 must be dark: a flat light block fails here, a flat
    // dark one fails the next check. An empty box fails here too, as 0 is not greater than 0.
    EXPECT_GT(outline, all / 20);
    EXPECT_LT(outline, all * 9 / 10);
}

}  // namespace
}  // namespace DIDadezazev

namespace DIDadezazev {
namespace {

// Unlike the test above, this one builds its guides from the configured step table, so it ties the
// table's trigger and target path to the lobby's real layout.
TEST_F(GuideScreenTest, TheFirstChestStepHighlightsTheChestBoxOfTheLobby) {
    Framework* framework = StartFramework();
    ASSERT_NE(framework, nullptr);
    Routine registering = framework->SubsystemContainer()->RegisterSubsystem<GuideManager>();
    for (int i = 0; i < 60 && !registering.Done(); ++i)
        Steps(1);
    GuideManager* manager = framework->SubsystemContainer()->Subsystem<GuideManager>();
    ASSERT_NE(manager, nullptr);
    framework->ShareDataManager()->Data<CommonShareData>()->SetPlayerData(
        std::make_shared<Common::PlayerData>());
    // The lobby's main window as plain layout, with the shipped tutorial table.
    WindowUI* lobby = framework->UIManager()->OpenWindow<GuideWindow>("RizeMain/RizeMain");
    ASSERT_NE(lobby, nullptr);
    Steps(30);
    manager->BuildGuides(framework->ConfigManager()->ConfigList<TarvaneGuideStepConfig>());
    // Carries no parameter; the trigger type alone has to pick the right guide out of the whole
    // table.
    manager->AddTriggerEvent(GuideEvent(Trigger::EnableOpenPVETreasure));
    Steps(30);
    ASSERT_NE(manager->CurrentGuide(), nullptr);
    EXPECT_EQ(manager->CurrentGuide()->GuideID, 2);
    // Saved before the mask is checked, so that a failure below still leaves a picture to look at.
    _window.SaveScreenshot((tarvane_test_support::ProgramDir() / "guide_lobby_chest.bmp").string());
    auto* mask = framework->UIManager()->FindWindow<GuideDirectMaskUI>(GuideDirectMaskUI::PrefabPath);
    ASSERT_NE(mask, nullptr);
    ASSERT_NE(mask->Target(), nullptr);
    // Compares the name of the node that was actually found, so a path leading to some other
    // existing node is caught.
    EXPECT_EQ(mask->Target()->gameObject().Name(), "PVETreasureBox");
}

}  // namespace
}  // namespace DIDadezazev

namespace DIDadezazev {
namespace {

// Finds the player's tower in a slot in two stages. The fixed location holds only a reference, a
// ClassifyId and a UnitId, so the unit itself is then sought in the battle's group of that
// ClassifyId. Only the location's first entry is looked at. An unknown slot, an empty one, or a
// reference whose unit is gone gives null.
std::shared_ptr<Battle::BattleUnit> tower_in(BattleManager& driver, std::int32_t slot) {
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

// Twins in the second row: the hint's box stands over the crossing between the boards, clear of
// the towers of the player's top row.
TEST_F(GuideScreenTest, AMergeHintForTwinsInTheSecondRowLeavesTheTopRowClear) {
    BattleManager* driver = StartPveBattle(2);
    ASSERT_NE(driver, nullptr) << "the battle scene did not start";
    Framework* framework = driver->Framework();
    ASSERT_NE(framework, nullptr);
    GuideManager* manager = framework->SubsystemContainer()->Subsystem<GuideManager>();
    ASSERT_NE(manager, nullptr);
    // The top row holds towers one merge level up, so the only twins stand in slots 4 and 5.
    for (std::int32_t slot = 1; slot <= 5; ++slot)
        driver->DebugAddUnit(Common::BattleCamp_Camp_1, Battle::Tower, 101, slot, 1, slot <= 3 ? 2 : 1);
    // The added towers need frames to enter the battle and get their displays; the loop below
    // makes sure that all five stand before anything is measured.
    Steps(30);
    for (std::int32_t slot = 1; slot <= 5; ++slot)
        ASSERT_TRUE(tower_in(*driver, slot)) << slot;

    // The action is made directly from a record, without BuildGuides or a trigger, so only the
    // step's executing part runs. In the parameter, the text after '#' is what the hint says.
    GuideExecuteAction merge(step(9, GuideStepType::Execute, Trigger::EnterLevel, "", Action::GuideMerge,
                                  "All#Drag a tower onto its twin to merge them", Trigger::ExecuteEnd, ""),
                             manager);
    merge.StartExecute();
    auto* hint = dynamic_cast<GuideMergeUI*>(merge.UI());
    ASSERT_NE(hint, nullptr);
    Steps(20);
    _window.SaveScreenshot((tarvane_test_support::ProgramDir() / "guide_merge_second_row.bmp").string());
    auto* box = dynamic_cast<platform::engine::RectTransform*>(hint->transform().Find("Info"));
    ASSERT_NE(box, nullptr);
    // An inactive box would still report corners, so without this check the comparison below could
    // pass for a hint nobody sees.
    ASSERT_TRUE(box->gameObject().IsActiveInHierarchy());
    // The bottom edge in the UI camera's world space, the same space ConvertPosition returns, so
    // the two heights compare directly.
    const float box_bottom = box->GetWorldCorners()[0].y;
    for (std::int32_t slot = 1; slot <= 3; ++slot) {
        BattleUnitDisplay* view = nullptr;
        ASSERT_TRUE(driver->BattleDisplayManager()->TryGetUnitDisplay(*tower_in(*driver, slot), view));
        // A tower is drawn up to about 0.6 scene units above its place.
        const auto top = view->transform().Position();
        // The point above the tower is carried from the battle camera's view into the UI camera's.
        // A tower standing at height 1.0 is measured at 1.6.
        const auto on_screen = Utils::ConvertPosition(
            top.x, top.y + 0.6f, top.z, framework->Context().MainCamera, framework->Context().UICamera);
        EXPECT_GT(box_bottom, on_screen.y) << "the hint lies over the tower in slot " << slot;
    }
    merge.Cleanup();
}

// Three actions run in turn in one battle: the merge hint, the energy top-up and the pointer at a
// unit. The hint is cleaned up before the others start, so it is not on screen with the pointer.
TEST_F(GuideScreenTest, InABattleTheMergeHintLinksTwoEqualTowersAndEnergyIsToppedUp) {
    BattleManager* driver = StartPveBattle(2);
    ASSERT_NE(driver, nullptr) << "the battle scene did not start";
    Framework* framework = driver->Framework();
    ASSERT_NE(framework, nullptr);
    GuideManager* manager = framework->SubsystemContainer()->Subsystem<GuideManager>();
    ASSERT_NE(manager, nullptr);
    // The two calls differ only in the slot, 1 and 2, which makes the towers twins that can merge.
    driver->DebugAddUnit(Common::BattleCamp_Camp_1, Battle::Tower, 101, 1, 1, 1);
    driver->DebugAddUnit(Common::BattleCamp_Camp_1, Battle::Tower, 101, 2, 1, 1);
    Steps(30);
    ASSERT_TRUE(tower_in(*driver, 1) && tower_in(*driver, 2));

    // Returns the action already started. The caller must keep the pointer, since the UI and
    // Cleanup are reached through it.
    const auto action = [&](Action type, const std::string& param) {
        auto made = std::make_unique<GuideExecuteAction>(
            step(9, GuideStepType::Execute, Trigger::EnterLevel, "", type, param, Trigger::ExecuteEnd, ""),
            manager);
        made->StartExecute();
        return made;
    };
    auto merge = action(Action::GuideMerge, "All#Drag a tower onto its twin");
    // Checked before any frame passes: showing the hint does not hold the step up until a merge is
    // made.
    EXPECT_TRUE(merge->IsExecuteFinished());
    auto* hint = dynamic_cast<GuideMergeUI*>(merge->UI());
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->IsHinting());
    Steps(20);
    _window.SaveScreenshot((tarvane_test_support::ProgramDir() / "guide_merge.bmp").string());
    merge->Cleanup();

    // The target is set relative to the present energy, so the top-up always has something to add:
    // from 30 it asks for 70. The check is "at least", because the battle runs on for ten more
    // frames and may add energy of its own.
    const std::int32_t energy = driver->BattlePlayer()->Energy;
    auto top_up = action(Action::EnsureEnergy, std::to_string(energy + 40));
    EXPECT_TRUE(top_up->IsExecuteFinished());
    Steps(10);
    EXPECT_GE(driver->BattlePlayer()->Energy, energy + 40);

    const auto unit = tower_in(*driver, 1);
    // The unit is addressed as "ClassifyId#Id". The cast makes the first part print as a number.
    auto pointer = action(Action::DirectUnit, std::to_string(static_cast<std::int32_t>(unit->ClassifyId)) +
                                                  "#" + std::to_string(unit->Id));
    EXPECT_TRUE(pointer->IsExecuteFinished());
    BattleUnitDisplay* view = nullptr;
    ASSERT_TRUE(driver->BattleDisplayManager()->TryGetUnitDisplay(*unit, view));
    ASSERT_NE(pointer->UI(), nullptr);
    // No frame is stepped between starting the action and this reading, so the pointer and the
    // unit are compared at the same moment, and a unit that moves later cannot disturb the result.
    const platform::engine::Vector3 expected = Utils::ConvertPosition(
        view->transform().Position().x, view->transform().Position().y, view->transform().Position().z,
        framework->Context().MainCamera, framework->Context().UICamera);
    EXPECT_NEAR(pointer->UI()->transform().Position().x, expected.x, 1e-3f);
    EXPECT_NEAR(pointer->UI()->transform().Position().y, expected.y, 1e-3f);
    pointer->Cleanup();
}

}  // namespace
}  // namespace DIDadezazev

namespace DIDadezazev {
namespace {

// Here the guide comes from the battle's own start: the test builds no steps and sends no trigger,
// it only waits for the mask to appear.
TEST_F(GuideScreenTest, InTheEntryBattleATapThroughTheMaskBuysATowerAndMovesTheGuideOn) {
    BattleManager* driver = StartPveBattle(3);
    ASSERT_NE(driver, nullptr) << "the battle scene did not start";
    Framework* framework = driver->Framework();
    ASSERT_NE(framework, nullptr);
    GuideManager* manager = framework->SubsystemContainer()->Subsystem<GuideManager>();
    ASSERT_NE(manager, nullptr);
    UIManager* ui = framework->UIManager();
    GuideDirectMaskUI* mask = nullptr;
    // Waits for the mask's target as well as the mask, as the window can exist before it has one.
    // The window is looked up afresh each frame, so no pointer from an earlier frame is relied on.
    // The limit is 300 frames, five seconds of game time.
    for (int i = 0; i < 300 && (mask == nullptr || mask->Target() == nullptr); ++i) {
        Steps(1);
        mask = ui->FindWindow<GuideDirectMaskUI>(GuideDirectMaskUI::PrefabPath);
    }
    ASSERT_NE(mask, nullptr) << "the entry battle's first step did not mask the screen";
    ASSERT_NE(mask->Target(), nullptr);
    ASSERT_NE(manager->CurrentGuide(), nullptr);
    EXPECT_EQ(manager->CurrentGuide()->GuideID, 1);
    Steps(10);
    _window.SaveScreenshot((tarvane_test_support::ProgramDir() / "guide_entry_battle.bmp").string());

    // Energy for the card, then a tap on the card through the hole.
    driver->DebugAddEnergy(200);
    Steps(10);
    // Read just before the tap, so purchases are counted as a difference from here.
    const std::int32_t used = driver->BattlePlayer()->UseCardCount;
    // The target's place is taken after the last wait, in the screen coordinates that the event
    // system expects.
    const platform::engine::Vector3 at =
        framework->Context().UICamera->WorldToScreenPoint(mask->Target()->Position());
    auto& events = platform::engine::EventSystem::Of(world);
    events.PointerDown(0, {at.x, at.y});
    // A frame between press and release lets the press be handled on its own, as with a real tap.
    Steps(1);
    events.PointerUp(0, {at.x, at.y});
    Steps(30);
    // The command-line battle's own tap-to-buy may add a second purchase on the same release when
    // the energy covers one; the guide's steps below show that the tap reached the tower card.
    EXPECT_GE(driver->BattlePlayer()->UseCardCount, used + 1) << "the tap did not reach the tower card";
    EXPECT_LE(driver->BattlePlayer()->UseCardCount, used + 2);
    // The list counts from zero: at(0) is the masked step that the tap has to complete, at(1) the
    // one that must then be running.
    const auto& steps = manager->CurrentGuide()->StepList;
    EXPECT_TRUE(steps.at(0)->IsCompleted());
    EXPECT_TRUE(steps.at(1)->IsRunning()) << "the second tower step did not start";
}

}  // namespace
}  // namespace DIDadezazev

namespace DIDadezazev {
namespace {

// The step opens a window that it does not own and ends when someone else closes it. The second
// half covers the opposite order, where the step goes first and the window closes after it.
TEST_F(GuideScreenTest, TheFirstNicknameStepEndsWhenTheNicknameWindowCloses) {
    Framework* framework = StartFramework();
    ASSERT_NE(framework, nullptr);
    Routine registering = framework->SubsystemContainer()->RegisterSubsystem<GuideManager>();
    for (int i = 0; i < 60 && !registering.Done(); ++i)
        Steps(1);
    GuideManager* manager = framework->SubsystemContainer()->Subsystem<GuideManager>();
    ASSERT_NE(manager, nullptr);
    framework->ShareDataManager()->Data<CommonShareData>()->SetPlayerData(
        std::make_shared<Common::PlayerData>());
    // Makes a new, started action on each call, so the second half begins with no state left from
    // the first.
    const auto run = [&] {
        auto made =
            std::make_unique<GuideExecuteAction>(step(9, GuideStepType::Execute, Trigger::EnterLevel, "",
                                                      Action::FirstChangeName, "", Trigger::ExecuteEnd, ""),
                                                 manager);
        made->StartExecute();
        return made;
    };
    auto action = run();
    auto* window = framework->UIManager()->FindWindow<WindowUI>("Common/Common_ChangeName");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(action->Window(), nullptr);  // not the step's to close
    Steps(30);
    _window.SaveScreenshot((tarvane_test_support::ProgramDir() / "guide_first_name.bmp").string());
    // Half a second has passed with the window open, so this shows that the step waits for the
    // closing and not for time.
    EXPECT_FALSE(action->IsExecuteFinished());
    window->Close();
    Steps(30);
    EXPECT_TRUE(action->IsExecuteFinished());
    // A window that closes after its step is gone reaches nothing.
    auto second = run();
    // Looked up again because the first window has been closed; its pointer is not used after
    // that.
    auto* again = framework->UIManager()->FindWindow<WindowUI>("Common/Common_ChangeName");
    ASSERT_NE(again, nullptr);
    // Destroys the action while its window is still open. No expectation follows: the point is
    // that the closing and the next 30 frames run through with the action already gone.
    second.reset();
    again->Close();
    Steps(30);
}

}  // namespace
}  // namespace DIDadezazev
