/*
 * Plays guide steps inside a simulated game and checks the pointers, masks, windows and flags they
 * bring about. A package with the needed templates is written before the first test and removed
 * after the last. The fixture starts a game for each test and registers the guide manager in it.
 * Tests either build a whole guide and feed it trigger events, or run one action alone through
 * run(). Clicks are passed to the manager as analytics records, so a test that waits for one must
 * advance time through the fixture's frames(), which hands the records over.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/context/BattleContext.h"
#include "battle_client/display/FrameworkDisplayServices.h"
#include "battle_client/view/IBattleDisplayServices.h"
#include "framework/sharedata/BattleShareData.h"
#include "framework/sharedata/CommonShareData.h"
#include "framework/sharedata/ShareDataManager.h"
#include "framework/subsystem/SubsystemContainer.h"
#include "lobby/guide/GuideDirectMaskUI.h"
#include "lobby/guide/GuideDirectUI.h"
#include "lobby/guide/GuideExecuteAction.h"
#include "lobby/guide/GuideManager.h"
#include "platform/engine/canvas/Graphic.h"
#include "platform/engine/canvas/RectTransform.h"
#include "platform/engine/canvas/Text.h"
#include "platform/engine/input/EventSystem.h"
#include "platform/engine/scene/Camera.h"
#include "tests/support/GameWorld.h"
#include "tests/support/LogCapture.h"

namespace DIDadezazev {
namespace {

using platform::engine::RectTransform;
using platform::engine::Vector3;
using tarvane_test_support::GameWorld;
using Trigger = GuideTriggerType;
using Action = GuideExecuteActionType;

// This path answers to the guidetarget entry that write_package puts under Prefab/Tarvane/UI/Test,
// so the two must change together.
constexpr const char* kTargetWindow = "Test/GuideTarget";
// Button stands at (100, 200) and Other at (-200, -300). That is 300 and 500 units apart, more
// than their 200 by 100 size, so a click on one can't land on the other. Expectations below rest
// on these numbers.
constexpr const char* kTargetTemplate = R"({
  "Name": "GuideTarget", "Rect": {"AnchorMin": [0, 0], "AnchorMax": [1, 1], "SizeDelta": [0, 0]},
  "Children": [{"Name": "Content", "Rect": {"SizeDelta": [800, 800]}, "Children": [
    {"Name": "Button", "Rect": {"SizeDelta": [200, 100], "AnchoredPosition": [100, 200]},
     "Components": [{"Type": "Image"}, {"Type": "Button"}]},
    {"Name": "Other", "Rect": {"SizeDelta": [200, 100], "AnchoredPosition": [-200, -300]},
     "Components": [{"Type": "Image"}, {"Type": "Button"}]}]}]
})";

// The game package plus the tutorial's templates and a window to point at.
void write_package() {
    using namespace tarvane_test_support;
    PackagedFolders::Install();
    PackagedFolders::Empty();
    platform::engine::Prefs::SetFolder(PackagedFolders::Root() / "prefs");
    const std::string common = "assets/Prefab/Tarvane/UI/Common/";
    const std::string guide = "assets/Prefab/Tarvane/UI/Guide/";
    WritePackage(
        "1",
        {
            {"Prefab/Tarvane/UI/Common",
             {{"commonmessage", "json", ReadSourceFile(common + "CommonMessage.json")},
              {"commonwindow", "json", ReadSourceFile(common + "CommonWindow.json")},
              {"commonwaitingblock", "json", ReadSourceFile(common + "CommonWaitingBlock.json")}},
             {}},
            {"Prefab/Tarvane/UI/Guide",
             {{"guide_finger", "json", ReadSourceFile(guide + "Guide_Finger.json")},
              {"guide_fingermerge", "json", ReadSourceFile(guide + "Guide_FingerMerge.json")},
              {"guide_maskfinger", "json", ReadSourceFile(guide + "Guide_MaskFinger.json")}},
             {}},
            {"Prefab/Tarvane/UI/Test",
             {{"guidetarget", "json", kTargetTemplate}, {"plain", "json", kPlainWindowTemplate}},
             {}},
            {"Prefab/Tarvane/Scene",
             {{"tarvaneemptyscene", "json",
               ReadSourceFile("assets/Prefab/Tarvane/Scene/TarvaneEmptyScene.json")}},
             {}},
            {"Audio/Sound",
             {{"common_buttonclick", "wav", ReadSourceFile("assets/Audio/Sound/Common_ButtonClick.wav")}},
             {}},
        });
}

class GuidePackageEnvironment : public ::testing::Environment {
public:
    void SetUp() override { write_package(); }
    void TearDown() override { std::filesystem::remove_all(tarvane_test_support::PackagedFolders::Root()); }
};
// Registered while the program's static objects are set up, so before the tests run. GoogleTest
// takes ownership of the environment and deletes it, so it must not be freed here.
[[maybe_unused]] ::testing::Environment* const guide_package =
    ::testing::AddGlobalTestEnvironment(new GuidePackageEnvironment);

// The window the steps point at: counts the clicks of its two buttons.
class GuideTargetWindow : public WindowUI {
public:
    int button_clicks = 0;
    int other_clicks = 0;

protected:
    void on_create() override {
        Property().UseCommonAnimation = false;
        register_button("Content/Button", [this] { ++button_clicks; });
        register_button("Content/Other", [this] { ++other_clicks; });
    }
};

struct StepRow {
    std::int32_t ID;
    GuideStepType Type;
    Trigger Began;
    std::string BeganParam;
    Action DoAction;
    std::string ActionParam;
    Trigger End;
    std::string EndParam;
};

// The config stores its enums as plain integers, hence the casts. The calls in these tests leave
// guide_id at 1, so their steps join one guide, whose status is looked up under key 1.
std::shared_ptr<const TarvaneGuideStepConfig> record(const StepRow& row, std::int32_t guide_id = 1) {
    auto config = std::make_shared<TarvaneGuideStepConfig>();
    config->ID = row.ID;
    config->GuideID = guide_id;
    config->StepType = static_cast<std::int32_t>(row.Type);
    config->BeganTriggerType = static_cast<std::int32_t>(row.Began);
    config->BeganTriggerParam = row.BeganParam;
    config->ExecuteActionType = static_cast<std::int32_t>(row.DoAction);
    config->ExecuteActionParam = row.ActionParam;
    config->EndTriggerType = static_cast<std::int32_t>(row.End);
    config->EndTriggerParam = row.EndParam;
    return config;
}

bool logged(const tarvane_test_support::LogCapture& log, const std::string& part) {
    for (const std::string& text : log.Texts())
        if (text.find(part) != std::string::npos) return true;
    return false;
}

class GuideActionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        game.Start();
        hub = &game.RegisterBIHub();
        game.RunUntil(game.framework->SubsystemContainer()->RegisterSubsystem<GuideManager>());
        manager = game.framework->SubsystemContainer()->Subsystem<GuideManager>();
        common()->SetPlayerData(std::make_shared<Common::PlayerData>());
    }
    std::shared_ptr<CommonShareData> common() {
        return game.framework->ShareDataManager()->Data<CommonShareData>();
    }
    // Uses game.Frames and not the fixture's frames(), so analytics records made while the window
    // opens aren't handed on here. They go out with the first frames() call that follows.
    GuideTargetWindow* open_target() {
        GuideTargetWindow* window = game.UI().OpenWindow<GuideTargetWindow>(kTargetWindow);
        game.Frames(3);
        return window;
    }
    // Gives null when the window isn't open or the path leads to no RectTransform. The callers
    // dereference the result at once, so the target window must be open by then.
    RectTransform* element(const char* path) {
        WindowUI* window = game.UI().FindWindow<WindowUI>(kTargetWindow);
        return window ? dynamic_cast<RectTransform*>(window->transform().Find(path)) : nullptr;
    }
    // Frames, handing the analytics records to the tutorial as the start-up wiring does.
    void frames(int count, float seconds = 0.016f) {
        // Records go over before each frame, so the frame that follows can act on them. One made
        // by a click between two calls reaches the manager before the next call's first frame,
        // while one made during the last frame waits for another call.
        for (int i = 0; i < count; ++i) {
            for (; forwarded < hub->Records.size(); ++forwarded)
                manager->OnAddBI(hub->Records[forwarded]);
            game.Frame(seconds);
        }
    }
    // Presses and releases at the element's place on the screen, without naming the button.
    // Whatever lies on top at that point takes the press, which is how a mask can be shown to
    // block it.
    void click(const RectTransform& rect) {
        const Vector3 screen = game.context.UICamera->WorldToScreenPoint(rect.Position());
        auto& events = platform::engine::EventSystem::Of(game.world);
        events.PointerDown(0, {screen.x, screen.y});
        events.PointerUp(0, {screen.x, screen.y});
    }
    GuideDirectUI* finger() const {
        return game.LayerRoot(UILayer::Block).gameObject().GetComponentInChildren<GuideDirectUI>();
    }
    // Runs one action with no guide around it. The step's ID 99 and its triggers are fillers, as
    // no guide is built from them. The caller owns the result and calls Cleanup itself where the
    // action leaves a window or pointer behind.
    std::unique_ptr<GuideExecuteAction> run(Action action, const std::string& param) {
        auto step =
            std::make_unique<GuideExecuteAction>(record({99, GuideStepType::Execute, Trigger::EnterLevel, "",
                                                         action, param, Trigger::ExecuteEnd, ""}),
                                                 manager);
        step->StartExecute();
        return step;
    }

    GameWorld game;
    // hub and manager are borrowed from the running game, so the fixture never frees them, and
    // they must not be used once game is gone.
    tarvane_test_support::RecordingBIHub* hub = nullptr;
    GuideManager* manager = nullptr;
    // Index of the first record not yet handed to the manager. It only grows, so each record goes
    // over once.
    std::size_t forwarded = 0;
};

// Step 1 waits for a click on a control named as window/parent/control, and step 2 starts from the
// end of step 1. The test follows that chain from the EnterLevel event to the guide's saved
// status.
TEST_F(GuideActionsTest, TheMaskLetsOnlyTheHighlightedButtonBeTouchedAndItsClickEndsTheStep) {
    GuideTargetWindow* target = open_target();
    ASSERT_NE(target, nullptr);
    manager->BuildGuides({
        record({1, GuideStepType::Began, Trigger::EnterLevel, "3", Action::ButtonMask,
                "Test/GuideTarget#Content/Button#Tap the button", Trigger::ButtonClicked,
                "GuideTarget/Content/Button"}),
        record({2, GuideStepType::End, Trigger::GuideStepEnd, "1", Action::Direct,
                "Test/GuideTarget#Content/Other", Trigger::LifeDurationUseUp, "500"}),
    });
    manager->AddTriggerEvent(GuideEvent(Trigger::EnterLevel, "3"));
    frames(3);
    auto* mask = game.UI().FindWindow<GuideDirectMaskUI>(GuideDirectMaskUI::PrefabPath);
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->Layer(), UILayer::Block);
    ASSERT_NE(mask->MaskCircle(), nullptr);
    const Vector3 hole = mask->MaskCircle()->Position();
    const Vector3 button = element("Content/Button")->Position();
    EXPECT_NEAR(hole.x, button.x, 1e-3f);
    EXPECT_NEAR(hole.y, button.y, 1e-3f);
    EXPECT_FLOAT_EQ(mask->MaskCircle()->SizeDelta().x, 200.0f);
    ASSERT_NE(mask->InfoText(), nullptr);
    EXPECT_EQ(mask->InfoText()->GetText(), "Tap the button");
    EXPECT_TRUE(mask->InfoRect()->gameObject().IsActiveInHierarchy());

    // The wrong button is clicked first, while the mask is still up: the click on Button ends the
    // step and with it the blocking.
    click(*element("Content/Other"));
    EXPECT_EQ(target->other_clicks, 0);
    click(*element("Content/Button"));
    EXPECT_EQ(target->button_clicks, 1);
    frames(3);
    EXPECT_EQ(game.UI().FindWindow<GuideDirectMaskUI>(GuideDirectMaskUI::PrefabPath), nullptr);
    ASSERT_NE(finger(), nullptr);
    const Vector3 pointed = finger()->transform().Position();
    EXPECT_NEAR(pointed.x, element("Content/Other")->Position().x, 1e-3f);
    EXPECT_NEAR(pointed.y, element("Content/Other")->Position().y, 1e-3f);
    // Forty frames of 0.016 seconds make 0.64 seconds, longer than step 2's duration of 500, which
    // is counted in milliseconds.
    frames(40);
    EXPECT_EQ(finger(), nullptr);
    EXPECT_EQ(manager->CurrentGuide(), nullptr);
    const auto* status = common()->PlayerData()->GuideData->GuideDict.Find(1);
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(*status, Common::GuideStatus_Pass);
}

TEST_F(GuideActionsTest, ActionsFinishOrFailByTheirParameters) {
    open_target();
    struct Case {
        Action action;
        std::string param;
        bool finished;
        const char* error;  // a part of the logged error, or none
    };
    // The finished column is compared straight after StartExecute, with no frame in between. A
    // window or node that can't be found is logged but still counts as finished, as with
    // Test/Missing. A malformed parameter is logged and doesn't finish, as with Test/GuideTarget
    // alone, which lacks the element field. A null error means only that the log isn't looked at
    // for that row.
    const std::vector<Case> cases = {
        {Action::None, "", true, nullptr},
        {Action::Direct, "Test/GuideTarget", false, "Type = Direct, Param = Test/GuideTarget"},
        {Action::Direct, "Test/GuideTarget#Content/Button", true, nullptr},
        {Action::Direct, "Test/Missing#Content/Button", true, "Not Found Window: Test/Missing"},
        {Action::Direct, "Test/GuideTarget#Content/Nothing", true,
         "Window[Test/GuideTarget] Not Found Transform"},
        {Action::DirectUnit, "1#2", true, nullptr},
        {Action::DirectUnit, "1", false, "Type = DirectUnit"},
        {Action::OpenWindow, "Test/Plain#7", true, nullptr},
        {Action::OpenWindow, "Test/Plain#Block#x", false, "Type = OpenWindow"},
        {Action::OpenWindow, "Test/Plain#Blocky", false, "Parse UILayer Error: Blocky"},
        {Action::ControlGame, "5", false, nullptr},
        {Action::ControlGame, "Halt", false, "Type = ControlGame"},
        {Action::ControlGame, "ShowBuildHero", true, nullptr},
        {Action::GuideMerge, "All", false, nullptr},
        {Action::GuideMerge, "Both", false, "Type = GuideMerge"},
        {Action::ButtonMask, "Test/GuideTarget", false, "Type = ButtonMask"},
        {Action::EnsureEnergy, "50", false, nullptr},
        {Action::EnsureEnergy, "lots", false, "Type = EnsureEnergy"},
        {static_cast<Action>(9), "", false, nullptr},
        {static_cast<Action>(-1), "", false, nullptr},
    };
    for (const Case& c : cases) {
        // A capture for each row, so that an error logged by an earlier row can't satisfy this
        // one.
        tarvane_test_support::LogCapture log;
        auto action = run(c.action, c.param);
        EXPECT_EQ(action->IsExecuteFinished(), c.finished)
            << GuideExecuteActionTypeName(static_cast<int>(c.action)) << " " << c.param;
        if (c.error != nullptr) {
            EXPECT_TRUE(logged(log, c.error)) << c.error;
        }
        action->Cleanup();
        frames(2);
    }
}

// The mask's info box stands above its target, or under it (and under the hand) when the step
// asks for "Below", so that what lies above the target stays in view; neither covers the target.
TEST_F(GuideActionsTest, TheMaskInfoBoxStandsAboveOrBelowItsTargetAsTheStepAsks) {
    open_target();
    struct Case {
        std::string param;
        bool below;
    };
    // Three fields give the default place, which is above. The fourth field states it outright, so
    // Above must act just like a missing field.
    for (const Case& c : {Case{"Test/GuideTarget#Content/Button#Tap it", false},
                          Case{"Test/GuideTarget#Content/Button#Tap it#Below", true},
                          Case{"Test/GuideTarget#Content/Button#Tap it#Above", false}}) {
        SCOPED_TRACE(c.param);
        auto action = run(Action::ButtonMask, c.param);
        frames(2);
        auto* mask = game.UI().FindWindow<GuideDirectMaskUI>(GuideDirectMaskUI::PrefabPath);
        ASSERT_NE(mask, nullptr);
        ASSERT_TRUE(mask->InfoRect()->gameObject().IsActiveInHierarchy());
        // Corner 0 is the lower left and corner 2 the upper right, so box[2].y is the box's top
        // and target[0].y the target's bottom. The tolerance of 0.001 lets the two edges touch.
        const auto box = mask->InfoRect()->GetWorldCorners();
        const auto target = element("Content/Button")->GetWorldCorners();
        if (c.below) {
            EXPECT_LE(box[2].y, target[0].y + 1e-3f) << "the box is not under the target";
        } else {
            EXPECT_GE(box[0].y, target[2].y - 1e-3f) << "the box is not above the target";
        }
        action->Cleanup();
        frames(2);
    }
}

// A box whose target stands at the screen's side is moved inside it, clear of both edges: a box
// flush with the edge reads as cut off.
TEST_F(GuideActionsTest, AnInfoBoxByTheScreensEdgeStaysClearOfIt) {
    open_target();
    const std::string text = "A long hint, wider than the room between its target and the edge";
    for (const float x : {-330.0f, 330.0f}) {
        element("Content/Button")->SetAnchoredPosition({x, 200.0f});
        for (const Action kind : {Action::ButtonMask, Action::Direct}) {
            SCOPED_TRACE(testing::Message() << "target x " << x << ", action " << static_cast<int>(kind));
            auto action = run(kind, std::string("Test/GuideTarget#Content/Button#") + text);
            frames(2);
            RectTransform* box = nullptr;
            if (kind == Action::Direct) {
                box = finger() ? finger()->Info() : nullptr;
            } else if (auto* mask = game.UI().FindWindow<GuideDirectMaskUI>(GuideDirectMaskUI::PrefabPath)) {
                box = mask->InfoRect();
            }
            ASSERT_NE(box, nullptr);
            const RectTransform* root = nullptr;
            // Climbs to the top and keeps the last RectTransform met, so root is the outermost
            // one, whose corners stand for the screen's. Plain transforms on the way fail the cast
            // and are passed over.
            for (platform::engine::Transform* t = box->Parent(); t != nullptr; t = t->Parent())
                if (auto* rect = dynamic_cast<const RectTransform*>(t)) root = rect;
            ASSERT_NE(root, nullptr);
            const auto screen = root->GetWorldCorners();
            const auto corners = box->GetWorldCorners();
            // The box must keep one hundredth of the screen's width free on each side: with a root
            // 1000 wide running from -500 to 500, its corners must lie between -490 and 490.
            const float gap = (screen[2].x - screen[0].x) * 0.01f;
            EXPECT_GE(corners[0].x, screen[0].x + gap) << "the box runs to the left edge";
            EXPECT_LE(corners[2].x, screen[2].x - gap) << "the box runs to the right edge";
            action->Cleanup();
            frames(2);
        }
    }
}

TEST_F(GuideActionsTest, APointerAtAnElementSitsOnItAndItsCleanupRemovesIt) {
    open_target();
    auto action = run(Action::Direct, "Test/GuideTarget#Content/Button");
    ASSERT_NE(action->UI(), nullptr);
    const Vector3 pointed = action->UI()->transform().Position();
    EXPECT_NEAR(pointed.x, element("Content/Button")->Position().x, 1e-3f);
    EXPECT_NEAR(pointed.y, element("Content/Button")->Position().y, 1e-3f);
    action->Cleanup();
    frames(2);
    EXPECT_EQ(finger(), nullptr);
}

TEST_F(GuideActionsTest, AnOpenedWindowSitsOnItsLayerUntilCleanup) {
    auto action = run(Action::OpenWindow, "Test/Plain#Block");
    ASSERT_NE(action->Window(), nullptr);
    EXPECT_EQ(action->Window()->Layer(), UILayer::Block);
    EXPECT_NE(dynamic_cast<GuideWindow*>(action->Window()), nullptr);
    action->Cleanup();
    frames(30);
    EXPECT_EQ(game.UI().FindWindow<WindowUI>("Test/Plain"), nullptr);
}

TEST_F(GuideActionsTest, BattleControlSetsAndClearsThePauseFlag) {
    // The action finds the battle through the shared data, so the context is put there before the
    // action runs. Its four collaborators stay null, as just the flag is used.
    auto context = std::make_shared<Battle::BattleContext>(nullptr, nullptr, nullptr, nullptr);
    game.framework->ShareDataManager()->Data<BattleShareData>()->SetBattleContext(context);
    // The parameter may be the control's name or its number: PauseBattle sets the flag and 1
    // clears it. The action run() returns is a temporary, gone at the end of the statement, so the
    // flag must outlive the action that set it.
    EXPECT_TRUE(run(Action::ControlGame, "PauseBattle")->IsExecuteFinished());
    EXPECT_TRUE(context->PauseBattle);
    EXPECT_TRUE(run(Action::ControlGame, "1")->IsExecuteFinished());
    EXPECT_FALSE(context->PauseBattle);
}

// No button here has the path Nowhere/A/B, so steps 1 and 2 can't end by themselves. Level 9
// starts step 2 while step 1 still runs, which puts a window and a pointer up together.
TEST_F(GuideActionsTest, AForcedQuitClosesEveryWindowAndPointerOfTheGuide) {
    open_target();
    manager->BuildGuides({
        record({1, GuideStepType::Began, Trigger::EnterLevel, "3", Action::OpenWindow, "Test/Plain#Common",
                Trigger::ButtonClicked, "Nowhere/A/B"}),
        record({2, GuideStepType::Execute, Trigger::EnterLevel, "9", Action::Direct,
                "Test/GuideTarget#Content/Button", Trigger::ButtonClicked, "Nowhere/A/B"}),
        record({3, GuideStepType::End, Trigger::EnterLevel, "10", Action::None, "", Trigger::ExecuteEnd, ""}),
    });
    manager->AddTriggerEvent(GuideEvent(Trigger::EnterLevel, "3"));
    frames(2);
    manager->AddTriggerEvent(GuideEvent(Trigger::EnterLevel, "9"));
    frames(2);
    // Both must be up before the quit, or the null checks after it would pass without proving
    // anything.
    EXPECT_NE(game.UI().FindWindow<GuideWindow>("Test/Plain"), nullptr);
    EXPECT_NE(finger(), nullptr);
    manager->ForceQuitGuide();
    frames(30);
    EXPECT_EQ(game.UI().FindWindow<WindowUI>("Test/Plain"), nullptr);
    EXPECT_EQ(finger(), nullptr);
    EXPECT_EQ(manager->CurrentGuide(), nullptr);
}

}  // namespace
}  // namespace DIDadezazev

namespace DIDadezazev {
namespace {

TEST_F(GuideActionsTest, AGuideStillRunningWhenTheGameShutsDownLeavesQuietly) {
    open_target();
    manager->BuildGuides({
        record({1, GuideStepType::Began, Trigger::EnterLevel, "3", Action::ButtonMask,
                "Test/GuideTarget#Content/Button#Tap", Trigger::ButtonClicked, "Nowhere/A/B"}),
        record({2, GuideStepType::End, Trigger::EnterLevel, "3", Action::Direct,
                "Test/GuideTarget#Content/Other", Trigger::ButtonClicked, "Nowhere/A/B"}),
    });
    manager->AddTriggerEvent(GuideEvent(Trigger::EnterLevel, "3"));
    frames(3);
    // The fixture's own teardown is what is being tested, so the mask has to be open at this
    // point, and neither Cleanup nor ForceQuitGuide may be called first.
    EXPECT_NE(game.UI().FindWindow<GuideDirectMaskUI>(GuideDirectMaskUI::PrefabPath), nullptr);
    // The world is torn down with the mask open and the tutorial never cleaned up.
}

}  // namespace
}  // namespace DIDadezazev

namespace DIDadezazev {
namespace {

TEST_F(GuideActionsTest, TheBattleReachesTheTutorialOnItsFramework) {
    IBattleGuide* connected = FindService<IBattleGuide>(game.framework);
    ASSERT_EQ(connected, manager);

    // The battle display's triggers land in the tutorial's queue.
    MakeFrameworkDisplayServices(*game.framework)
        ->AddGuideTrigger(static_cast<std::int32_t>(Trigger::Merge), "All");
    // No frame has run since the trigger was added, so it is still waiting in the queue.
    EXPECT_EQ(manager->PendingEvents().size(), 1u);

    // The battle's card widgets hide their own finger while a merge hint is up.
    EXPECT_FALSE(connected->HasMergeGuide());
    auto hint = run(Action::GuideMerge, "Tower");
    EXPECT_TRUE(connected->HasMergeGuide());
    hint->Cleanup();
    frames(2);
    EXPECT_FALSE(connected->HasMergeGuide());
}

}  // namespace
}  // namespace DIDadezazev
