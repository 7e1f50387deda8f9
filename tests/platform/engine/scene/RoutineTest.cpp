/*
 * Tests coroutines that run at once up to their first wait and are then resumed by a scheduler,
 * one wait per frame. They may await each other, be cancelled, throw, or lose their owner or their
 * scheduler while suspended. Most tests make a scheduler before calling a routine and step it by
 * hand; the last ones let a World run its own. String logs show the order of events, and counters
 * outside the routines show what was resumed or destroyed.
 */
#include "platform/engine/scene/Routine.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/World.h"
#include "tests/support/LogCapture.h"

namespace platform::engine {
namespace {

using tarvane_test_support::LogCapture;

// One frame of the routine step without any behaviours.
void frame(RoutineScheduler& scheduler) {
    scheduler.BeginFrame();
    scheduler.Step();
}

// The name is taken by value so that it lives in the coroutine frame across waits. The log is a
// reference and must outlive the routine. Two waits log start, after 1, after 2 and end.
Routine record_steps(std::vector<std::string>& log, std::string name, int waits) {
    log.push_back(name + " start");
    for (int i = 0; i < waits; ++i) {
        co_await NextFrame();
        log.push_back(name + " after " + std::to_string(i + 1));
    }
    log.push_back(name + " end");
}

Routine await_child(std::vector<std::string>& log, int child_waits) {
    log.push_back("parent start");
    // The child is a temporary held in the parent's frame while it is awaited, so destroying the
    // parent lets go of the child too.
    co_await record_steps(log, "child", child_waits);
    log.push_back("parent end");
}

TEST(RoutineTest, StartsEagerlyAndWaitsOneFramePerNextFrame) {
    RoutineScheduler scheduler;
    std::vector<std::string> log;
    Routine routine = record_steps(log, "r", 2);
    EXPECT_EQ(log, (std::vector<std::string>{"r start"}));
    EXPECT_FALSE(routine.Done());
    frame(scheduler);
    EXPECT_EQ(log.back(), "r after 1");
    frame(scheduler);
    // The last wait has no further one behind it, so "after 2" and "end" are logged in the same
    // resume.
    EXPECT_EQ(log.back(), "r end");
    EXPECT_TRUE(routine.Done());
}

TEST(RoutineTest, WithoutWaitsEndsInsideTheCall) {
    RoutineScheduler scheduler;
    std::vector<std::string> log;
    Routine routine = record_steps(log, "r", 0);
    EXPECT_TRUE(routine.Done());
    EXPECT_EQ(scheduler.WaitingCount(), 0u);
    // A routine that was never started counts as done.
    EXPECT_TRUE(Routine().Done());
}

TEST(RoutineTest, AwaitingAnotherRoutineGoesOnInTheFrameItEnds) {
    RoutineScheduler scheduler;
    std::vector<std::string> log;
    Routine parent = await_child(log, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start"}));
    frame(scheduler);
    EXPECT_EQ(log.back(), "child after 1");
    frame(scheduler);
    // The child's end and the parent's next line fall in the same frame; awaiting adds no frame of
    // its own.
    EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start", "child after 1", "child after 2",
                                             "child end", "parent end"}));
    EXPECT_TRUE(parent.Done());
}

TEST(RoutineTest, AwaitingAnEndedRoutineDoesNotWait) {
    RoutineScheduler scheduler;
    std::vector<std::string> log;
    Routine parent = await_child(log, 0);
    EXPECT_TRUE(parent.Done());
    EXPECT_EQ(log.back(), "parent end");
}

TEST(RoutineTest, WaitPostedDuringAFrameStepIsResumedNextFrame) {
    RoutineScheduler scheduler;
    int steps = 0;
    // The counter is a parameter and not a capture: captures live in the lambda object, which a
    // coroutine frame does not keep alive.
    auto counting = [](int& steps) -> Routine {
        for (;;) {
            ++steps;
            co_await NextFrame();
        }
    };
    Routine routine = counting(steps);
    frame(scheduler);
    frame(scheduler);
    // One step comes from the call itself and one from each frame. If a wait posted during the
    // step were resumed in that same step, this loop would not end.
    EXPECT_EQ(steps, 3);
    routine.Cancel();
}

Routine throw_after_frames(int frames) {
    for (int i = 0; i < frames; ++i)
        co_await NextFrame();
    throw std::runtime_error("broken step");
}

Routine await_failing(bool& went_on, int frames) {
    co_await throw_after_frames(frames);
    went_on = true;
}

TEST(RoutineTest, ExceptionIsCaughtLoggedAndEndsTheRoutine) {
    // With 0 the throw happens inside the call, before anything is awaited; with 1 it happens when
    // the scheduler resumes the child.
    for (int frames : {0, 1}) {
        RoutineScheduler scheduler;
        LogCapture capture;
        bool went_on = false;
        Routine parent = await_failing(went_on, frames);
        if (frames > 0) frame(scheduler);
        // The exception stops at the routine that threw it. The awaiting parent goes on as if the
        // child had ended normally.
        EXPECT_TRUE(went_on) << frames;
        EXPECT_TRUE(parent.Done());
        EXPECT_TRUE(capture.Contains("[E]> Routine exception: broken step")) << frames;
        EXPECT_EQ(capture.CountOf(LogChannel::Error), 1u);
    }
}

