/*
 * Builds small objects from JSON templates, runs their world by fixed time steps and checks how
 * animator states and particle systems move on. An animator keeps one current state and a time
 * within it; a frame adds to that time, and reaching the end of a state can enter the next one.
 * Entering a state may also switch named child objects on or off. Time advances only through
 * RunFrame, whereas Play takes effect at once.
 */
#include "platform/engine/anim/Animator.h"

#include <gtest/gtest.h>

#include "platform/engine/scene/Renderer.h"
#include "platform/engine/scene/World.h"
#include "platform/engine/templates/Template.h"
#include "tests/support/LogCapture.h"

namespace platform::engine {
namespace {

// Three kinds of state in one template: Idle loops, Open hands over to Opened when it ends, and
// Opened has no successor and stays current.
const char* const kChest = R"({"Name": "Chest", "Components": [{"Type": "Animator", "DefaultState": "Idle",
  "States": [{"Name": "Idle", "Length": 2, "Loop": true},
             {"Name": "Open", "Clip": "Chest_Open", "Length": 0.5, "Next": "Opened"},
             {"Name": "Opened", "Length": 1}]}]})";

// The template is a local that is gone on return, while the animator belongs to the object created
// in the world. The reference is good for as long as that object exists, so the world has to
// outlive its use.
Animator& make_chest(World& world) {
    Template chest;
    std::string error;
    EXPECT_TRUE(Template::TryParse(kChest, chest, error));
    return *chest.Instantiate(world, nullptr).GetComponent<Animator>();
}

TEST(AnimatorTest, PlaysNamedStatesWithNormalisedTime) {
    World world;
    Animator& animator = make_chest(world);
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
    EXPECT_TRUE(animator.HasState("Open"));
    // State names and clip names are looked up separately: "Chest_Open" is the clip of the state
    // "Open" and not a state.
    EXPECT_FALSE(animator.HasState("Chest_Open"));
    EXPECT_TRUE(animator.HasClip("Chest_Open"));
    EXPECT_EQ(animator.StateLength("Open"), 0.5f);
    EXPECT_EQ(animator.StateLength("Missing"), 0.0f);

    // Normalised time is the time in the state divided by its length: 0.5 / 2 = 0.25, and after
    // the next frame 2.5 / 2 = 1.25. It does not wrap back to 0 at the end of a loop.
    world.RunFrame(0.5f);
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), 0.25f);
    world.RunFrame(2.0f);  // a loop keeps counting: 1.25 loops
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), 1.25f);

    animator.Play("Open");
    EXPECT_TRUE(animator.IsInState("Open"));
    EXPECT_EQ(animator.NormalizedTime(), 0.0f);
    world.RunFrame(0.25f);
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), 0.5f);
    // Open has run 0.25 + 0.5 = 0.75 s, which is 0.25 s more than its length. That rest counts
    // towards Opened, whose length is 1, giving 0.25.
    world.RunFrame(0.5f);  // ends and moves on, carrying the rest
    EXPECT_EQ(animator.CurrentStateName(), "Opened");
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), 0.25f);
    world.RunFrame(5.0f);  // a final state holds, its time growing past the end
    EXPECT_EQ(animator.CurrentStateName(), "Opened");
    EXPECT_GT(animator.NormalizedTime(), 1.0f);
}

TEST(AnimatorTest, AnUnknownStateIsLoggedAndChangesNothing) {
    World world;
    Animator& animator = make_chest(world);
    tarvane_test_support::LogCapture log;
    animator.Play("Fly");
    EXPECT_TRUE(log.Contains("[W]> Animator.Play: state [Fly] not found on [Chest(Clone)]"));
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
}

