/*
 * Tests the Utils helpers that act on scene objects: positions, camera conversion, animation and
 * delayed calls. Each test builds its own World, and the last one advances time by hand with
 * RunFrame, so no real waiting is involved. Failures inside a delayed call are observed through
 * the log.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "framework/utils/Utils.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/anim/Tween.h"
#include "platform/engine/scene/Camera.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/World.h"
#include "platform/engine/system/Screen.h"
#include "tests/framework/utils/LogCapture.h"

namespace DIDadezazev {
namespace {

using namespace platform::engine;

TEST(UtilsSceneTest, SetPositionSetsWorldXAndYAndKeepsZ) {
    World world;
    auto& parent = world.CreateGameObject("Parent");
    parent.transform().SetLocalPosition({10, 20, 3});
    auto& child = world.CreateGameObject("Child");
    child.transform().SetParent(&parent.transform());
    child.transform().SetLocalPosition({1, 1, 4});
    // World z is 3 + 4 = 7 and must stay. To reach world (5, 6) under a parent at (10, 20), the
    // local x and y become -5 and -14.
    Utils::SetPosition(child, 5, 6);
    EXPECT_FLOAT_EQ(child.transform().Position().x, 5);
    EXPECT_FLOAT_EQ(child.transform().Position().y, 6);
    EXPECT_FLOAT_EQ(child.transform().Position().z, 7);
}

TEST(UtilsSceneTest, ConvertPositionKeepsTheScreenPoint) {
    Screen::SetSize(400, 800);
    World world;
    auto& scene_camera = world.CreateGameObject("SceneCamera").AddComponent<Camera>();
    scene_camera.transform().SetPosition({100, 0, -10});
    scene_camera.SetOrthographicSize(10);
    auto& ui_camera = world.CreateGameObject("UICamera").AddComponent<Camera>();
    ui_camera.SetOrthographicSize(5);
    // The point lies 5 to the right of the scene camera; the view sizes are 10 and 5, so the same
    // screen point lies 5 * 5 / 10 = 2.5 from the UI camera, which was left at its default
    // position.
    const Vector3 converted = Utils::ConvertPosition(105, 10, 0, &scene_camera, &ui_camera);
    const Vector3 screen = scene_camera.WorldToScreenPoint({105, 10, 0});
    const Vector3 again = ui_camera.WorldToScreenPoint(converted);
    EXPECT_FLOAT_EQ(again.x, screen.x);
    EXPECT_FLOAT_EQ(again.y, screen.y);
    EXPECT_FLOAT_EQ(converted.x, 2.5f);  // half way right of centre on both cameras
    // With a camera missing, the position is returned as given.
    const Vector3 unchanged = Utils::ConvertPosition(1, 2, 3, nullptr, &ui_camera);
    EXPECT_FLOAT_EQ(unchanged.y, 2);
}

TEST(UtilsSceneTest, AnimationsArePlayedOnlyWhenTheirClipExists) {
    World world;
    auto& animator = world.CreateGameObject("Unit").AddComponent<Animator>();
    // State names and clip names differ on purpose: the helpers look for the clip, "attack_1", and
    // the animator then reports the state that owns it, "Attack". A part of a clip name such as
    // "Idl" does not match.
    animator.States = {{"Idle", "idle", 1.0f, true, "", {}, {}},
                       {"Attack", "attack_1", 0.5f, false, "Idle", {}, {}}};
    EXPECT_FALSE(Utils::AnimationExist(nullptr, "idle"));
    EXPECT_FALSE(Utils::AnimationExist(&animator, "Idl"));
    EXPECT_TRUE(Utils::AnimationExist(&animator, "attack_1"));
    EXPECT_FALSE(Utils::PlayAnimation(&animator, "run"));
    EXPECT_TRUE(Utils::PlayAnimation(&animator, "attack_1"));
    EXPECT_EQ(animator.CurrentStateName(), "Attack");
}

TEST(UtilsSceneTest, DelayedCallRunsOnceAndLogsAFailure) {
    World world;
    int calls = 0;
    Utils::DelayedCall(
        0.1f, [&calls] { ++calls; }, true);
    Utils::DelayedCall(
        0.1f, [] { throw std::runtime_error("boom"); }, false);
    // An empty callback is accepted and adds no line to the log.
    Utils::DelayedCall(0.1f, nullptr, true);
    testing::LogCapture log;
    world.RunFrame(0.05f);
    EXPECT_EQ(calls, 0);
    // Together with the first frame this makes 0.2 s, twice the delay, so a call that repeated
    // would be counted again.
    for (int i = 0; i < 3; ++i)
        world.RunFrame(0.05f);
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("DelayedCall exception: boom"), std::string::npos);
}

}  // namespace
}  // namespace DIDadezazev
