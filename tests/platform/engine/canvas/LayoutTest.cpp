/*
 * Places and sizes children through layout groups, and converts grid cells to positions and back.
 * The fixture supplies a 300 x 500 box; a case adds a group and children to it, then starts the
 * layout by hand, since no frame is run here. Results are read as top-left corners measured from
 * the box's own, so y goes negative downwards.
 */
#include "platform/engine/canvas/LayoutGroup.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/scene/World.h"

namespace platform::engine {
namespace {

class LayoutTest : public ::testing::Test {
protected:
    LayoutTest() : box(EnsureRectTransform(world.CreateGameObject("Box"))) {
        box.SetSizeDelta({300, 500});
        box.SetPivot({0, 1});  // top-left at the origin
    }
    RectTransform& add(Vector2 size) {
        RectTransform& child = EnsureRectTransform(world.CreateGameObject("Item", &box));
        child.SetSizeDelta(size);
        return child;
    }
    // The child's top-left corner relative to the box's top-left corner.
    static Vector2 top_left(const RectTransform& child) {
        const Rect r = child.GetRect();
        return {child.LocalPosition().x + r.XMin(), child.LocalPosition().y + r.YMax()};
    }

    // Must stay declared before box: members are initialised in declaration order, and the
    // constructor creates the box in this world.
    World world;
    RectTransform& box;
};

TEST_F(LayoutTest, VerticalGroupStacksActiveChildrenDownwards) {
    auto& group = box.gameObject().AddComponent<VerticalLayoutGroup>();
    // The first value insets from the left and the third from the top, as the positions below
    // show.
    group.Padding = {10, 0, 20, 0};
    group.Spacing = 5;
    RectTransform& a = add({100, 40});
    RectTransform& hidden = add({100, 1000});
    RectTransform& b = add({50, 60});
    hidden.gameObject().SetActive(false);
    group.SetLayout();
    EXPECT_EQ(top_left(a), (Vector2{10, -20}));
    // 20 of padding + 40 for the first child + 5 of spacing = 65. The inactive child adds neither
    // its 1000 nor a second gap.
    EXPECT_EQ(top_left(b), (Vector2{10, -65}));
    EXPECT_EQ(group.PreferredSize(RectAxis::Vertical), 20 + 40 + 5 + 60);
    // Across the stacking direction the widest active child counts, not the sum.
    EXPECT_EQ(group.PreferredSize(RectAxis::Horizontal), 10 + 100);
}

TEST_F(LayoutTest, HorizontalGroupAlignsAndControlsSizes) {
    auto& group = box.gameObject().AddComponent<HorizontalLayoutGroup>();
    group.ChildAlignment = TextAnchor::MiddleCenter;
    RectTransform& a = add({100, 40});
    RectTransform& b = add({50, 60});
    group.SetLayout();
    // 150 wide in 300: centred, starting at 75; each centred vertically in 500.
    EXPECT_EQ(top_left(a), (Vector2{75, -230}));
    EXPECT_EQ(top_left(b), (Vector2{175, -220}));

    group.ChildControlHeight = true;
    group.ChildForceExpandHeight = true;
    group.SetLayout();
    // With control and expansion both on, the children's own heights of 40 and 60 give way to the
    // full height of the box.
    EXPECT_EQ(a.Size().y, 500);
    EXPECT_EQ(top_left(b).y, 0);
}

TEST_F(LayoutTest, GridFillsRowsOfFixedColumnCount) {
    auto& grid = box.gameObject().AddComponent<GridLayoutGroup>();
    grid.CellSize = {60, 80};
    grid.Spacing = {10, 20};
    grid.Constraint = GridConstraint::FixedColumnCount;
    grid.ConstraintCount = 4;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 6; ++i)
        cells.push_back(&add({1, 1}));
    grid.SetLayout();
    EXPECT_EQ(top_left(*cells[0]), (Vector2{0, 0}));
    // Column 3 starts at 3 * (60 + 10) = 210. The next cell wraps to the second row, at 80 + 20 =
    // 100 down.
    EXPECT_EQ(top_left(*cells[3]), (Vector2{210, 0}));
    EXPECT_EQ(top_left(*cells[4]), (Vector2{0, -100}));
    // The cell size replaces the child's own 1 x 1.
    EXPECT_EQ(cells[5]->Size(), (Vector2{60, 80}));
    EXPECT_EQ(grid.PreferredSize(RectAxis::Vertical), 80 + 20 + 80);
    EXPECT_EQ(grid.PreferredSize(RectAxis::Horizontal), 4 * 60 + 3 * 10);
}

TEST_F(LayoutTest, FitterSizesTheContentToItsGroup) {
    auto& group = box.gameObject().AddComponent<VerticalLayoutGroup>();
    group.Spacing = 10;
    auto& fitter = box.gameObject().AddComponent<ContentSizeFitter>();
    fitter.VerticalFit = FitMode::PreferredSize;
    add({100, 40});
    add({100, 40});
    LayoutRebuilder::ForceRebuildLayoutImmediate(box);
    // 40 + 10 + 40 = 90 high. The width stays 300 because only the vertical fit was set.
    EXPECT_EQ(box.Size(), (Vector2{300, 90}));
}

TEST_F(LayoutTest, AGroupLaysOutAgainOnlyWhenItsInputsChange) {
    auto& group = box.gameObject().AddComponent<VerticalLayoutGroup>();
    RectTransform& a = add({100, 40});
    RectTransform& b = add({100, 40});
    EXPECT_TRUE(group.LayoutIfChanged());
    EXPECT_FALSE(group.LayoutIfChanged());
    // A child moved by code (an animation) stays put while nothing else changes ...
    a.SetAnchoredPosition({33, -7});
    EXPECT_FALSE(group.LayoutIfChanged());
    EXPECT_EQ(a.AnchoredPosition(), (Vector2{33, -7}));
    // ... and is placed again when a sibling changes.
    b.SetSizeDelta({100, 50});
    EXPECT_TRUE(group.LayoutIfChanged());
    EXPECT_EQ(top_left(a), (Vector2{0, 0}));
    EXPECT_EQ(top_left(b), (Vector2{0, -40}));
}

TEST(GridTest, CellsMapToLocalPositionsAndBack) {
    World world;
    Grid& grid = world.CreateGameObject("Grid").AddComponent<Grid>();
    grid.CellSize = {1.0f, 0.5f, 0.0f};
    grid.CellGap = {0.25f, 0.0f, 0.0f};
    EXPECT_EQ(grid.CellToLocal(2, 3), (Vector3{2.5f, 1.5f, 0.0f}));
    int x = 0;
    int y = 0;
    grid.LocalToCell({2.6f, -0.1f, 0.0f}, x, y);
    // 2.6 / (1 + 0.25) = 2.08 falls in column 2. Rows round down, not towards zero: -0.1 / 0.5 =
    // -0.2 gives row -1.
    EXPECT_EQ(x, 2);
    EXPECT_EQ(y, -1);
}

}  // namespace
}  // namespace platform::engine