TEST(AnimatorTest, OnlyActiveAnimatorsAdvance) {
    World world;
    Animator& animator = make_chest(world);
    animator.gameObject().SetActive(false);
    world.RunFrame(1.0f);
    EXPECT_EQ(animator.NormalizedTime(), 0.0f);
    animator.gameObject().SetActive(true);
    animator.Speed = 2.0f;
    // Half a second at double speed is 1 s of a 2 s state, hence 0.5. The second spent inactive is
    // not made up for; with it the result would be 1.0.
    world.RunFrame(0.5f);
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), 0.5f);
}

// A result panel whose states reveal its parts: the caption at once, the rewards after it.
const char* const kResult = R"({"Name": "Result", "Components": [{"Type": "Animator",
  "States": [{"Name": "Idle"},
             {"Name": "Win", "Length": 0.5, "Show": ["Caption/Win"], "Hide": ["Caption/Lose"], "Next": "Rewards"},
             {"Name": "Rewards", "Show": ["Rewards"], "Hide": ["Caption/Lose", "Nowhere"]}]}],
  "Children": [{"Name": "Caption", "Children": [{"Name": "Win", "Active": false}, {"Name": "Lose"}]},
               {"Name": "Rewards", "Active": false}]})";

TEST(AnimatorTest, EnteringAStateShowsAndHidesTheObjectsItNames) {
    World world;
    Template result;
    std::string error;
    ASSERT_TRUE(Template::TryParse(kResult, result, error)) << error;
    GameObject& root = result.Instantiate(world, nullptr);
    Animator& animator = *root.GetComponent<Animator>();
    // The result of Find is dereferenced at once, so this may be given only paths that exist in
    // the template.
    const auto active = [&](const char* path) {
        return root.transform().Find(path)->gameObject().IsActiveSelf();
    };
    // The first state is entered on creation and leaves the template's parts as they are.
    EXPECT_FALSE(active("Caption/Win"));
    EXPECT_TRUE(active("Caption/Lose"));
    // No frame runs between Play and the checks, so the parts are switched inside Play itself.
    animator.Play("Win");
    EXPECT_TRUE(active("Caption/Win"));
    EXPECT_FALSE(active("Caption/Lose"));
    EXPECT_FALSE(active("Rewards"));
    // A state entered by its predecessor's end shows its parts too; a path that names nothing is
    // logged and the rest still applies.
    tarvane_test_support::LogCapture log;
    // The step of 0.6 s passes the 0.5 s of Win, so Rewards is entered without a call to Play.
    world.RunFrame(0.6f);
    EXPECT_EQ(animator.CurrentStateName(), "Rewards");
    EXPECT_TRUE(active("Rewards"));
    EXPECT_TRUE(
        log.Contains("[W]> Animator: state [Rewards] names no object [Nowhere] under [Result(Clone)]"));
}

TEST(ParticleSystemTest, PlaysForItsDurationAndCarriesItsChildren) {
    World world;
    GameObject& effect = world.CreateGameObject("Effect");
    ParticleSystem& root = effect.AddComponent<ParticleSystem>();
    // Set after AddComponent has returned and still obeyed in the first frame, where the system
    // stays stopped.
    root.PlayOnAwake = false;
    root.Loop = false;
    root.Duration = 0.5f;
    ParticleSystem& spark =
        world.CreateGameObject("Spark", &effect.transform()).AddComponent<ParticleSystem>();
    spark.PlayOnAwake = false;
    world.RunFrame(0.1f);
    EXPECT_FALSE(root.IsPlaying());
    root.Play();
    EXPECT_TRUE(spark.IsPlaying());
    world.RunFrame(0.3f);
    // The two frames add up to 0.6 s, past the root's 0.5 s, and it does not loop. Its end leaves
    // the child running; only the Stop below, called on a root that has already ended, halts the
    // child as well.
    world.RunFrame(0.3f);
    EXPECT_FALSE(root.IsPlaying());
    EXPECT_TRUE(spark.IsPlaying());  // it loops
    root.Stop();
    EXPECT_FALSE(spark.IsPlaying());
}

}  // namespace
}  // namespace platform::engine
