/*
 * Runs tweens in a real world by stepping its frames and compares the animated values and the
 * order of callbacks with figures worked out by hand. Creating a tween only registers it with the
 * runner of a world; values change when that world runs a frame. Sequences place several tweens
 * and callbacks on one time line, while handles and targets give two ways to stop a tween early.
 * The last tests cover which world a tween joins when none is named.
 */
#include "platform/engine/anim/Tween.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/canvas/Canvas.h"
#include "platform/engine/canvas/Graphic.h"
#include "platform/engine/scene/World.h"
#include "platform/engine/system/Log.h"

namespace platform::engine {
namespace {

class TweenTest : public ::testing::Test {
protected:
    TweenTest() : node(world.CreateGameObject("Content").transform()) {}
    void frames(int count, float dt = 0.04f) {
        for (int i = 0; i < count; ++i)
            world.RunFrame(dt);
    }
    float scale() const { return node.LocalScale().x; }

    // Has to stay above node: members are initialised in the order of declaration, and the
    // constructor creates node's object in this world.
    World world;
    Transform& node;
    std::vector<std::string> calls;
};

TEST_F(TweenTest, AValueTweenFollowsItsCurveAndCompletesOnce) {
    node.SetLocalScale({2, 2, 2});
    Tween tween = Tweens::Scale(node, 4.0f, 0.2f)
                      .SetEase(Ease::InQuad)
                      .OnComplete([this] { calls.push_back("complete"); })
                      .OnKill([this] { calls.push_back("kill"); });
    EXPECT_EQ(scale(), 2.0f);  // nothing happens before the frame's tween step
    frames(1, 0.1f);
    EXPECT_FLOAT_EQ(scale(), 2.5f);  // half way on InQuad: a quarter of the change
    EXPECT_TRUE(tween.IsPlaying());
    // The first of these two frames reaches the 0.2 s, the second goes past it, so the comparison
    // below also shows that neither callback is repeated. Completion comes before the kill
    // callback.
    frames(2, 0.1f);
    EXPECT_FLOAT_EQ(scale(), 4.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"complete", "kill"}));
    EXPECT_FALSE(tween.IsActive());
    EXPECT_TRUE(tween.IsComplete());
}

TEST_F(TweenTest, TheStartValueIsReadWhenTheDelayEnds) {
    Tweens::LocalMove(node, {10, 0, 0}, 0.1f).SetDelay(0.1f).SetEase(Ease::Linear);
    frames(1, 0.05f);
    node.SetLocalPosition({6, 0, 0});  // moved during the delay
    frames(1, 0.05f);                  // the delay ends here: start at 6
    EXPECT_FLOAT_EQ(node.LocalPosition().x, 6.0f);
    frames(1, 0.05f);
    // Half of the 0.1 s move, counted from the position at the end of the delay: 6 + (10 - 6) *
    // 0.5 = 8. A start value read at creation would give 5.
    EXPECT_FLOAT_EQ(node.LocalPosition().x, 8.0f);
}

TEST_F(TweenTest, APopSequenceScalesUpThenSettlesAndCallsBackAtTheEnd) {
    node.SetLocalScale({0, 0, 0});
    Sequence pop = Tweens::NewSequence(&world);
    pop.Append(Tweens::Scale(node, 1.1f, 0.16f).SetEase(Ease::Linear));
    pop.Append(Tweens::Scale(node, 1.0f, 0.08f).SetEase(Ease::Linear));
    pop.AppendCallback([this] { calls.push_back("opened"); });
    EXPECT_FLOAT_EQ(pop.Duration(), 0.24f);
    frames(2);  // 0.08 s
    // Half of the first step: 1.1 * 0.5 = 0.55.
    EXPECT_NEAR(scale(), 0.55f, 1e-5f);
    frames(2);  // 0.16 s: the first step is done
    EXPECT_NEAR(scale(), 1.1f, 1e-5f);
    frames(1);  // 0.20 s: half of the second step, which started from 1.1
    EXPECT_NEAR(scale(), 1.05f, 1e-5f);
    EXPECT_TRUE(calls.empty());
    // Brings the total to 0.32 s, beyond the 0.24 s of the sequence, so the callback at the very
    // end is certainly reached.
    frames(3);
    EXPECT_NEAR(scale(), 1.0f, 1e-5f);
    EXPECT_EQ(calls, std::vector<std::string>{"opened"});
    EXPECT_FALSE(pop.IsActive());
}

