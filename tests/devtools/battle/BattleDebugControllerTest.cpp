/*
 * Drives the battle's debug strip through real taps in a running battle, then checks the driver,
 * the battle context and the strip's own widgets. One fixture registers a bare factory for the
 * strip, the other the full DevtoolsManager; both do so before StartBattle, and the strip is then
 * found through the battle's main window. The content starts hidden, so a test taps ShowButton
 * before it uses anything inside. The later tests compare screen boxes and pointer hits to show
 * where the strip and the battle's developer entry lie relative to other windows.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "battle_client/windows/BattleDebugWindows.h"
#include "battle_client/windows/BattleMainPVECenterUI.h"
#include "battle_client/windows/BattlePVPWindows.h"
#include "battle_client/windows/TarvaneBattleMainSettle.h"
#include "devtools/DevtoolsManager.h"
#include "devtools/battle/TarvaneBattleDebugControllerUI.h"
#include "devtools/panel/TarvaneDebugEntry.h"
#include "platform/engine/canvas/Graphic.h"
#include "platform/engine/canvas/Selectable.h"
#include "platform/engine/canvas/Text.h"
#include "platform/engine/canvas/Toggle.h"
#include "tests/battle_client/windows/support/WindowsGame.h"
#include "tests/support/PointerDriver.h"

namespace tarvane_windows_test {
namespace {

// The toggle tests depend on the kind of level: the same taps on the AI and wave toggles take
// effect in the second and are ignored in the first.
constexpr std::int32_t kPvpLevel = 1;
constexpr std::int32_t kPveLevel = 2;

// Null stands both for a path that does not exist and for a node without a Button.
platform::engine::Button* button(TarvaneBattleDebugControllerUI& ui, const std::string& path) {
    auto* node = ui.transform().Find(path);
    return node ? node->gameObject().GetComponent<platform::engine::Button>() : nullptr;
}
platform::engine::Toggle* toggle(TarvaneBattleDebugControllerUI& ui, const std::string& name) {
    auto* node = ui.transform().Find("Content/ToggleGroup/" + name);
    return node ? node->gameObject().GetComponent<platform::engine::Toggle>() : nullptr;
}
// A missing node reads as an empty text, which matches none of the expected labels.
std::string speed_text(TarvaneBattleDebugControllerUI& ui) {
    auto* node = ui.transform().Find("Content/BattleSpeed/SpeedText");
    return node ? node->gameObject().GetComponent<platform::engine::Text>()->GetText() : "";
}

// The developer tools' strip alone, without their entries on the windows.
class StripFactory : public Subsystem, public IBattleDebugControllerFactory {
public:
    // The strip is created on the content node that the caller passes in, so its place in the
    // hierarchy is the caller's choice.
    IBattleDebugControllerUI* CreateDebugController(UIManager* ui,
                                                    platform::engine::Transform& content) override {
        return ui->CreateUI<TarvaneBattleDebugControllerUI>(TarvaneBattleDebugControllerUI::TemplatePath,
                                                            &content);
    }
};

class BattleDebugControllerTest : public WindowsGame {
protected:
    void SetUp() override {
        WindowsGame::SetUp();
        // Register starts the framework when none is running, so the factory is in place before
        // StartBattle loads the scene.
        Register<StripFactory>();
    }
    // Call this after StartBattle, since the lookup goes through the battle's main window.
    TarvaneBattleDebugControllerUI& controller() {
        auto* main = Window<TarvaneBattleMainUI>();
        EXPECT_NE(main, nullptr);
        auto* strip =
            main ? dynamic_cast<TarvaneBattleDebugControllerUI*>(main->DebugControllerUI()) : nullptr;
        EXPECT_NE(strip, nullptr);
        return *strip;
    }
    // A failed ASSERT leaves only this helper; the test that called it carries on with its next
    // line.
    void click(TarvaneBattleDebugControllerUI& ui, const std::string& path) {
        ASSERT_TRUE(Tap(button(ui, path))) << path;
    }
};

TEST_F(BattleDebugControllerTest, TheSpeedIndexStaysInItsRangeAndDrivesTheBattleSpeed) {
    StartBattle(kPveLevel);
    auto& strip = controller();
    // Index 3 is the x1 entry, which matches the driver's normal speed at the start.
    EXPECT_EQ(strip.BattleSpeedIndex(), 3);
    EXPECT_EQ(speed_text(strip), "x1");
    EXPECT_FLOAT_EQ(Driver()->BattleSpeed, 1.0f);

    const std::vector<std::string> labels = {"x0.1", "x0.25", "x0.5", "x1", "x2", "x4", "x8", "x16", "x32"};
    click(strip, "ShowButton");
    // Min jumps from index 3 straight to 0, so the loop below begins at the first label.
    click(strip, "Content/BattleSpeed/MinButton");
    // Each pass checks before it clicks. Eight clicks climb from index 0 to 8, and the ninth meets
    // the top of the range, which is why the index is still 8 afterwards. The labels must keep the
    // order of BattleSpeedList.
    for (std::size_t i = 0; i < labels.size(); ++i) {
        EXPECT_EQ(strip.BattleSpeedIndex(), static_cast<std::int32_t>(i));
        EXPECT_EQ(speed_text(strip), labels[i]);
        EXPECT_FLOAT_EQ(Driver()->BattleSpeed, TarvaneBattleDebugControllerUI::BattleSpeedList[i]);
        click(strip, "Content/BattleSpeed/AddButton");
    }
    EXPECT_EQ(strip.BattleSpeedIndex(), 8) << "Add at the top does nothing";
    EXPECT_FALSE(button(strip, "Content/BattleSpeed/AddButton")->Interactable());
    EXPECT_FALSE(button(strip, "Content/BattleSpeed/MaxButton")->Interactable());
    EXPECT_TRUE(button(strip, "Content/BattleSpeed/SubButton")->Interactable());
    // The same check at the lower end: from index 0 a further Sub must not go to -1.
    click(strip, "Content/BattleSpeed/MinButton");
    click(strip, "Content/BattleSpeed/SubButton");
    EXPECT_EQ(strip.BattleSpeedIndex(), 0);
    EXPECT_FALSE(button(strip, "Content/BattleSpeed/SubButton")->Interactable());
    EXPECT_FALSE(button(strip, "Content/BattleSpeed/MinButton")->Interactable());
    // Max goes from index 0 to the last entry in one step.
    click(strip, "Content/BattleSpeed/MaxButton");
    EXPECT_EQ(speed_text(strip), "x32");
}

TEST_F(BattleDebugControllerTest, ThePlayToggleStopsLogicFramesAndTheAIToggleAddsARobotInPve) {
    StartBattle(kPveLevel);
    auto& strip = controller();
    auto* play = toggle(strip, "PlayToggle");
    ASSERT_NE(play, nullptr);
    EXPECT_TRUE(play->IsOn()) << "set from the driver by Init";
    click(strip, "ShowButton");
    ASSERT_TRUE(Tap(play));
    EXPECT_FALSE(Driver()->IsPlaying);
    EXPECT_EQ(strip.transform()
                  .Find("Content/ToggleGroup/PlayToggle/Text")
                  ->gameObject()
                  .GetComponent<platform::engine::Text>()
                  ->GetText(),
              "Pausing");
    // The count is taken after the pause. The 30 frames of 16 ms that follow would give a running
    // battle about half a second to advance it.
    const std::int32_t frames = Context().GameRecord->FrameCount;
    Frames(30);
    EXPECT_EQ(Context().GameRecord->FrameCount, frames);

    // The battle is still paused here, so these toggles must act at once, without waiting for a
    // logic frame. The robot joins camp 2, opposite the local player in camp 1.
    ASSERT_TRUE(Tap(toggle(strip, "AIToggle")));
    EXPECT_TRUE(Driver()->HasAI(Common::BattleCamp_Camp_2));
    ASSERT_TRUE(Tap(toggle(strip, "PausePVEWaveToggle")));
    EXPECT_TRUE(Context().PausePVEWave);
    ASSERT_TRUE(Tap(toggle(strip, "DebugCollisionToggle")));
    EXPECT_TRUE(Driver()->IsDebugCollision);
}

TEST_F(BattleDebugControllerTest, TheAIAndWavePauseTogglesChangeNothingInPvp) {
    StartBattle(kPvpLevel);
    auto& strip = controller();
    // The starting state is read rather than assumed, so the test holds whether or not this level
    // begins with a robot.
    const bool had_ai = Driver()->HasAI(Common::BattleCamp_Camp_2);
    auto* ai = toggle(strip, "AIToggle");
    // The ready banner covers the board until it leaves.
    for (int i = 0; i < 200 && Window<BattleMainReadyUI>() != nullptr; ++i)
        Frame(0.05f);
    // The wait above ends after 200 frames of 0.05 s, ten seconds at most, so a banner that never
    // leaves cannot hang the test.
    click(strip, "ShowButton");
    ASSERT_TRUE(Tap(ai));
    EXPECT_EQ(Driver()->HasAI(Common::BattleCamp_Camp_2), had_ai);
    // The toggle starts in line with the driver and flips on the tap even though the driver
    // ignores it, so the two now differ.
    EXPECT_EQ(ai->IsOn(), !had_ai) << "the toggle keeps the position the user gave it";
    ASSERT_TRUE(Tap(toggle(strip, "PlayerAIToggle")));
    EXPECT_FALSE(Driver()->HasAI(Common::BattleCamp_Camp_1));
    ASSERT_TRUE(Tap(toggle(strip, "PausePVEWaveToggle")));
    EXPECT_FALSE(Context().PausePVEWave);
}

TEST_F(BattleDebugControllerTest, HideAndShowSwapTheContentAndTheirButtons) {
    StartBattle(kPveLevel);
    auto& strip = controller();
    click(strip, "ShowButton");
    // IsActiveSelf reads each node's own flag, so the result does not depend on whether its
    // parents are active.
    EXPECT_TRUE(strip.transform().Find("Content")->gameObject().IsActiveSelf());
    EXPECT_TRUE(strip.transform().Find("HideButton")->gameObject().IsActiveSelf());
    EXPECT_FALSE(strip.transform().Find("ShowButton")->gameObject().IsActiveSelf());
    click(strip, "HideButton");
    EXPECT_FALSE(strip.transform().Find("Content")->gameObject().IsActiveSelf());
    EXPECT_TRUE(strip.transform().Find("ShowButton")->gameObject().IsActiveSelf());
}

TEST(BattleDebugControllerLabel, FactorsReadInTheirShortestForm) {
    // The float nearest to 0.1 is not exactly 0.1; the label must not show the extra digits, nor
    // trailing zeros for 32.
    EXPECT_EQ(TarvaneBattleDebugControllerUI::SpeedLabel(0.1f), "x0.1");
    EXPECT_EQ(TarvaneBattleDebugControllerUI::SpeedLabel(0.25f), "x0.25");
    EXPECT_EQ(TarvaneBattleDebugControllerUI::SpeedLabel(32.0f), "x32");
}

// The strip's Show and Hide buttons stay clear of the result windows that open over the battle.
TEST_F(BattleDebugControllerTest, ItsButtonsLieOutsideTheResultWindows) {
    StartBattle(kPveLevel);
    auto& strip = controller();
    // This pointer only measures positions and never taps, so it is given no way to run frames.
    tarvane_test_support::PointerDriver pointer(framework->gameObject().world());
    // The result is low x, low y, high x, high y in screen coordinates, taken from two opposite
    // corners of the node. If a corner cannot be placed the failure is recorded and zeros fill its
    // slots.
    const auto box_of = [&](const platform::engine::Transform& node) {
        const auto low = pointer.ScreenOf(node, 0.0f, 0.0f);
        const auto high = pointer.ScreenOf(node, 1.0f, 1.0f);
        EXPECT_TRUE(low && high) << node.gameObject().Name();
        return std::array<float, 4>{low ? low->x : 0.0f, low ? low->y : 0.0f, high ? high->x : 0.0f,
                                    high ? high->y : 0.0f};
    };
    // The comparisons are strict, so boxes that merely share an edge do not overlap: for x ranges
    // 0 to 10 and 10 to 20, 10 < 10 is false.
    const auto overlaps = [](const std::array<float, 4>& a, const std::array<float, 4>& b) {
        return a[0] < b[2] && b[0] < a[2] && a[1] < b[3] && b[1] < a[3];
    };
    for (const char* path :
         {TarvaneBattleMainSettlePVE::WindowPath, TarvaneBattleMainSettlePVP::WindowPath}) {
        SCOPED_TRACE(path);
        // The string comparison looks at the characters, not the pointers. The cast gives both
        // branches of the conditional the common type WindowUI*.
        WindowUI* window = path == std::string(TarvaneBattleMainSettlePVE::WindowPath)
                               ? static_cast<WindowUI*>(UI().OpenWindow<TarvaneBattleMainSettlePVE>(path))
                               : UI().OpenWindow<TarvaneBattleMainSettlePVP>(path);
        ASSERT_NE(window, nullptr);
        // About half a second for the opening to finish, so the panels are measured at rest.
        Frames(30);
        // Every panel the window draws, its screen-wide dimming aside.
        std::vector<std::array<float, 4>> panels;
        // The walk calls itself by name, which needs the declared std::function type; a lambda
        // held in an auto variable could not refer to itself.
        const std::function<void(const platform::engine::Transform&)> walk =
            [&](const platform::engine::Transform& node) {
                // An inactive node hides its whole subtree, so its children are skipped too.
                if (!node.gameObject().IsActiveInHierarchy()) return;
                if (node.gameObject().GetComponent<platform::engine::Image>() != nullptr) {
                    const auto box = box_of(node);
                    // An image within one pixel of the screen's width counts as dimming: on a
                    // screen 1080 wide, anything from 1079 up is left out. Its children are still
                    // walked.
                    if (box[2] - box[0] < static_cast<float>(platform::engine::Screen::Width()) - 1.0f)
                        panels.push_back(box);
                }
                for (const platform::engine::Transform* child : node.Children())
                    walk(*child);
            };
        walk(window->transform());
        // Without this check an empty list would let the overlap loop below pass without comparing
        // anything.
        ASSERT_FALSE(panels.empty());
        // Both buttons are measured although they take turns being shown, since either may be up
        // when a result window opens.
        for (const char* button_path : {"ShowButton", "HideButton"}) {
            const auto button_box = box_of(*strip.transform().Find(button_path));
            for (const auto& panel : panels)
                EXPECT_FALSE(overlaps(button_box, panel))
                    << button_path << " over " << ::testing::PrintToString(panel);
        }
        // The first window must be gone before the second opens, so that each is measured alone.
        window->Close();
        Frames(30);
    }
}

// The strip as the developer tools place it: above the battle's own windows, below whatever the
// player opens over the battle.
class DevtoolsStripTest : public WindowsGame {
protected:
    void SetUp() override {
        WindowsGame::SetUp();
        // The full developer tools take the place of the bare factory here, so the strip sits
        // where they put it.
        Register<DevtoolsManager>();
    }
    TarvaneBattleDebugControllerUI& strip() {
        auto* main = Window<TarvaneBattleMainUI>();
        auto* found =
            main ? dynamic_cast<TarvaneBattleDebugControllerUI*>(main->DebugControllerUI()) : nullptr;
        EXPECT_NE(found, nullptr);
        return *found;
    }
    // The frame callback lets the driver advance the game while it performs a tap.
    tarvane_test_support::PointerDriver pointer() {
        return tarvane_test_support::PointerDriver(world, [this] { Frame(); });
    }
    // A missing path records a failure and falls back to the window's root, so the caller still
    // gets a valid reference.
    const platform::engine::Transform& node(BaseUI& ui, const char* path) {
        const platform::engine::Transform* found = ui.transform().Find(path);
        EXPECT_NE(found, nullptr) << path;
        return found ? *found : ui.transform();
    }
};

TEST_F(DevtoolsStripTest, TheStripStaysBelowThePauseTheDeveloperWindowsAndTheResults) {
    StartBattle(kPveLevel);
    auto& controls = strip();
    ASSERT_TRUE(Tap(button(controls, "ShowButton")));
    Frames(2);
    // One button inside the strip serves as the probe for the whole test: it must be reachable
    // whenever nothing is open above the strip, and blocked whenever something is.
    const auto& min_button = node(controls, "Content/BattleSpeed/MinButton");
    EXPECT_TRUE(pointer().Reaches(min_button)) << "over the battle's own windows";

    auto* centre = Window<BattleMainPVECenterUI>();
    ASSERT_NE(centre, nullptr);
    ASSERT_TRUE(Tap(centre->PauseButton()));
    Frames(2);
    // Confirms that the pause is really up, so the blocked probe below can be put down to it.
    ASSERT_TRUE(centre->PauseMask()->IsActiveInHierarchy());
    EXPECT_FALSE(pointer().Reaches(min_button)) << "the pause lies over the strip";
    ASSERT_TRUE(Tap(centre->ResumeButton()));
    Frames(2);
    EXPECT_TRUE(pointer().Reaches(min_button));

    auto* statistics = UI().OpenWindow<BattleMainUnitStatisticsUI>(BattleMainUnitStatisticsUI::WindowPath);
    ASSERT_NE(statistics, nullptr);
    statistics->Init(Context().Battle);
    // The check has to wait for the opening to end, since a window still on its way in may not
    // cover the button yet.
    ASSERT_TRUE(SettleWindows());
    Frames(2);
    EXPECT_FALSE(pointer().Reaches(min_button)) << "the statistics window lies over the strip";
    ASSERT_TRUE(pointer().Tap(node(*statistics, "Content/CloseButton")));
    ASSERT_TRUE(SettleWindows());
    Frames(2);
    // The window must really be gone; only then does the reachable probe show that the strip is
    // usable again.
    EXPECT_EQ(Window<BattleMainUnitStatisticsUI>(BattleMainUnitStatisticsUI::WindowPath), nullptr);
    EXPECT_TRUE(pointer().Reaches(min_button));

    auto* settle = UI().OpenWindow<TarvaneBattleMainSettlePVE>(TarvaneBattleMainSettlePVE::WindowPath);
    ASSERT_NE(settle, nullptr);
    ASSERT_TRUE(SettleWindows());
    Frames(2);
    EXPECT_FALSE(pointer().Reaches(min_button)) << "the result window lies over the strip";
    // The strip is still expanded, so HideButton is the one on show, and it too must be covered.
    EXPECT_FALSE(pointer().Reaches(node(controls, "HideButton")));
}

// The battle's entry stands clear of the card panel and of the strip's buttons, and takes a tap.
TEST_F(DevtoolsStripTest, TheBattleEntryLeavesTheCardPanelAndTheStripClear) {
    StartBattle(kPveLevel);
    Frames(3);
    auto* main = Window<TarvaneBattleMainUI>();
    ASSERT_NE(main, nullptr);
    // The manager keeps an entry per window; this is the one that belongs to the battle's main
    // window.
    auto* entry = framework->SubsystemContainer()->Subsystem<DevtoolsManager>()->EntryFor(*main);
    ASSERT_NE(entry, nullptr);
    tarvane_test_support::PointerDriver driver = pointer();
    // Same layout as in the result window test: low x, low y, high x, high y.
    const auto box_of = [&](const platform::engine::Transform& at) {
        const auto low = driver.ScreenOf(at, 0.0f, 0.0f);
        const auto high = driver.ScreenOf(at, 1.0f, 1.0f);
        EXPECT_TRUE(low && high) << at.gameObject().Name();
        return std::array<float, 4>{low ? low->x : 0.0f, low ? low->y : 0.0f, high ? high->x : 0.0f,
                                    high ? high->y : 0.0f};
    };
    const auto overlaps = [](const std::array<float, 4>& a, const std::array<float, 4>& b) {
        return a[0] < b[2] && b[0] < a[2] && a[1] < b[3] && b[1] < a[3];
    };
    // The entry's Button is measured, the part that takes the tap, rather than the entry's root.
    const auto entry_box = box_of(node(*entry, "Button"));
    EXPECT_FALSE(overlaps(entry_box, box_of(node(*main, "Content/PlayerControlPanel"))));
    for (const char* button : {"ShowButton", "HideButton"})
        EXPECT_FALSE(overlaps(entry_box, box_of(node(strip(), button)))) << button;
    // Clear boxes alone do not prove this, since some other widget could still lie on top and take
    // the tap.
    EXPECT_TRUE(driver.Reaches(node(*entry, "Button")));
}

}  // namespace
}  // namespace tarvane_windows_test
