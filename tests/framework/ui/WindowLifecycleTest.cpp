/*
 * Takes windows through opening, closing, hiding and scene changes by stepping a simulated game
 * and checking state, scale and hook order between steps. OpenWindow and Close often only start a
 * change; the pop animation, delayed calls and destruction need frames to go on, so the number of
 * frames before a check is part of the test. The test windows log their lifecycle hooks in hooks,
 * which shows order as well as omissions. A raw window pointer dies with its window, so several
 * tests hold a Handle or copy data inside the close callback.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/ui/UIManager.h"
#include "framework/ui/WindowUI.h"
#include "platform/engine/scene/Renderer.h"
#include "tests/framework/ui/UITestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PointerDriver.h"

namespace DIDadezazev::ui_test {
namespace {

using platform::engine::GameObject;
using platform::engine::Handle;
using platform::engine::Transform;
using platform::engine::Vector3;
using tarvane_test_support::LogCapture;
using State = WindowUI::WindowState;

using WindowLifecycleTest = UITest;

TEST_F(WindowLifecycleTest, AWindowIsCreatedInactiveAndOpensThroughItsPopAnimation) {
    TestWindow* window = ui().OpenWindow<TestWindow>(kAnimated);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->gameObject().Name(), "Animated");
    EXPECT_EQ(window->transform().Parent(), &game.LayerRoot(UILayer::Common));
    EXPECT_EQ(window->Layer(), UILayer::Common);
    EXPECT_EQ(window->WindowPath(), kAnimated);
    EXPECT_EQ(window->State(), State::OpenAnimation);
    EXPECT_TRUE(window->gameObject().IsActiveSelf());
    Transform* content = window->transform().Find("Content");
    EXPECT_EQ(window->Property().CommonAnimationTransform.Get(), content);
    EXPECT_EQ(content->LocalScale(), (Vector3{0.0f, 0.0f, 0.0f}));
    // The open hook is missing on purpose: it is recorded when the animation ends, not when
    // OpenWindow returns.
    EXPECT_EQ(window->hooks, (std::vector<std::string>{"create"}));
    EXPECT_EQ(ui().FindWindow<TestWindow>(kAnimated), window);

    game.Frames(5);  // 0.08 s: growing towards 1.1
    EXPECT_GT(content->LocalScale().x, 0.3f);
    EXPECT_EQ(window->State(), State::OpenAnimation);
    game.Frames(20);
    EXPECT_EQ(window->State(), State::Opened);
    EXPECT_EQ(content->LocalScale(), (Vector3{1.0f, 1.0f, 1.0f}));
    EXPECT_NE(window->gameObject().GetComponent<platform::engine::GraphicRaycaster>(), nullptr);
    EXPECT_EQ(window->hooks, (std::vector<std::string>{"create", "open"}));
}

// Repeats the call in two states, three frames into the pop and after it. A restart would put the
// scale back to zero and later add a second "open" to hooks; the single registered window shows
// that no duplicate was made.
TEST_F(WindowLifecycleTest, OpeningAnOpeningOrOpenWindowOnlyReturnsIt) {
    TestWindow* window = ui().OpenWindow<TestWindow>(kAnimated);
    game.Frames(3);
    const Vector3 scale = window->transform().Find("Content")->LocalScale();
    EXPECT_EQ(ui().OpenWindow<TestWindow>(kAnimated), window);
    EXPECT_EQ(window->transform().Find("Content")->LocalScale(), scale);  // not restarted
    game.Frames(25);
    EXPECT_EQ(ui().OpenWindow<TestWindow>(kAnimated), window);
    EXPECT_EQ(window->State(), State::Opened);
    EXPECT_EQ(window->hooks, (std::vector<std::string>{"create", "open"}));
    EXPECT_EQ(ui().Windows().size(), 1u);
}

TEST_F(WindowLifecycleTest, ClosingPlaysTheCloseAnimationThenRemovesAndDestroysTheWindow) {
    TestWindow* window = open_settled(kAnimated);
    int closed_callbacks = 0;
    window->OnWindowClose.AddListener([&](WindowUI& closed) {
        EXPECT_EQ(&closed, window);
        ++closed_callbacks;
    });
    // The handle can still be asked after the destruction, when window itself may no longer be
    // dereferenced.
    const Handle<GameObject> object(&window->gameObject());
    window->Close();
    EXPECT_EQ(window->State(), State::CloseAnimation);
    game.Frames(3);
    EXPECT_EQ(ui().FindWindow<TestWindow>(kAnimated), window);  // still pulsing
    game.Frames(15);
    EXPECT_FALSE(object.IsAlive());
    EXPECT_EQ(ui().FindWindow<TestWindow>(kAnimated), nullptr);
    EXPECT_EQ(closed_callbacks, 1);

    // The next opening creates the window anew from its template.
    TestWindow* fresh = ui().OpenWindow<TestWindow>(kAnimated);
    ASSERT_NE(fresh, nullptr);
    // Hooks starting over prove a new object. Comparing fresh with window would not, as the
    // allocator may reuse the old address.
    EXPECT_EQ(fresh->hooks, (std::vector<std::string>{"create"}));
}

// An opened window plays a close animation, but one that is still opening goes straight to Closed
// and leaves the manager within the call. Its open hook is left out, since the opening never
// finished.
TEST_F(WindowLifecycleTest, ClosingDuringTheOpenAnimationClosesAtOnce) {
    TestWindow* window = ui().OpenWindow<TestWindow>(kAnimated);
    game.Frames(3);
    std::vector<std::string> hooks_at_close;
    // Copied while the window still exists, so that the later checks read the copy and not a
    // destroyed window.
    window->OnWindowClose.AddListener([&](WindowUI&) { hooks_at_close = window->hooks; });
    const Handle<GameObject> object(&window->gameObject());
    window->Close();
    EXPECT_EQ(window->State(), State::Closed);
    EXPECT_EQ(ui().FindWindow<TestWindow>(kAnimated), nullptr);
    EXPECT_EQ(hooks_at_close, (std::vector<std::string>{"create", "close"}));
    game.Frames(30);  // the open animation's end finds nothing to complete
    EXPECT_FALSE(object.IsAlive());
    EXPECT_EQ(hooks_at_close, (std::vector<std::string>{"create", "close"}));
}

TEST_F(WindowLifecycleTest, OpeningDuringTheCloseAnimationTakesTheWindowBack) {
    TestWindow* window = open_settled(kAnimated);
    window->Close();
    game.Frames(3);
    EXPECT_EQ(ui().OpenWindow<TestWindow>(kAnimated), window);
    EXPECT_EQ(window->State(), State::OpenAnimation);
    game.Frames(30);
    EXPECT_EQ(window->State(), State::Opened);
    EXPECT_EQ(ui().FindWindow<TestWindow>(kAnimated), window);
    // The second "open" comes from the reopening. There is no "close": the interrupted closing
    // neither ran its hook nor removed the window, although 30 more frames went by.
    EXPECT_EQ(window->hooks, (std::vector<std::string>{"create", "open", "open"}));
    EXPECT_EQ(window->transform().Find("Content")->LocalScale(), (Vector3{1.0f, 1.0f, 1.0f}));
}

TEST_F(WindowLifecycleTest, AWindowWithoutContentNodePopsAsAWhole) {
    TestWindow* window = ui().OpenWindow<TestWindow>(kPlain);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Property().CommonAnimationTransform.Get(), &window->transform());
    EXPECT_EQ(window->transform().LocalScale(), (Vector3{0.0f, 0.0f, 0.0f}));
    game.Frames(30);
    EXPECT_EQ(window->State(), State::Opened);
    EXPECT_EQ(window->transform().LocalScale(), (Vector3{1.0f, 1.0f, 1.0f}));
}

TEST_F(WindowLifecycleTest, AWindowOnAPlainNodeOpensAndClosesAlike) {
    // Its canvas makes the node a user-interface node with a transform of its own.
    TestWindow* window = open_settled("Test/Bare");
    ASSERT_NE(window, nullptr);
    EXPECT_NE(dynamic_cast<platform::engine::RectTransform*>(&window->transform()), nullptr);
    window->Close();
    game.Frames(30);
    EXPECT_EQ(ui().FindWindow<TestWindow>("Test/Bare"), nullptr);
}

TEST_F(WindowLifecycleTest, AWindowWithoutAnimationOpensInALaterMillisecondPassAndClosesAtOnce) {
    StillWindow* window = ui().OpenWindow<StillWindow>(kAnimated);
    ASSERT_NE(window, nullptr);
    // Having no transform to animate is what sets this window apart: it opens through a delayed
    // call and closes without a pulse.
    EXPECT_FALSE(window->Property().CommonAnimationTransform.IsAlive());
    EXPECT_EQ(window->State(), State::OpenAnimation);
    EXPECT_FALSE(window->gameObject().IsActiveSelf());
    game.Frame();  // the delayed call's first pass only counts down
    EXPECT_EQ(window->State(), State::OpenAnimation);
    game.Frame();
    EXPECT_EQ(window->State(), State::Opened);
    EXPECT_TRUE(window->gameObject().IsActiveSelf());
    EXPECT_EQ(window->hooks, (std::vector<std::string>{"create", "open"}));

    const Handle<GameObject> object(&window->gameObject());
    window->Close();
    // The state and the manager's list change within the call, but the object itself is destroyed
    // later, hence the frame before the handle is checked.
    EXPECT_EQ(window->State(), State::Closed);
    EXPECT_EQ(ui().FindWindow<StillWindow>(kAnimated), nullptr);
    game.Frame();
    EXPECT_FALSE(object.IsAlive());
}

TEST_F(WindowLifecycleTest, ClosingBeforeTheDelayedOpeningCancelsIt) {
    StillWindow* window = ui().OpenWindow<StillWindow>(kAnimated);
    EXPECT_EQ(ui().PendingDelayCalls().size(), 1u);
    std::vector<std::string> hooks;
    window->OnWindowClose.AddListener([&](WindowUI&) { hooks = window->hooks; });
    window->Close();
    EXPECT_EQ(window->State(), State::Closed);
    // The call has to leave the pending list within Close, or it would later act on a window
    // already gone. The three frames below are more than the two that the delayed opening needs.
    EXPECT_TRUE(ui().PendingDelayCalls().empty());
    game.Frames(3);
    EXPECT_EQ(hooks, (std::vector<std::string>{"create", "close"}));  // on_open never ran
    EXPECT_EQ(ui().FindWindow<StillWindow>(), nullptr);
}

TEST_F(WindowLifecycleTest, HideKeepsTheWindowRegisteredAndOpenWindowOpensItAgain) {
    TestWindow* window = open_settled(kAnimated);
    window->Hide();
    EXPECT_EQ(window->State(), State::Hided);
    EXPECT_FALSE(window->gameObject().IsActiveSelf());
    EXPECT_EQ(ui().FindWindow<TestWindow>(kAnimated), window);

    window->Show();  // marks it open but does not show it
    EXPECT_EQ(window->State(), State::Opened);
    EXPECT_FALSE(window->gameObject().IsActiveSelf());

    // OpenWindow merely returns a window that is Opened, and Show has just set that state on an
    // inactive object. Hiding it again gives the reopening something to do.
    window->Hide();
    EXPECT_EQ(ui().OpenWindow<TestWindow>(kAnimated), window);
    EXPECT_EQ(window->State(), State::OpenAnimation);
    EXPECT_TRUE(window->gameObject().IsActiveSelf());
    game.Frames(30);
    EXPECT_EQ(window->State(), State::Opened);
    // "create" appears once because the window was never rebuilt, and the last "open" is added
    // only when the reopening animation ends.
    EXPECT_EQ(window->hooks, (std::vector<std::string>{"create", "open", "hide", "show", "hide", "open"}));
}

// A window that marks a fresh presentation while its opening is still pending (as the card
// information windows do right after being opened).
TEST_F(WindowLifecycleTest, AWindowShownWhileOpeningStillOpensAndTakesTheTapsOnIt) {
    OtherWindow* below = open_settled<OtherWindow>(kPlain);
    int below_taps = 0;
    below->register_button("Button", [&] { ++below_taps; });
    tarvane_test_support::PointerDriver pointer(game.world);
    // A tap with nothing on top proves that the button can be hit. Without it, an unchanged count
    // later could just mean that the tap missed.
    ASSERT_TRUE(pointer.Tap(*below->transform().Find("Button")));
    ASSERT_EQ(below_taps, 1);

    for (const bool animated : {true, false}) {
        SCOPED_TRACE(animated ? "with pop animation" : "without animation");
        TestWindow* window =
            animated ? ui().OpenWindow<TestWindow>(kAnimated) : ui().OpenWindow<StillWindow>(kAnimated);
        window->Show();
        // During an opening, Show only records its hook. The state has to stay OpenAnimation so
        // that the opening can still complete and add "open" after "show".
        EXPECT_EQ(window->State(), State::OpenAnimation);
        game.Frames(30);
        EXPECT_EQ(window->State(), State::Opened);
        EXPECT_EQ(window->hooks, (std::vector<std::string>{"create", "show", "open"}));
        // The window covers the button below: the tap lands on the window and nothing under it.
        EXPECT_TRUE(pointer.Tap(window->transform()));
        EXPECT_EQ(below_taps, 1);
        // Played out to the end, so that the next round meets no leftover window that could take
        // its tap.
        window->Close();
        game.Frames(30);
    }
}

TEST_F(WindowLifecycleTest, AWindowTakesTapsFromTheStartOfItsPopAnimation) {
    OtherWindow* below = open_settled<OtherWindow>(kPlain);
    int below_taps = 0;
    below->register_button("Button", [&] { ++below_taps; });
    TestWindow* window = ui().OpenWindow<TestWindow>(kAnimated);
    game.Frames(10);  // well into the pop
    ASSERT_EQ(window->State(), State::OpenAnimation);
    tarvane_test_support::PointerDriver pointer(game.world);
    EXPECT_TRUE(pointer.Tap(window->transform()));
    EXPECT_EQ(below_taps, 0);
}

TEST_F(WindowLifecycleTest, EachOpeningLiftsAWindowAboveEverythingOnItsLayer) {
    TestWindow* first = open_settled(kAnimated);
    OtherWindow* second = open_settled<OtherWindow>(kPlain);
    TestWindow* notice = open_settled(kEffects, UILayer::Notice);
    // The Common layer starts at three order steps. Each lift puts a window 100 above the highest
    // order on its layer: first goes to 100 and then 200, second to 300 and then 400. Notice
    // counts from its own base of five steps, so its window ends at 200 there.
    const int common = 3 * tarvane_test_support::GameWorld::kLayerOrderStep;
    // With animation: lifted once when the animation starts and again when it ends.
    EXPECT_EQ(sorting_order(first), common + 200);
    EXPECT_EQ(sorting_order(second), common + 400);
    EXPECT_EQ(sorting_order(notice), 5 * tarvane_test_support::GameWorld::kLayerOrderStep + 200);
    EXPECT_EQ(ui().GetWindowMaxSortingOrder(UILayer::Common), common + 400);
    EXPECT_EQ(ui().GetWindowMaxSortingOrder(UILayer::Block),
              7 * tarvane_test_support::GameWorld::kLayerOrderStep);
    EXPECT_TRUE(first->gameObject().GetComponent<platform::engine::Canvas>()->OverrideSorting());

    // Without animation a window is lifted once.
    StillWindow* still = open_settled<StillWindow>(kAnimated, UILayer::Block);
    // The path is already in use by first, but that is a TestWindow and no StillWindow, so a
    // separate window is made on the Block layer.
    EXPECT_EQ(sorting_order(still), 7 * tarvane_test_support::GameWorld::kLayerOrderStep + 100);
}

TEST_F(WindowLifecycleTest, ParticleSystemsTakeTheWindowsOrderAndComeForward) {
    TestWindow* window = open_settled(kEffects, UILayer::SceneUI);
    const int order = sorting_order(window);
    for (const char* path : {"Content/Glow", "Content/Sleeping/Spark"}) {
        Transform* node = window->transform().Find(path);
        ASSERT_NE(node, nullptr) << path;
        EXPECT_EQ(node->LocalPosition().z, -1.0f) << path;
        EXPECT_EQ(node->gameObject().GetComponent<platform::engine::ParticleSystemRenderer>()->SortingOrder,
                  order)
            << path;
    }
    EXPECT_EQ(window->transform().Find("Content/Glow")->LocalPosition(), (Vector3{3.0f, 4.0f, -1.0f}));
}

// The lookup goes by run-time type and accepts derived types. Giving a path does not override
// this: a window of another type at that path counts as not found.
TEST_F(WindowLifecycleTest, FindWindowWithoutPathTakesTheFirstLiveWindowOfTheType) {
    EXPECT_EQ(ui().FindWindow<TestWindow>(), nullptr);
    OtherWindow* other = ui().OpenWindow<OtherWindow>(kAnimated);
    EXPECT_EQ(ui().FindWindow<OtherWindow>(), other);
    EXPECT_EQ(ui().FindWindow<TestWindow>(), other);  // an OtherWindow is a TestWindow
    EXPECT_EQ(ui().FindWindow<CommonWindow>(), nullptr);
    // A path registered with another type: opening it as this type makes a new window there.
    EXPECT_EQ(ui().FindWindow<CommonWindow>(kAnimated), nullptr);
}

TEST_F(WindowLifecycleTest, AWindowClosedWhileClosingClosesOnceAndKeepsItsPulse) {
    tarvane_test_support::RecordingBIHub& hub = game.RegisterBIHub();
    TestWindow* window = open_settled(kAnimated);
    int closed_callbacks = 0;
    window->OnWindowClose.AddListener([&](WindowUI&) { ++closed_callbacks; });
    window->Close();
    game.Frames(5);  // halfway through the pulse
    const Vector3 scale = window->transform().Find("Content")->LocalScale();
    ui().OnCleanupScene();  // as a scene change right after a command closed the window
    // An equal scale right after the second request means that it neither restarted the pulse nor
    // cut it short. The closing already under way then finishes once.
    EXPECT_EQ(window->transform().Find("Content")->LocalScale(), scale) << "the pulse goes on";
    game.Frames(30);
    EXPECT_EQ(ui().FindWindow<TestWindow>(kAnimated), nullptr);
    EXPECT_EQ(closed_callbacks, 1);
    const auto closings = std::count_if(hub.Records.begin(), hub.Records.end(),
                                        [](const auto& bi) { return bi->EventType == "WindowClosed"; });
    EXPECT_EQ(closings, 1);
}

TEST_F(WindowLifecycleTest, TheSceneChangeClosesAllButTheToastAndTheWaitingBlock) {
    TestWindow* window = open_settled(kAnimated);
    CommonWindow* dialog = ui().OpenCommonWindow();
    CommonMessageUI* toast = ui().AddCommonMessage("hello");
    ui().AddCommonNetBlock();
    game.Frames(30);
    ui().OnCleanupScene();
    // Opened windows get the ordinary animated close, so straight after the cleanup they are still
    // registered; only the frames that follow remove them.
    EXPECT_EQ(window->State(), State::CloseAnimation);
    EXPECT_EQ(dialog->State(), State::CloseAnimation);
    game.Frames(30);
    EXPECT_EQ(ui().FindWindow<TestWindow>(kAnimated), nullptr);
    EXPECT_EQ(ui().FindWindow<CommonWindow>("Common/CommonWindow"), nullptr);
    EXPECT_EQ(ui().FindWindow<CommonMessageUI>("Common/CommonMessage"), toast);
    EXPECT_EQ(toast->State(), State::Opened);
    ASSERT_NE(ui().FindWindow<CommonNetBlockWindow>("Common/CommonWaitingBlock"), nullptr);
    EXPECT_EQ(ui().FindWindow<CommonNetBlockWindow>()->State(), State::Opened);
}

TEST_F(WindowLifecycleTest, OpenWindowsAreTickedEveryPointTwoSecondsWithTheRealTime) {
    TestWindow* window = open_settled(kAnimated);
    TestWindow* hidden = open_settled(kPlain);
    hidden->Hide();
    // Align with a tick, then three frames of 0.1 s.
    window->ticks.clear();
    // Stopping right after a tick makes the time counted towards the next one start from zero. The
    // bound of 30 frames, about 0.48 s, spans more than two intervals and keeps a missing tick
    // from looping for ever.
    for (int i = 0; i < 30 && window->ticks.empty(); ++i)
        game.Frame();
    ASSERT_FALSE(window->ticks.empty());
    window->ticks.clear();
    game.Frame(0.1f);
    EXPECT_TRUE(window->ticks.empty());
    game.Frame(0.1f);
    // 0.1 s is too little for a tick; 0.1 + 0.1 reaches the interval, and the sum is what the
    // window receives.
    EXPECT_EQ(window->ticks, (std::vector<float>{0.2f}));
    game.Frame(0.1f);
    EXPECT_EQ(window->ticks.size(), 1u);
    // A long frame gives one tick with its whole length.
    game.Frame(0.5f);
    // 0.1 s was left over from the frame before, so this one brings the sum to 0.6. It is handed
    // over whole, not split into three ticks of 0.2.
    EXPECT_EQ(window->ticks.back(), 0.6f);
    EXPECT_TRUE(hidden->ticks.empty());
}

TEST_F(WindowLifecycleTest, AReplyThatArrivesAfterItsWindowClosedDoesNothing) {
    TestWindow* window = open_settled(kAnimated);
    const std::function<void(int)> reply = window->MakeReply();
    reply(2);
    EXPECT_EQ(window->replies, 2);
    // Made while the window is alive and called after its destruction. The window's count can't be
    // read by then, so a wrong access would show only as a crash or a memory checker's report.
    const std::function<void(int)> late = window->MakeReply();
    window->Close();
    game.Frames(30);
    late(5);  // the window is gone
    reply(5);
    SUCCEED();

    TestWindow* closing = open_settled(kPlain);
    const std::function<void(int)> same_frame = closing->MakeReply();
    // Without an animated transform Close finishes within the call. The object still exists at
    // that point, so replies can be read, which shows that being closed is enough to silence a
    // reply, even before destruction.
    closing->Property().CommonAnimationTransform = {};
    closing->Close();
    same_frame(1);  // closed, not yet destroyed: still nothing
    EXPECT_EQ(closing->replies, 0);
}

TEST_F(WindowLifecycleTest, AMissingTemplateRegistersNoWindow) {
    LogCapture log;
    EXPECT_EQ(ui().OpenWindow<TestWindow>("Test/Missing"), nullptr);
    EXPECT_TRUE(ui().Windows().empty());
    EXPECT_GT(log.CountOf(platform::engine::LogChannel::Warning), 0u);
}

TEST_F(WindowLifecycleTest, RemovingAnUnknownPathOnlyWarns) {
    LogCapture log;
    ui().RemoveWindow("Nowhere");
    EXPECT_EQ(log.Texts(),
              (std::vector<std::string>{"[W]> UIManager.RemoveWindow Warning: not found window [Nowhere]"}));
}

}  // namespace
}  // namespace DIDadezazev::ui_test