TEST_F(TweenTest, SequenceCallbacksRunInTimeOrderOnceEach) {
    Sequence s = Tweens::NewSequence(&world);
    s.AppendCallback([this] { calls.push_back("start"); });
    s.AppendInterval(0.1f);
    s.AppendCallback([this] { calls.push_back("after interval"); });
    // An insertion uses a time counted from the start of the sequence and does not move its end:
    // the value tween appended next still begins at 0.1 s.
    s.InsertCallback(0.05f, [this] { calls.push_back("inserted"); });
    s.Append(Tweens::Value(0, 1, 0.1f, [this](float v) {
        if (v == 1.0f) calls.push_back("value done");
    }));
    // Join starts together with the value tween just appended, at 0.1 s, so this fires at 0.12 s,
    // before that tween ends at 0.2 s. Appended instead, it would come after "value done".
    s.Join(Tweens::DelayedCall(
        0.02f, [this] { calls.push_back("joined"); }, false, &world));
    s.OnComplete([this] { calls.push_back("complete"); });
    frames(10, 0.03f);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "inserted", "after interval", "joined", "value done",
                                               "complete"}));
}

TEST_F(TweenTest, KillingByTargetSkipsCompletionUnlessAsked) {
    GameObject& other = world.CreateGameObject("Other");
    Tweens::Scale(node, 3.0f, 1.0f).OnComplete([this] { calls.push_back("scale done"); });
    Tweens::LocalMove(node, {5, 0, 0}, 1.0f).OnKill([this] { calls.push_back("move killed"); });
    Tweens::Scale(other.transform(), 3.0f, 1.0f).OnComplete([this] { calls.push_back("other done"); });
    frames(1);
    // The tweens were made on the transform, yet killing by its game object finds both. OnKill
    // runs for an ordinary kill, OnComplete does not.
    EXPECT_EQ(Tweens::Kill(node.gameObject()), 2);
    EXPECT_EQ(calls, std::vector<std::string>{"move killed"});
    // Passing true finishes the tween first: the scale jumps to its end value of 3 and OnComplete
    // runs.
    EXPECT_EQ(Tweens::Kill(other.transform(), true), 1);
    EXPECT_EQ(other.transform().LocalScale().x, 3.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"move killed", "other done"}));
    EXPECT_EQ(Tweens::Kill(node), 0);
    EXPECT_EQ(Tweens::RunnerOf(world).ActiveCount(), 0u);
}

TEST_F(TweenTest, AHandleKillsOrCompletesItsTween) {
    Tween a = Tweens::Scale(node, 5.0f, 1.0f).OnComplete([this] { calls.push_back("a"); });
    a.Kill();
    a.Kill();  // a second kill does nothing
    Tween b = Tweens::Value(0, 1, 1.0f, [](float) {}).OnComplete([this] { calls.push_back("b"); });
    b.Complete();
    Tween empty;
    // A handle that never had a tween accepts the call and does nothing.
    empty.Kill(true);
    EXPECT_EQ(calls, std::vector<std::string>{"b"});
    // Thirty frames are 1.2 s, longer than the killed tween's 1 s, so a tween still running would
    // have changed the scale from 1.
    frames(30);
    EXPECT_EQ(scale(), 1.0f);
}

TEST_F(TweenTest, ATweenWhoseTargetIsDestroyedIsDroppedQuietly) {
    GameObject& doomed = world.CreateGameObject("Doomed");
    Image& image = doomed.AddComponent<Image>();
    Tweens::Fade(image, 0.0f, 0.5f).OnComplete([this] { calls.push_back("faded"); }).OnKill([this] {
        calls.push_back("killed");
    });
    frames(1);
    Object::Destroy(&doomed);
    // Another 0.8 s, more than the fade had left. With its target gone the tween leaves the runner
    // without either callback, so code must not count on OnKill for cleaning up after a destroyed
    // object.
    frames(20);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(Tweens::RunnerOf(world).ActiveCount(), 0u);
}

TEST_F(TweenTest, DelayedCallsCountRealTimeWhenAsked) {
    TweenRunner& runner = Tweens::RunnerOf(world);
    runner.TimeScale = 0.0f;
    Tweens::DelayedCall(
        0.1f, [this] { calls.push_back("real"); }, true, &world);
    Tweens::DelayedCall(
        0.1f, [this] { calls.push_back("scaled"); }, false, &world);
    // Five frames are 0.2 s of real time but no scaled time at all, so only the call made with
    // true is due. Once the scale is 1 again, three frames give the other its 0.12 s.
    frames(5);
    EXPECT_EQ(calls, std::vector<std::string>{"real"});
    runner.TimeScale = 1.0f;
    frames(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"real", "scaled"}));
}

