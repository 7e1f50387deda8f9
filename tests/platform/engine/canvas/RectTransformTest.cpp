/*
 * Verifies how anchors, pivot, size delta and anchored position together place a rectangle, and
 * how it follows its parent. The fixture provides a 400 x 200 parent with a centred pivot, whose
 * edges therefore lie at 200 and 100 on either side of its origin. Cases change one child through
 * its setters and read back its local rectangle, local position or world corners; no frame or
 * rebuild is needed in between. The last case covers turning an ordinary object into a rectangle.
 */
#include "platform/engine/canvas/RectTransform.h"

#include <gtest/gtest.h>

#include "platform/engine/scene/World.h"

namespace platform::engine {
namespace {

// Allows 0.001 on each axis, as these positions come from chained float arithmetic.
void expect_near(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

class RectTransformTest : public ::testing::Test {
protected:
    RectTransformTest() : parent(EnsureRectTransform(world.CreateGameObject("Parent"))) {
        parent.SetSizeDelta({400.0f, 200.0f});
        parent.SetPivot({0.5f, 0.5f});
    }
    RectTransform& child(const char* name = "Child") {
        return EnsureRectTransform(world.CreateGameObject(name, &parent));
    }

    World world;
    RectTransform& parent;
};

// The size is the anchors' share of the parent plus size_delta, and the pivot sits at the anchor
// point plus the anchored position. With insets, 400 - 20 = 380 and 200 - 40 = 160. For the
// lower-left corner, (-200, -100) + (10, 20) = (-190, -80).
struct PlacementCase {
    const char* what;
    Vector2 anchor_min, anchor_max, pivot, size_delta, anchored;
    Rect expected_rect;      // relative to the child's pivot
    Vector2 expected_local;  // the pivot in the parent's space (parent pivot at 0, 0)
};

TEST_F(RectTransformTest, AnchorsPivotAndSizePlaceTheRectangleInItsParent) {
    // Parent: 400 x 200, its rectangle from (-200, -100) to (200, 100).
    const PlacementCase cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {100, 50},
         {10, 20},
         {-50, -25, 100, 50},
         {10, 20}},
        {"lower-left corner", {0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 20}, {0, 0, 100, 50}, {-190, -80}},
        {"top edge, pivot at top",
         {0.5f, 1},
         {0.5f, 1},
         {0.5f, 1},
         {100, 50},
         {0, -10},
         {-50, -50, 100, 50},
         {0, 90}},
        {"stretched with insets",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {-20, -40},
         {0, 0},
         {-190, -80, 380, 160},
         {0, 0}},
        {"stretched across, fixed height",
         {0, 0.5f},
         {1, 0.5f},
         {0, 0},
         {0, 30},
         {0, 0},
         {0, 0, 400, 30},
         {-200, 0}},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new child for each case, so no anchors or sizes carry over from the one before.
        RectTransform& rect = child();
        rect.SetAnchorMin(c.anchor_min);
        rect.SetAnchorMax(c.anchor_max);
        rect.SetPivot(c.pivot);
        rect.SetSizeDelta(c.size_delta);
        rect.SetAnchoredPosition(c.anchored);
        EXPECT_EQ(rect.GetRect(), c.expected_rect);
        expect_near(Vector2::From(rect.LocalPosition()), c.expected_local);
        // Reads the position back to show that it is recovered unchanged from the local placement.
        expect_near(rect.AnchoredPosition(), c.anchored);
    }
}

TEST_F(RectTransformTest, WorldCornersFollowTheParentsPlacement) {
    parent.SetPosition({1000.0f, 0.0f, 0.0f});
    parent.SetLocalScale({2.0f, 2.0f, 1.0f});
    RectTransform& rect = child();
    rect.SetSizeDelta({10.0f, 20.0f});
    rect.SetAnchoredPosition({5.0f, 0.0f});
    const auto corners = rect.GetWorldCorners();
    // The child's centre is at 1000 + 2 * 5 = 1010 and its half size doubles to 10 x 20, so it
    // spans 1000 to 1020 across and -20 to 20 up.
    expect_near(Vector2::From(corners[0]), {1000.0f, -20.0f});  // lower left
    expect_near(Vector2::From(corners[2]), {1020.0f, 20.0f});   // upper right
    EXPECT_TRUE(rect.ContainsWorldPoint({1019.0f, 19.0f, 0.0f}));
    EXPECT_FALSE(rect.ContainsWorldPoint({1021.0f, 0.0f, 0.0f}));
}

TEST_F(RectTransformTest, ResizingTheParentKeepsChildrenOnTheirAnchors) {
    RectTransform& corner = child("Corner");
    corner.SetAnchorMin({1, 1});
    corner.SetAnchorMax({1, 1});
    corner.SetAnchoredPosition({-10, -10});
    RectTransform& fill = child("Fill");
    fill.SetAnchorMin({0, 0});
    fill.SetAnchorMax({1, 1});
    fill.SetSizeDelta({0, 0});
    // A grandchild, to show that a resize passes through a stretched child to what is anchored
    // inside it.
    RectTransform& inner = EnsureRectTransform(world.CreateGameObject("Inner", &fill));
    inner.SetAnchorMin({0, 1});
    inner.SetAnchorMax({0, 1});
    inner.SetAnchoredPosition({5, -5});

    parent.SetSizeDelta({800.0f, 600.0f});

    expect_near(corner.AnchoredPosition(), {-10, -10});
    // The parent's top-right corner moves to (400, 300), and the child stays 10 in from both
    // edges. The inner one keeps to the top-left corner of the fill: (-400 + 5, 300 - 5).
    expect_near(Vector2::From(corner.LocalPosition()), {390, 290});
    EXPECT_EQ(fill.Size(), (Vector2{800, 600}));
    expect_near(Vector2::From(inner.LocalPosition()), {-395, 295});
}

TEST_F(RectTransformTest, OffsetsMoveSingleEdges) {
    RectTransform& content = child();
    content.SetAnchorMin({0, 0});
    content.SetAnchorMax({1, 1});
    content.SetSizeDelta({0, 0});
    // Moving the top edge down by 120 keeps the bottom edge where it is.
    content.SetOffsetMax({0, -120});
    // 200 - 120 = 80 high. Later the left inset leaves 400 - 10 = 390 across, and the top inset
    // must survive it.
    EXPECT_EQ(content.GetRect().height, 80.0f);
    expect_near(content.OffsetMin(), {0, 0});
    expect_near(content.OffsetMax(), {0, -120});
    content.SetOffsetMin({10, 0});
    EXPECT_EQ(content.GetRect().width, 390.0f);
    expect_near(content.OffsetMax(), {0, -120});
}

TEST_F(RectTransformTest, SizeWithCurrentAnchorsAccountsForStretching) {
    RectTransform& rect = child();
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({0.5f, 1});
    rect.SetSizeWithCurrentAnchors(RectAxis::Horizontal, 150.0f);
    rect.SetSizeWithCurrentAnchors(RectAxis::Vertical, 150.0f);
    EXPECT_EQ(rect.Size(), (Vector2{150, 150}));
    // The anchors already span 200 each way, half of 400 across and all of 200 up, so a size of
    // 150 takes a delta of 150 - 200 = -50.
    EXPECT_EQ(rect.SizeDelta(), (Vector2{-50, -50}));
}

TEST_F(RectTransformTest, BecomingARectangleKeepsPlaceInTheHierarchy) {
    GameObject& holder = world.CreateGameObject("Holder");
    GameObject& first = world.CreateGameObject("First", &holder.transform());
    GameObject& middle = world.CreateGameObject("Middle", &holder.transform());
    // A sibling after Middle is needed: without it, index 1 would also result if the rectangle
    // were merely appended at the end.
    world.CreateGameObject("Last", &holder.transform());
    GameObject& grandchild = world.CreateGameObject("Grandchild", &middle.transform());
    middle.transform().SetLocalPosition({1, 2, 3});

    RectTransform& rect = EnsureRectTransform(middle);

    // Every link has to lead to the rectangle: the object's own transform, the holder's child slot
    // and the grandchild's parent. A second call must return the same one instead of making
    // another.
    EXPECT_EQ(&middle.transform(), &rect);
    EXPECT_EQ(&EnsureRectTransform(middle), &rect);
    EXPECT_EQ(rect.GetSiblingIndex(), 1u);
    EXPECT_EQ(holder.transform().GetChild(1), &rect);
    EXPECT_EQ(grandchild.transform().Parent(), &rect);
    EXPECT_EQ(rect.LocalPosition(), (Vector3{1, 2, 3}));
    EXPECT_EQ(middle.GetComponent<RectTransform>(), &rect);
    EXPECT_EQ(holder.transform().Find("Middle/Grandchild"), &grandchild.transform());
    (void)first;
}

}  // namespace
}  // namespace platform::engine
