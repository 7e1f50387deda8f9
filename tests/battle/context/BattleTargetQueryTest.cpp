/*
 * Checks how a battle context picks targets around a caster that stands at x 0, both as a single
 * best unit and as a list of the units in range. The tests put units into the battle's groups with
 * add_units and then query by group ids and a range. gtest builds the fixture anew for each test,
 * so no unit carries over from one test to the next.
 */
#include <gtest/gtest.h>

#include "tests/battle/support/BattleFixture.h"
#include "tests/battle/support/BattleUnitFixture.h"

namespace DIDadezazev::Battle {
namespace {

using namespace test_support;

class BattleTargetQueryTest : public ::testing::Test {
protected:
    BattleTargetQueryTest()
        : battle(two_player_battle(Common::LevelType_PVP)), context(context_of(battle, game_record(1))) {}

    // Puts a unit at (x, 0) on a straight path with points at x 0, 10, 20, 30 and 40. Position and
    // path index are set independently of each other.
    std::shared_ptr<BattleUnit> soldier(BattleClassifyID classify_id, std::int32_t id, std::int32_t x,
                                        std::int32_t data_index) {
        auto unit = unit_at(classify_id, id, x, 0);
        walk(*unit, {{0, 0}, {10, 0}, {20, 0}, {30, 0}, {40, 0}}, data_index);
        return unit;
    }

    // Measures from caster. target is an output that the query overwrites even when it finds
    // nothing.
    bool nearest(std::initializer_list<BattleClassifyID> filter, std::int32_t range, bool limit_unfull_hp,
                 std::shared_ptr<BattleUnit>& target) {
        return context->TryGetNearestUnit(platform::proto::Repeated<BattleClassifyID>(filter), Fix64(range),
                                          caster, nullptr, limit_unfull_hp, target);
    }

