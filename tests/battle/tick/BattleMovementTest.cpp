/*
 * Drives the movement tick for single units in a PVE battle and checks where a unit ends up, which
 * path point it heads for next and how its statuses change. A test makes a unit with walker, gives
 * it a path through walk or fills its DataList directly, and then calls tick_movement with a time
 * of 1, so the speed is also the distance covered by one call. The fixture collects the context's
 * event log lines in log, and the tests for faulty paths read them there. The last test goes one
 * level lower and compares a single step, raw value by raw value, with MoveTowardsDelta.
 */
#include <gtest/gtest.h>

#include "battle/geometry/BattleCollisionExtension.h"
#include "battle/tick/BattleTickExtension.h"
#include "tests/battle/support/BattleFixture.h"
#include "tests/battle/support/BattleUnitFixture.h"

namespace DIDadezazev::Battle {
namespace {

using namespace test_support;

class BattleMovementTest : public ::testing::Test {
protected:
    // The members are built in the order of their declaration, so battle exists when context_of
    // receives it; declaring context before battle would pass an unbuilt pointer. The log vector
    // is also complete before the subscription in the body can push to it.
    BattleMovementTest()
        : battle(two_player_battle(Common::LevelType_PVE)), context(context_of(battle, game_record(1))) {
        context->OnEventLog.Subscribe([this](const std::string& line) { log.push_back(line); });
    }

    // The unit gets id 1, which the log test looks for in its message. Its own Status starts as
    // Moving, so that a test can tell a unit left alone from one marked WaitRemoveByArrived.
    std::shared_ptr<BattleUnit> walker(std::int32_t speed, std::int32_t x, std::int32_t y) {
        auto unit = unit_at(Soldier_Camp_1, 1, x, y);
        unit->Status = BattleUnitStatus_Moving;
        unit->Property->MoveSpeed = property_of(speed);
        return unit;
    }