TEST_F(TweenTest, YoyoLoopsGoThereAndBack) {
    CanvasGroup& group = node.gameObject().AddComponent<CanvasGroup>();
    // Two loops of 0.1 s, the second backwards, so the group ends at the alpha it started from and
    // the tween is over after 0.2 s.
    Tween fade = Tweens::Fade(group, 0.0f, 0.1f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
    frames(1, 0.05f);
    EXPECT_FLOAT_EQ(group.Alpha, 0.5f);
    frames(1, 0.05f);
    EXPECT_FLOAT_EQ(group.Alpha, 0.0f);
    frames(1, 0.05f);
    EXPECT_FLOAT_EQ(group.Alpha, 0.5f);
    frames(1, 0.05f);
    EXPECT_FLOAT_EQ(group.Alpha, 1.0f);
    EXPECT_FALSE(fade.IsActive());
}

TEST_F(TweenTest, APausedTweenHoldsItsPlace) {
    Tween t = Tweens::Value(0, 10, 1.0f, [this](float v) {
                  calls.push_back(std::to_string(static_cast<int>(v)));
              }).SetEase(Ease::Linear);
    frames(1, 0.1f);
    t.Pause();
    // While paused the tween neither advances nor calls its setter; a repeated call would add
    // another "1" to the list.
    frames(5, 0.1f);
    t.Play();
    frames(1, 0.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"1", "2"}));
}

TEST_F(TweenTest, TweensMadeByACallbackStartInTheNextFrame) {
    Tweens::DelayedCall(
        0.0f,
        [this] {
            calls.push_back("first");
            // Although its delay is zero, the inner call waits for the next frame. A callback that
            // keeps creating such calls therefore cannot hold up a single frame forever.
            Tweens::DelayedCall(
                0.0f, [this] { calls.push_back("second"); }, true, &world);
        },
        true, &world);
    frames(1);
    EXPECT_EQ(calls, std::vector<std::string>{"first"});
    frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
}

}  // namespace
}  // namespace platform::engine

namespace platform::engine {
namespace {

// Starts a delayed call without naming a world, from inside its own world's frame.
class Starter : public Behaviour {
public:
    // Points to the test's own flag, which has to be set before the delayed call runs and must
    // outlive it.
    bool* fired = nullptr;
    void Start() override {
        Tweens::DelayedCall(0.0f, [this] { *fired = true; });
    }
};

TEST(TweenWorldTest, ATweenMadeDuringAFrameBelongsToThatFrameWorld) {
    World first;
    World newer;
    bool fired = false;
    first.CreateGameObject("Starter").AddComponent<Starter>().fired = &fired;
    first.RunFrame(0.016f);
    // The newer world is the current one outside a frame, but while the first world runs its frame
    // the tween has to join that one. The check at the end shows that the newer world is current
    // again afterwards.
    EXPECT_EQ(Tweens::RunnerOf(newer).ActiveCount(), 0u);
    first.RunFrame(0.016f);
    EXPECT_TRUE(fired);
    EXPECT_EQ(World::Current(), &newer);
}

// Asked for with no world given and no world alive, a tween has nothing to run it: it comes back
// inert with an error line, instead of the process dereferencing no world.
TEST(TweenWithoutWorld, IsInertAndLogged) {
    std::vector<std::string> errors;
    // The line is a view, so it is stored as a string of its own. The sink refers to a local
    // vector, which is why the previous sink is put back before the test ends.
    Log::Sink previous = Log::SetSink([&](LogChannel channel, std::string_view line) {
        if (channel == LogChannel::Error) errors.emplace_back(line);
    });
    ASSERT_EQ(World::Current(), nullptr);
    bool called = false;
    Tweens::DelayedCall(0.0f, [&] { called = true; });
    Tweens::NewSequence().AppendCallback([&] { called = true; });
    Tweens::Value(0.0f, 1.0f, 0.1f, [&](float) { called = true; });
    Log::SetSink(previous);
    EXPECT_FALSE(called);
    // One error for each of the three creations; appending a callback to the inert sequence adds
    // none.
    EXPECT_EQ(errors.size(), 3u);
}

}  // namespace
}  // namespace platform::engine
