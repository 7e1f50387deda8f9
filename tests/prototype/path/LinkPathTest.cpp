/*
 * Checks the walk along a LinkPath and the mapping between cells and positions of a GridPoint.
 * StartExecute puts the walker on the first point and takes two callbacks, one for the arrival and
 * one for the speed; Tick then spends its time on the way to the next points. Paths and grids are
 * put together on inactive objects and switched on last, so they wake with their children and
 * fields in place. The last test loads the prototype scene from its asset file and looks for both
 * components in it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/scene/World.h"
#include "platform/engine/templates/Template.h"
#include "prototype/path/GridPoint.h"
#include "prototype/path/LinkPath.h"
#include "prototype/path/LinkPathExecutor.h"
#include "tests/support/GameWorld.h"

namespace DIDadezazev::Prototype {
namespace {

using platform::engine::GameObject;
using platform::engine::Vector2;
using platform::engine::Vector3;

class LinkPathTest : public ::testing::Test {
protected:
    LinkPath& path_through(const std::vector<Vector2>& points) {
        GameObject& object = world.CreateGameObject("Path");
        // Inactive until the points are attached, so that LinkPath finds them when it wakes. Added
        // to an active object without children, it would wake to an empty path.
        object.SetActive(false);
        for (const Vector2& p : points) {
            GameObject& point = world.CreateGameObject("P");
            point.transform().SetParent(&object.transform(), false);
            point.transform().SetLocalPosition(p.ToVector3());
        }
        LinkPath& path = object.AddComponent<LinkPath>();
        object.SetActive(true);
        return path;
    }
    Vector2 at() const { return Vector2::From(walker->transform().Position()); }

    platform::engine::World world;
    GameObject& carrier = world.CreateGameObject("Walker");
    LinkPathExecutor* walker = &carrier.AddComponent<LinkPathExecutor>();
    int arrivals = 0;
    float speed = 1.0f;
};

TEST_F(LinkPathTest, StartJumpsToTheFirstPointKeepingZ) {
    carrier.transform().SetPosition({9.0f, 9.0f, 5.0f});
    walker->StartExecute(
        &path_through({{1, 2}, {4, 2}}), [&] { ++arrivals; }, [&] { return speed; });
    // The jump takes x and y from the path and leaves z at 5, so the walker's depth is its own.
    EXPECT_EQ(carrier.transform().Position(), (Vector3{1.0f, 2.0f, 5.0f}));
    // The jump has already used up point 0, so the walk heads for point 1.
    EXPECT_EQ(walker->NextPathPointIndex(), 1);
}

TEST_F(LinkPathTest, AStepPassesSeveralPointsAndArrivesOnceWithTimeToSpare) {
    walker->StartExecute(
        &path_through({{0, 0}, {1, 0}, {1, 1}, {3, 1}}), [&] { ++arrivals; }, [&] { return speed; });
    // Set after the start and still in force, because the speed is asked through the callback
    // while walking and not stored at the start.
    speed = 2.0f;
    walker->Tick(1.0f);  // 2 units: past (1, 0), on to (1, 1)
    EXPECT_EQ(at(), (Vector2{1.0f, 1.0f}));
    EXPECT_EQ(arrivals, 0);
    walker->Tick(0.5f);  // 1 unit of the last 2
    EXPECT_EQ(at(), (Vector2{2.0f, 1.0f}));
    // One unit is left and the tick could cover two. Half a second remains on reaching the last
    // point, so the arrival is reported in this same tick.
    walker->Tick(1.0f);
    EXPECT_EQ(at(), (Vector2{3.0f, 1.0f}));
    EXPECT_EQ(arrivals, 1);
    // The path is finished, and further ticks do not report the arrival again.
    walker->Tick(1.0f);
    EXPECT_EQ(arrivals, 1);
}

TEST_F(LinkPathTest, ReachingTheLastPointExactlyArrivesOnTheNextTick) {
    walker->StartExecute(
        &path_through({{0, 0}, {2, 0}}), [&] { ++arrivals; }, [&] { return speed; });
    // Two seconds at speed 1 use up the whole tick just as the point is reached. With no time to
    // spare the arrival has to wait for the next tick.
    walker->Tick(2.0f);
    EXPECT_EQ(at(), (Vector2{2.0f, 0.0f}));
    EXPECT_EQ(arrivals, 0);
    walker->Tick(0.1f);
    EXPECT_EQ(arrivals, 1);
}

TEST_F(LinkPathTest, EmptyPathArrivesOnTheFirstTickAndPauseKeepsThePlace) {
    walker->StartExecute(
        &path_through({}), [&] { ++arrivals; }, nullptr);
    // A tick of no length does nothing, not even on a path that is already at its end.
    walker->Tick(0.0f);
    EXPECT_EQ(arrivals, 0);
    walker->Tick(0.1f);
    EXPECT_EQ(arrivals, 1);

    // The same walker is started again without any reset: a new start replaces the finished path.
    walker->StartExecute(
        &path_through({{0, 0}, {5, 0}}), [&] { ++arrivals; }, nullptr);
    walker->Pause();
    walker->Tick(1.0f);
    EXPECT_EQ(at(), (Vector2{0.0f, 0.0f}));
    walker->Resume();
    walker->Tick(1.0f);  // no speed source: 1 unit per second
    EXPECT_EQ(at(), (Vector2{1.0f, 0.0f}));
}

TEST_F(LinkPathTest, ZeroSpeedNeverArrives) {
    speed = 0.0f;
    walker->StartExecute(
        &path_through({{0, 0}, {1, 0}}), [&] { ++arrivals; }, [&] { return speed; });
    for (int i = 0; i < 5; ++i)
        walker->Tick(1.0f);
    // At speed 0 the next point cannot be reached in any time, so the walker must stay put rather
    // than divide by the speed or skip ahead.
    EXPECT_EQ(at(), (Vector2{0.0f, 0.0f}));
    EXPECT_EQ(arrivals, 0);
}

class GridPointTest : public ::testing::Test {
protected:
    GridPoint& grid(Vector2 size) {
        GameObject& object = world.CreateGameObject("Grid");
        // Size and corners have to be set before the grid wakes, because that is when it checks
        // Size and uses them.
        object.SetActive(false);
        GameObject& left_down = world.CreateGameObject("LeftDown");
        GameObject& right_up = world.CreateGameObject("RightUp");
        // The corners span 8 by 2 units from (10, 20), which the expected cell sizes and centres
        // are derived from.
        left_down.transform().SetPosition({10.0f, 20.0f, 0.0f});
        right_up.transform().SetPosition({18.0f, 22.0f, 0.0f});
        GridPoint& g = object.AddComponent<GridPoint>();
        g.Size = size;
        g.LeftDown = &left_down.transform();
        g.RightUp = &right_up.transform();
        object.SetActive(true);
        return g;
    }
    platform::engine::World world;
};

TEST_F(GridPointTest, CellsMapToCentresAndBack) {
    GridPoint& g = grid({4, 2});
    EXPECT_EQ(g.GridCellSize(), (Vector2{2.0f, 1.0f}));
    // x = 10 + 1 * 2 + 1 = 13 and y = 20 + 1 * 1 + 0.5 = 21.5: the corner, plus whole cells, plus
    // half a cell. For (9, -3) the index is first clamped to (4, 0), which gives (19, 20.5).
    EXPECT_EQ(g.PointToPosition({1, 1}), (Vector2{13.0f, 21.5f}));
    // The index Size itself is allowed; beyond it is clamped.
    EXPECT_EQ(g.PointToPosition({9, -3}), (Vector2{19.0f, 20.5f}));
    GridCell cell;
    // 7.9 / 2 = 3.95 and 1.9 / 1 = 1.9 are rounded down to cell (3, 1).
    EXPECT_TRUE(g.PositionToPoint({17.9f, 21.9f}, cell));
    EXPECT_EQ(cell, (GridCell{3, 1}));
    // The right edge at 18 and the upper edge at 22 are already outside, though a point just short
    // of them is inside. The third point lies left of the grid.
    for (Vector2 outside : {Vector2{18.0f, 21.0f}, Vector2{11.0f, 22.0f}, Vector2{9.9f, 21.0f}}) {
        // Filled with another value first, to show that a failed lookup resets the cell to (0, 0)
        // and does not leave it untouched.
        cell = {5, 5};
        EXPECT_FALSE(g.PositionToPoint(outside, cell));
        EXPECT_EQ(cell, (GridCell{0, 0}));
    }
}

TEST_F(GridPointTest, SizeBelowOneIsRaisedToOne) {
    GridPoint& g = grid({0.0f, -2.0f});
    EXPECT_EQ(g.Size, (Vector2{1.0f, 1.0f}));
    // With a single cell the cell size is the whole area of 8 by 2. Raising Size to 1 also keeps
    // the division from meeting a 0.
    EXPECT_EQ(g.GridCellSize(), (Vector2{8.0f, 2.0f}));
}

TEST(PrototypeSceneTest, TheShippedSceneCarriesAPathAndAGrid) {
    platform::engine::World world;
    platform::engine::Template scene;
    std::string error;
    // Reads the real asset, so a change to its Path or Grid objects has to be matched by the
    // numbers below.
    ASSERT_TRUE(platform::engine::Template::TryParse(
        tarvane_test_support::ReadSourceFile("assets/Prefab/Tarvane/Scene/PrototypeScene.json"), scene,
        error))
        << error;
    GameObject& root = scene.Instantiate(world, nullptr);
    auto* path = root.transform().Find("Path")->gameObject().GetComponent<LinkPath>();
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->PathPointList.size(), 4u);
    auto* grid = root.transform().Find("Grid")->gameObject().GetComponent<GridPoint>();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->GridCellSize(), (Vector2{1.0f, 1.0f}));
}

}  // namespace
}  // namespace DIDadezazev::Prototype