    std::shared_ptr<Battle> battle;
    std::unique_ptr<BattleContext> context;
    std::vector<std::string> log;
};

// The point 10 away with an arrived distance of 2: a step of 8 leaves exactly the arrived
// distance, which counts as reached.
TEST_F(BattleMovementTest, PointWithinArrivedDistanceCountsAsReached) {
    struct Case {
        std::int32_t speed, data_index;
    };
    // The first target is at x = 10. Speed 9 leaves 1 and speed 8 leaves 2, so the index goes on
    // to 2; speed 7 leaves 3, more than the arrived distance, and the index stays 1.
    for (const Case c : {Case{9, 2}, Case{8, 2}, Case{7, 1}}) {
        battle->BattleMap->LinkPathArrivedDistance = 2;
        auto unit = walker(c.speed, 0, 0);
        walk(*unit, {{0, 0}, {10, 0}, {20, 0}}, 1);
        BattleTickExtension::tick_movement(unit, Fix64(1), *context, true);
        EXPECT_EQ(unit->Movement->DataIndex, c.data_index) << "speed " << c.speed;
        EXPECT_EQ(x_of(*unit), Fix64(c.speed));  // not placed on the reached point
        // A third point is still ahead, so reaching the second one does not end the movement.
        EXPECT_EQ(unit->Movement->Status, BattleMovementStatus_Moving);
    }
}

// At speed 15 the first 10 units take two thirds of the time. The remaining third moves the unit
// 15 / 3 = 5 along the second leg, so it ends at (10, 5).
TEST_F(BattleMovementTest, OvershootCarriesLeftoverTimeToTheNextPoint) {
    auto unit = walker(15, 0, 0);
    walk(*unit, {{0, 0}, {10, 0}, {10, 10}}, 1);
    BattleTickExtension::tick_movement(unit, Fix64(1), *context, true);
    EXPECT_EQ(unit->Movement->DataIndex, 2);
    EXPECT_EQ(x_of(*unit), Fix64(10));
    // The leftover time is a third, which has no exact binary value, so y is compared with a
    // tolerance while x is exact.
    EXPECT_NEAR(static_cast<float>(y_of(*unit)), 5.0f, 1e-5f);
}

// Speed 100 passes the end of a 10 long path in one call. The movement becomes Arrived either way;
// the last argument only decides whether the unit itself is also marked for removal.
TEST_F(BattleMovementTest, ArrivalAtTheLastPointRemovesOnlyWhenAsked) {
    for (const bool remove : {true, false}) {
        auto unit = walker(100, 0, 0);
        walk(*unit, {{0, 0}, {10, 0}}, 1);
        BattleTickExtension::tick_movement(unit, Fix64(1), *context, remove);
        EXPECT_EQ(unit->Movement->Status, BattleMovementStatus_Arrived);
        EXPECT_EQ(unit->Status, remove ? BattleUnitStatus_WaitRemoveByArrived : BattleUnitStatus_Moving);
    }
}

// A step's move delta may fill the unit's own record in place; a record that someone else also
// holds keeps the value it had, and the unit gets a new one.
TEST_F(BattleMovementTest, AHeldMoveDeltaKeepsItsValue) {
    auto unit = walker(2, 0, 0);
    walk(*unit, {{0, 0}, {10, 0}}, 1);
    BattleTickExtension::tick_movement(unit, Fix64(1), *context, true);
    // Copying the shared pointer makes this test a second holder of the record, which is the
    // condition that forbids filling it in place.
    const std::shared_ptr<BattleVector2> held = unit->Movement->LastMoveDelta;
    ASSERT_TRUE(held);
    EXPECT_EQ(held->X, Fix64(2).Raw());

    // The speed changes so that the second delta differs from the first: an overwrite in place
    // would turn held->X from 2 into 3. The final x is the sum of both steps, 2 + 3 = 5.
    unit->Property->MoveSpeed = property_of(3);
    BattleTickExtension::tick_movement(unit, Fix64(1), *context, true);
    EXPECT_EQ(held->X, Fix64(2).Raw());
    EXPECT_NE(unit->Movement->LastMoveDelta, held);
    EXPECT_EQ(unit->Movement->LastMoveDelta->X, Fix64(3).Raw());
    EXPECT_EQ(x_of(*unit), Fix64(5));
}

// The start at x = 3 is not a path point, so a unit wrongly placed on either end of the path would
// show up as well as one that moved.
TEST_F(BattleMovementTest, ZeroSpeedNeverMoves) {
    auto unit = walker(0, 3, 0);
    walk(*unit, {{0, 0}, {10, 0}}, 1);
    BattleTickExtension::tick_movement(unit, Fix64(1), *context, true);
    EXPECT_EQ(x_of(*unit), Fix64(3));
    EXPECT_EQ(unit->Movement->DataIndex, 1);
}

TEST_F(BattleMovementTest, OnlyMovingMovementsAdvance) {
    auto unit = walker(5, 0, 0);
    walk(*unit, {{0, 0}, {10, 0}}, 1);
    // Only the movement is paused and the unit's own Status stays Moving, so it is the movement's
    // status that has to stop the step.
    unit->Movement->Status = BattleMovementStatus_Pausing;
    BattleTickExtension::tick_movement(unit, Fix64(1), *context, true);
    EXPECT_EQ(x_of(*unit), Fix64(0));
}

TEST_F(BattleMovementTest, ProductsFlyToPointsAndInDirections) {
    auto product = walker(4, 0, 0);
    product->Movement->Type = BattleMovementType_Position;
    product->Movement->DataList.Add(point(0, 6));
    // The point is 6 away at speed 4: the first call covers 4, and the second has only 2 left to
    // go and stops on the point instead of running on to 8.
    BattleTickExtension::tick_movement(product, Fix64(1), *context, false);
    EXPECT_EQ(y_of(*product), Fix64(4));
    BattleTickExtension::tick_movement(product, Fix64(1), *context, false);
    EXPECT_EQ(y_of(*product), Fix64(6));
    EXPECT_EQ(product->Movement->Status, BattleMovementStatus_Arrived);

    auto arrow = walker(3, 0, 0);
    arrow->Movement->Type = BattleMovementType_Direction;
    // For this type the entry is a direction and not a destination. Three calls at speed 3 take
    // the arrow to x = 9, far past (1, 0), and it is still Moving.
    arrow->Movement->DataList.Add(point(1, 0));
    for (int i = 0; i < 3; ++i)
        BattleTickExtension::tick_movement(arrow, Fix64(1), *context, false);
    EXPECT_EQ(x_of(*arrow), Fix64(9));
    EXPECT_EQ(arrow->Movement->Status, BattleMovementStatus_Moving);
}

TEST_F(BattleMovementTest, EmptyPointListIsLoggedAndStandsStill) {
    for (const auto type : {BattleMovementType_Position, BattleMovementType_Direction}) {
        // The log belongs to the fixture and would otherwise still hold the first type's line,
        // which would break the count of one below.
        log.clear();
        auto unit = walker(3, 1, 1);
        unit->Movement->Type = type;
        BattleTickExtension::tick_movement(unit, Fix64(1), *context, false);
        ASSERT_EQ(log.size(), 1u);
        EXPECT_NE(log[0].find("BattleExtension.tick_movement error, DataListCount was 0, unit: 1"),
                  std::string::npos);
        EXPECT_EQ(x_of(*unit), Fix64(1));
    }
}

// Neither type needs any data to arrive. The unit's Status stays Moving even though removal is
// asked for, unlike at the end of a link path.
TEST_F(BattleMovementTest, FixedMovementsArriveAtOnce) {
    for (const auto type : {BattleMovementType_Fixed, BattleMovementType_FixedTarget}) {
        auto unit = walker(3, 0, 0);
        unit->Movement->Type = type;
        BattleTickExtension::tick_movement(unit, Fix64(1), *context, true);
        EXPECT_EQ(unit->Movement->Status, BattleMovementStatus_Arrived);
        EXPECT_EQ(unit->Status, BattleUnitStatus_Moving);
    }
}

TEST_F(BattleMovementTest, TargetPositionOfAPath) {
    auto unit = walker(3, 0, 0);
    walk(*unit, {{0, 0}, {10, 0}, {20, 0}}, 0);
    BattleTickExtension::VectorPtr target;
    BattleTickExtension::VectorPtr previous;
    // With index 0 the target is already the second point, and the first one serves as the
    // previous point.
    ASSERT_TRUE(BattleTickExtension::TryFindMovementTargetPosition(unit, target, previous));
    EXPECT_EQ(target->X, Fix64(10).Raw());
    EXPECT_EQ(previous->X, Fix64(0).Raw());
    // Index 3 is past the last of the three points. Both pointers still hold results of the first
    // call here, so the null checks prove that a failed lookup clears them.
    unit->Movement->DataIndex = 3;
    EXPECT_FALSE(BattleTickExtension::TryFindMovementTargetPosition(unit, target, previous));
    EXPECT_EQ(target, nullptr);
    EXPECT_EQ(previous, nullptr);
}

TEST_F(BattleMovementTest, OnePointPathIsLoggedNotOverrun) {
    auto unit = walker(3, 0, 0);
    walk(*unit, {{0, 0}}, 0);
    BattleTickExtension::VectorPtr target;
    BattleTickExtension::VectorPtr previous;
    ASSERT_TRUE(BattleTickExtension::TryFindMovementTargetPosition(unit, target, previous));
    // With a single point there is no separate previous one, so both results are the same record
    // and not just equal values.
    EXPECT_EQ(target, previous);
    BattleTickExtension::tick_movement(unit, Fix64(1), *context, true);
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log[0].find("link path has one point"), std::string::npos);
    EXPECT_EQ(unit->Status, BattleUnitStatus_WaitRemoveByArrived);
}

// A step that does not reach the point moves exactly as MoveTowardsDelta does, the rounding of
// both divisions included, also where the reach equals the root of the squared distance (then the
// whole difference is the step) or lies one step below it.
TEST_F(BattleMovementTest, StepShortOfThePointMatchesMoveTowardsDelta) {
    const std::int64_t one = Fix64::One.Raw();
    // These are raw fixed-point values. They cover whole-number roots (3-4-5 and 6-8-10),
    // differences along one axis, negative parts, and odd raw values whose division has to round.
    const std::pair<std::int64_t, std::int64_t> differences[] = {{3 * one, 4 * one},
                                                                 {-3 * one, 4 * one},
                                                                 {0, 7 * one},
                                                                 {5 * one, 0},
                                                                 {one / 3, one / 7},
                                                                 {123456789, -987654321},
                                                                 {-40 * one - 17, 9 * one + 5},
                                                                 {6 * one, 8 * one}};
    for (const auto& [dx, dy] : differences) {
        const FixVector difference{Fix64::FromRaw(dx), Fix64::FromRaw(dy)};
        const Fix64 root = Fix64::Sqrt(difference.SquareLength());
        // The four reaches are the whole distance, one raw unit less, half of it, and the smallest
        // positive step.
        for (const Fix64 reach : {root, root - Fix64::FromRaw(1), root * Fix64::Half, Fix64::FromRaw(1)}) {
            auto unit = walker(1, 0, 0);
            // The start is moved to (1, -1), so that a step computed from the target alone,
            // without subtracting the position, would not pass.
            unit->ColliderInfo->Collider->Rect->Position->X = one;
            unit->ColliderInfo->Collider->Rect->Position->Y = -one;
            const FixVector from{Fix64::One, -Fix64::One};
            const FixVector to = from + difference;
            BattleVector2 target;
            to.StoreIn(target);
            Fix64 least_dt;
            BattleTickExtension::tick_movement_to_target_position(unit, reach, target, Fix64::Zero, least_dt);
            const FixVector expected = BattleCollisionExtension::MoveTowardsDelta(from, to, reach);
            EXPECT_EQ(FixVector::Of(unit->Movement->LastMoveDelta), expected)
                << dx << "," << dy << " " << reach.Raw();
            // The delta has to be added to the position exactly once, with no rounding beyond that
            // already in the delta.
            EXPECT_EQ(x_of(*unit), from.x + expected.x);
            EXPECT_EQ(y_of(*unit), from.y + expected.y);
        }
    }
}

}  // namespace
}  // namespace DIDadezazev::Battle
