/*
 * Places parent and child objects and compares their world and local positions with values worked
 * out by hand. It covers the way from local to world space and back, changing the parent with and
 * without keeping the world placement, and a parent scaled to zero on one axis.
 */
#include "platform/engine/scene/Transform.h"

#include <gtest/gtest.h>

#include "platform/engine/scene/World.h"

namespace platform::engine {
namespace {

// Compares each axis with a small tolerance, because the sine and cosine of angles such as 90
// degrees do not come out exact in floating point.
void expect_near(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

struct Placement {
    Vector3 parent_position;
    Vector3 parent_scale;
    float parent_rotation;
    Vector3 child_local;
    Vector3 expected_world;
};

TEST(TransformTest, WorldPositionComposesScaleRotationThenTranslation) {
    // In the last case the child at (1, 0, 7) is scaled to (2, 0, 7), turned by 180 degrees to
    // (-2, 0, 7) and moved by (5, 5, 0) to (3, 5, 7). Another order of these steps would give
    // another point.
    const Placement cases[] = {
        {{0, 0, 0}, {1, 1, 1}, 0, {1, 2, 3}, {1, 2, 3}},   {{10, 0, 0}, {1, 1, 1}, 0, {1, 2, 3}, {11, 2, 3}},
        {{0, 0, 0}, {2, 3, 4}, 0, {1, 1, 1}, {2, 3, 4}},   {{0, 0, 0}, {1, 1, 1}, 90, {1, 0, 0}, {0, 1, 0}},
        {{5, 5, 0}, {2, 2, 1}, 180, {1, 0, 7}, {3, 5, 7}},
    };
    for (const Placement& c : cases) {
        World world;
        GameObject& parent = world.CreateGameObject("p");
        parent.transform().SetLocalPosition(c.parent_position);
        parent.transform().SetLocalScale(c.parent_scale);
        parent.transform().SetLocalRotationZ(c.parent_rotation);
        GameObject& child = world.CreateGameObject("c", &parent.transform());
        child.transform().SetLocalPosition(c.child_local);
        expect_near(child.transform().Position(), c.expected_world);
        expect_near(parent.transform().InverseTransformPoint(c.expected_world), c.child_local);
        // The position is given in world space, so the local one has to be worked out through the
        // parent's placement.
        child.transform().SetPosition({0, 0, 0});
        expect_near(child.transform().Position(), {0, 0, 0});
    }
}

TEST(TransformTest, ReparentingKeepsTheWorldPlacementUnlessAskedNotTo) {
    World world;
    GameObject& parent = world.CreateGameObject("p");
    parent.transform().SetLocalPosition({10, 0, 0});
    parent.transform().SetLocalScale({2, 2, 2});
    GameObject& child = world.CreateGameObject("c");
    child.transform().SetLocalPosition({4, 2, 0});
    child.transform().SetParent(&parent.transform());
    expect_near(child.transform().Position(), {4, 2, 0});
    // The local position becomes (4 - 10) / 2 = -3 and 2 / 2 = 1, and a local scale of one half
    // cancels the parent's 2.
    expect_near(child.transform().LocalPosition(), {-3, 1, 0});
    expect_near(child.transform().LossyScale(), {1, 1, 1});
    // Passing false keeps the local numbers, so (-3, 1, 0) now counts as the world position.
    child.transform().SetParent(nullptr, false);
    expect_near(child.transform().Position(), {-3, 1, 0});
}

TEST(TransformTest, ZeroScaleDoesNotDivideByZero) {
    World world;
    GameObject& parent = world.CreateGameObject("p");
    parent.transform().SetLocalScale({0, 1, 1});
    const Vector3 local = parent.transform().InverseTransformPoint({5, 5, 5});
    // The x axis cannot be undone and gives 0, while y is still divided by its own scale of 1.
    EXPECT_EQ(local.x, 0.0f);
    EXPECT_EQ(local.y, 5.0f);
}

}  // namespace
}  // namespace platform::engine
