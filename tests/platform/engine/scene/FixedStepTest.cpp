// The fixed-rate step of behaviours: whole steps of frame time, a cap per frame, and only live,
// enabled behaviours on active objects.
#include <gtest/gtest.h>

#include "platform/engine/scene/FixedStep.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/World.h"

namespace platform::engine {
namespace {

// Counts the steps and adds up the time passed to them, so a test can tell a fixed step from a
// call with the frame's own time.
class Counter : public FixedStepBehaviour {
public:
    int Steps = 0;
    float Total = 0.0f;
    void FixedUpdate(float step) override {
        ++Steps;
        Total += step;
    }
};

TEST(FixedStep, RunsOneStepPerWholeStepOfFrameTime) {
    struct Case {
        float frame;
        int frames;
        int steps;
    };
    // With a step of 0.02 s, three frames of 0.016 s make 0.048 s: two steps and 0.008 s left
    // over. Two frames of 0.05 s give five steps because the rest of the first frame counts
    // towards the second. Each case has a new world, so no rest carries over.
    for (const Case& c : {Case{0.016f, 3, 2}, Case{0.02f, 5, 5}, Case{0.05f, 2, 5}, Case{0.005f, 3, 0}}) {
        World world;
        auto& counter = world.CreateGameObject("c").AddComponent<Counter>();
        for (int i = 0; i < c.frames; ++i)
            world.RunFrame(c.frame);
        EXPECT_EQ(counter.Steps, c.steps) << c.frame << " x " << c.frames;
        EXPECT_FLOAT_EQ(counter.Total, 0.02f * static_cast<float>(c.steps));
    }
}

TEST(FixedStep, ALongFrameRunsAtMostTheCapAndDropsTheRest) {
    World world;
    auto& counter = world.CreateGameObject("c").AddComponent<Counter>();
    world.RunFrame(1.0f);
    EXPECT_EQ(counter.Steps, FixedStepSystem::Of(world).MaxStepsPerFrame);
    // At most one step of time may stay pending, so the empty frame that follows can run one more
    // step at the most.
    EXPECT_LE(FixedStepSystem::Of(world).Pending(), FixedStepSystem::Of(world).StepSeconds);
    world.RunFrame(0.0f);
    EXPECT_LE(counter.Steps, FixedStepSystem::Of(world).MaxStepsPerFrame + 1);
}

TEST(FixedStep, SkipsDisabledInactiveAndDestroyedBehaviours) {
    World world;
    auto& on = world.CreateGameObject("on").AddComponent<Counter>();
    auto& disabled = world.CreateGameObject("disabled").AddComponent<Counter>();
    GameObject& hidden_object = world.CreateGameObject("hidden");
    auto& hidden = hidden_object.AddComponent<Counter>();
    GameObject& gone_object = world.CreateGameObject("gone");
    gone_object.AddComponent<Counter>();
    disabled.SetEnabled(false);
    hidden_object.SetActive(false);
    // The counter on this object is not read again, since it goes away with its object.
    Object::Destroy(&gone_object);
    world.RunFrame(0.02f);
    world.RunFrame(0.02f);
    EXPECT_GE(on.Steps, 1);
    EXPECT_EQ(disabled.Steps, 0);
    EXPECT_EQ(hidden.Steps, 0);
    hidden_object.SetActive(true);
    world.RunFrame(0.02f);
    // One step, not three: the two frames spent hidden are not made up for.
    EXPECT_EQ(hidden.Steps, 1);
}

}  // namespace
}  // namespace platform::engine