// Counts live instances so tests can see that a destroyed coroutine frame released its locals.
struct Tracked {
    explicit Tracked(int& live) : live(live) { ++live; }
    ~Tracked() { --live; }
    // Held by reference, so the counter must outlive each coroutine frame that has such a local.
    int& live;
};

Routine wait_forever(int& live, int& resumed) {
    Tracked tracked(live);
    for (;;) {
        co_await NextFrame();
        // Counted after the wait, so the first run up to the wait is not included.
        ++resumed;
    }
}

Routine await_forever(int& live, int& resumed, bool& parent_went_on) {
    Tracked tracked(live);
    co_await wait_forever(live, resumed);
    parent_went_on = true;
}

TEST(RoutineTest, CancelDestroysTheFrameAndTheAwaitedChild) {
    RoutineScheduler scheduler;
    int live = 0;
    int resumed = 0;
    bool went_on = false;
    Routine parent = await_forever(live, resumed, went_on);
    // One instance in the parent's frame and one in the child's.
    EXPECT_EQ(live, 2);
    parent.Cancel();
    EXPECT_EQ(live, 0);
    // A frame after the cancel shows that the scheduler no longer resumes the destroyed child.
    frame(scheduler);
    EXPECT_EQ(resumed, 0);
    EXPECT_FALSE(went_on);
    EXPECT_TRUE(parent.Done());
    EXPECT_TRUE(parent.Cancelled());
}

// Takes a handle by value that refers to the same running coroutine, so a cancel through the
// caller's handle reaches the child awaited here.
Routine await_routine(Routine child, bool& went_on) {
    co_await child;
    went_on = true;
}

TEST(RoutineTest, WaiterOfACancelledRoutineGoesOnNextFrame) {
    RoutineScheduler scheduler;
    int live = 0;
    int resumed = 0;
    bool went_on = false;
    Routine child = wait_forever(live, resumed);
    Routine parent = await_routine(child, went_on);
    child.Cancel();
    // Cancel does not run the waiter from inside the call; the next frame resumes it.
    EXPECT_FALSE(went_on);
    frame(scheduler);
    EXPECT_TRUE(went_on);
    EXPECT_EQ(resumed, 0);
}

TEST(RoutineTest, SchedulerTeardownDestroysSuspendedFrames) {
    int live = 0;
    int resumed = 0;
    bool went_on = false;
    // Declared outside the block so that the handle outlives the scheduler and can still be asked
    // whether it is done.
    Routine parent;
    {
        RoutineScheduler scheduler;
        parent = await_forever(live, resumed, went_on);
        EXPECT_EQ(live, 2);
    }
    EXPECT_EQ(live, 0);
    EXPECT_TRUE(parent.Done());
}

// A behaviour whose routine writes to the behaviour itself: resuming it after the destroy would
// touch freed memory (the sanitizer build catches that), so the counter outside must stay put.
class Ticker : public Behaviour {
public:
    int* outside = nullptr;
    int inside = 0;
    void Start() override { StartRoutine(tick()); }

private:
    Routine tick() {
        for (;;) {
            co_await NextFrame();
            ++inside;
            ++*outside;
        }
    }
};

TEST(RoutineTest, RoutineOfADestroyedOwnerNeverResumes) {
    World world;
    int outside = 0;
    GameObject& object = world.CreateGameObject("ticker");
    // The pointer is set before the first frame calls Start, and the routine uses it after its
    // first wait.
    object.AddComponent<Ticker>().outside = &outside;
    world.RunFrame(0.016f);  // Start: the routine waits
    world.RunFrame(0.016f);
    EXPECT_EQ(outside, 1);
    Object::Destroy(&object);
    world.RunFrame(0.016f);  // resumed once more, then destroyed at the end of the frame
    EXPECT_EQ(outside, 2);
    world.RunFrame(0.016f);
    world.RunFrame(0.016f);
    EXPECT_EQ(outside, 2);
    EXPECT_EQ(world.Scheduler().LiveCount(), 0u);
}

class FrameCounting : public Behaviour {
public:
    int* steps = nullptr;
    // Nothing reads the pointer before the first wait is over, so the caller can still set it
    // after AddComponent.
    void Awake() override { StartRoutine(count()); }

private:
    Routine count() {
        for (;;) {
            co_await NextFrame();
            ++*steps;
        }
    }
};

TEST(RoutineTest, RoutinesBelongToTheWorldWhoseBehaviourStartedThem) {
    int first_steps = 0;
    int second_steps = 0;
    auto first = std::make_unique<World>();
    first->CreateGameObject("a").AddComponent<FrameCounting>().steps = &first_steps;
    auto second = std::make_unique<World>();
    // Made while the second world is the newest, but by a behaviour of the first one.
    first->CreateGameObject("b").AddComponent<FrameCounting>().steps = &first_steps;
    second->CreateGameObject("c").AddComponent<FrameCounting>().steps = &second_steps;
    first->RunFrame(0.016f);
    // Two behaviours of the first world, one resume each. If b's routine had gone to the newest
    // world, this would be 1.
    EXPECT_EQ(first_steps, 2);
    EXPECT_EQ(second_steps, 0);
    // Worlds may go in any order; the current scheduler is never a dead one.
    first.reset();
    second->RunFrame(0.016f);
    EXPECT_EQ(second_steps, 1);
    World third;
    second.reset();
    // The third world was made before the second was destroyed, so the current scheduler must be
    // that of the world still alive.
    EXPECT_EQ(&RoutineScheduler::Current(), &third.Scheduler());
}

}  // namespace
}  // namespace platform::engine