    // Must stay declared before context: members are initialised in declaration order, and context
    // is built from battle.
    std::shared_ptr<Battle> battle;
    std::unique_ptr<BattleContext> context;
    std::shared_ptr<BattleUnit> caster = unit_at(Tower_Camp_1, 1, 0, 0);
};

TEST_F(BattleTargetQueryTest, EmptyOrMissingGroupsFindNothing) {
    // Starts as a non-null value, so the null checks below prove that a failed query clears its
    // output.
    auto target = caster;
    EXPECT_FALSE(nearest({}, 100, false, target));
    EXPECT_EQ(target, nullptr);
    target = caster;
    EXPECT_FALSE(nearest({Soldier_Camp_2, LevelSoldier_Camp_2}, 100, false, target));
    EXPECT_EQ(target, nullptr);
    EXPECT_TRUE(context
                    ->GetUnitListInRange(platform::proto::Repeated<BattleClassifyID>{Soldier_Camp_2},
                                         Fix64(100), caster, {})
                    .empty());
}

TEST_F(BattleTargetQueryTest, FilterOrderIsPriority) {
    // By path index the monster would win, 4 against 1. The soldier is chosen because its group
    // comes first in the filter; the second group gets its turn once the first has no unit in
    // range.
    auto near_soldier = soldier(Soldier_Camp_2, 1, 5, 1);
    auto far_monster = soldier(LevelSoldier_Camp_2, 1, 35, 4);
    add_units(*battle, Soldier_Camp_2, {near_soldier});
    add_units(*battle, LevelSoldier_Camp_2, {far_monster});
    std::shared_ptr<BattleUnit> target;
    ASSERT_TRUE(nearest({Soldier_Camp_2, LevelSoldier_Camp_2}, 100, false, target));
    EXPECT_EQ(target, near_soldier);
    near_soldier->ColliderInfo->Collider->Rect->Position = point(500, 0);  // out of range
    ASSERT_TRUE(nearest({Soldier_Camp_2, LevelSoldier_Camp_2}, 100, false, target));
    EXPECT_EQ(target, far_monster);
}

TEST_F(BattleTargetQueryTest, FurthestAlongThePathWins) {
    struct Case {
        std::int32_t x1, index1, x2, index2;
        std::int32_t expected_id;
    };
    // For {12, 2, 18, 2, 2} the distances to x 20 are 8 and 2, so unit 2 wins. For {9, 0, 2, 0, 1}
    // the distances to x 10 are 1 and 8, so unit 1 wins; measured against point 0, unit 2 would.
    const Case cases[] = {
        {35, 3, 15, 2, 1},                     // higher index wins although further from the caster
        {15, 2, 25, 3, 2}, {12, 2, 18, 2, 2},  // same index: closer to point 2 (x 20) wins
        {15, 2, 15, 2, 1},                     // full tie: first in the list
        {9, 0, 2, 0, 1},                       // index 0 measures against point 1 (x 10)
    };
    for (const Case& c : cases) {
        // Without this the units of earlier cases would stay in the battle and compete with the
        // new pair.
        battle->ClassifyGroupList.Clear();
        add_units(*battle, Soldier_Camp_2,
                  {soldier(Soldier_Camp_2, 1, c.x1, c.index1), soldier(Soldier_Camp_2, 2, c.x2, c.index2)});
        std::shared_ptr<BattleUnit> target;
        ASSERT_TRUE(nearest({Soldier_Camp_2}, 100, false, target));
        EXPECT_EQ(target->Id, c.expected_id) << c.x1 << "/" << c.index1 << " vs " << c.x2 << "/" << c.index2;
    }
}

TEST_F(BattleTargetQueryTest, StandingAndFinishedUnitsAreNeverChosen) {
    auto tower = unit_at(Soldier_Camp_2, 1, 5, 0);
    // The path has points 0 to 4, so index 5 means none is left to walk to. Both units stand
    // within range 100, so distance is not what rules them out.
    auto finished = soldier(Soldier_Camp_2, 2, 40, 5);
    add_units(*battle, Soldier_Camp_2, {tower, finished});
    std::shared_ptr<BattleUnit> target;
    EXPECT_FALSE(nearest({Soldier_Camp_2}, 100, false, target));
    // The range query lists every movement type.
    EXPECT_EQ(context
                  ->GetUnitListInRange(platform::proto::Repeated<BattleClassifyID>{Soldier_Camp_2},
                                       Fix64(100), caster, {})
                  .size(),
              2u);
}

TEST_F(BattleTargetQueryTest, UnfullHpLimitSkipsHealthyUnits) {
    auto healthy = soldier(Soldier_Camp_1, 1, 30, 3);
    set_hp(*healthy, 100, 100);
    add_units(*battle, Soldier_Camp_1, {healthy});
    std::shared_ptr<BattleUnit> target;
    EXPECT_FALSE(nearest({Soldier_Camp_1}, 100, true, target));
    EXPECT_TRUE(nearest({Soldier_Camp_1}, 100, false, target));
    // The hurt unit has the lower path index, 1 against 3, so it wins only because the healthy one
    // is filtered out.
    auto hurt = soldier(Soldier_Camp_1, 2, 5, 1);
    set_hp(*hurt, 40, 100);
    add_units(*battle, Soldier_Camp_1, {hurt});
    ASSERT_TRUE(nearest({Soldier_Camp_1}, 100, true, target));
    EXPECT_EQ(target, hurt);
}

TEST_F(BattleTargetQueryTest, ExactRangeIsInRangeForBothQueries) {
    auto edge = soldier(Soldier_Camp_2, 1, 30, 3);
    add_units(*battle, Soldier_Camp_2, {edge});
    std::shared_ptr<BattleUnit> target;
    EXPECT_TRUE(nearest({Soldier_Camp_2}, 30, false, target));
    EXPECT_FALSE(nearest({Soldier_Camp_2}, 29, false, target));
    const platform::proto::Repeated<BattleClassifyID> filter{Soldier_Camp_2};
    EXPECT_EQ(context->GetUnitListInRange(filter, Fix64(30), caster, {}).size(), 1u);
    EXPECT_TRUE(context->GetUnitListInRange(filter, Fix64(29), caster, {}).empty());
}

TEST_F(BattleTargetQueryTest, RangeListLeavesOutExceptedAndRepeatsGroups) {
    add_units(*battle, Soldier_Camp_2,
              {soldier(Soldier_Camp_2, 1, 5, 1), soldier(Soldier_Camp_2, 2, 6, 1),
               soldier(Soldier_Camp_2, 3, 7, 1)});
    // The group is named twice and so is walked twice, giving ids 1, 3, 1, 3. An exception has to
    // match both group and id: (Soldier_Camp_1, 3) does not remove unit 3 of Soldier_Camp_2. The
    // null entry is skipped.
    const platform::proto::Repeated<BattleClassifyID> filter{Soldier_Camp_2, Soldier_Camp_2};
    const auto list = context->GetUnitListInRange(
        filter, Fix64(100), caster, {target(Soldier_Camp_2, 2), target(Soldier_Camp_1, 3), nullptr});
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0]->Id, 1);
    EXPECT_EQ(list[1]->Id, 3);
    EXPECT_EQ(list[2]->Id, 1);
    EXPECT_EQ(list[3]->Id, 3);
}

}  // namespace
}  // namespace DIDadezazev::Battle
