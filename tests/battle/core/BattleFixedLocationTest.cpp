/*
 * Checks the lookups of fixed locations on a battle map, which are grouped by camp and then by
 * type. Tests add groups to the fixture's map, occupy some locations and query them by id, by
 * pair, by position or by a random draw. Results come back through out parameters, so several
 * tests preload these to prove that a failed call overwrites them. Insertion order is the central
 * rule, since the drawn index counts through the empty locations in that order.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "battle/core/BattleExtensionFixedLocation.h"
#include "battle/core/BattleExtensionTypes.h"
#include "platform/random/Random.h"
#include "tests/battle/support/BattleFixture.h"

namespace DIDadezazev::Battle {
namespace {

namespace Ext = BattleExtension;
using test_support::add_group;
using test_support::target;
using LocationPtr = Ext::LocationPtr;

constexpr auto kCamp1 = Common::BattleCamp_Camp_1;
constexpr auto kCamp2 = Common::BattleCamp_Camp_2;
constexpr auto kTower = BattleFixedLocationType_Tower;
constexpr auto kProducer = BattleFixedLocationType_Producer;

// battle must stay declared before map, which is bound to the object it holds. Tests change that
// map in place; assigning another one to battle->BattleMap would leave the reference behind.
struct FixedLocationTest : testing::Test {
    std::shared_ptr<Battle> battle = test_support::two_player_battle(Common::LevelType_PVP);
    BattleMap& map = *battle->BattleMap;

    // A location counts as taken once its UnitList has an entry. The id must already exist in the
    // group, and the tower placed there reuses it as its unit id.
    void occupy(const std::shared_ptr<BattleFixedLocationGroup>& group, std::int32_t id) {
        group->FixedLocationDict.At(id)->UnitList.Add(target(Tower_Camp_1, id));
    }
};

TEST_F(FixedLocationTest, RandomEmptyLocationIsTheDrawnOneAmongTheEmptyInMapOrder) {
    const auto group = add_group(map, kCamp1, kTower, {3, 5, 7});
    occupy(group, 5);
    std::set<std::int32_t> chosen;
    for (std::int32_t seed = 0; seed < 40; ++seed) {
        SCOPED_TRACE(seed);
        auto record = test_support::game_record(seed);
        BattleRandom random(record);
        LocationPtr found;
        ASSERT_TRUE(Ext::TryGetEmptyFixedLocation(*battle, kCamp1, kTower, random, found));
        // Repeats the single draw on a fresh generator with the same seed. With 5 occupied, two
        // locations remain, so index 0 means 3 and index 1 means 7.
        const std::int32_t k = platform::random::Random(seed).Next(0, 2);
        EXPECT_EQ(found->Id, k == 0 ? 3 : 7);
        EXPECT_EQ(record->RandomTimes, 1);
        chosen.insert(found->Id);

        // The overload for a plain generator has to choose the same location as the recorded one.
        platform::random::Random plain(seed);
        ASSERT_TRUE(Ext::TryGetEmptyFixedLocation(*battle, kCamp1, kTower, plain, found));
        EXPECT_EQ(found->Id, k == 0 ? 3 : 7);
    }
    EXPECT_EQ(chosen, (std::set<std::int32_t>{3, 7}));
}

TEST_F(FixedLocationTest, AFullOrMissingGroupDrawsNothingAndCountsAsFull) {
    const auto group = add_group(map, kCamp1, kTower, {1, 2, 3});
    for (const std::int32_t id : {1, 2, 3})
        occupy(group, id);
    auto record = test_support::game_record(7);
    auto context = test_support::context_of(battle, record);
    // Starts as a real location, so the null check below proves that the failed call clears it.
    LocationPtr found = test_support::location(99);
    EXPECT_FALSE(Ext::TryGetEmptyFixedLocation(*battle, kCamp1, kTower, context->BattleRandom, found));
    EXPECT_EQ(found, nullptr);
    EXPECT_FALSE(Ext::TryGetEmptyFixedLocation(*battle, kCamp2, kTower, context->BattleRandom, found));
    // Covers both failures, the full group and the missing one. A draw made without a choice would
    // shift the random sequence for whatever draws next.
    EXPECT_EQ(record->RandomTimes, 0);

    std::int32_t empty_count = -1;
    EXPECT_TRUE(Ext::IsFixedLocationMax(*battle, kCamp1, kTower, *context, empty_count));
    EXPECT_EQ(empty_count, 0);
    EXPECT_TRUE(Ext::IsFixedLocationMax(*battle, kCamp1, kProducer, *context, empty_count));
    EXPECT_EQ(empty_count, 0);
    // Frees one of the three, so the group is no longer full and the count becomes 1.
    group->FixedLocationDict.At(2)->UnitList.Clear();
    EXPECT_FALSE(Ext::IsFixedLocationMax(*battle, kCamp1, kTower, *context, empty_count));
    EXPECT_EQ(empty_count, 1);
}

TEST_F(FixedLocationTest, FindRefusesIdsOfZeroOrLessWhileTryGetFindsThem) {
    add_group(map, kCamp1, kTower, {0, -1, 4});
    LocationPtr found;
    // Both ids exist in the group, so the refusal comes from the id check in FindFixedLocation and
    // not from a failed search.
    for (const std::int32_t id : {0, -1}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(Ext::FindFixedLocation(battle->BattleMap, kCamp1, kTower, id, found));
        EXPECT_EQ(found, nullptr);
        EXPECT_TRUE(Ext::TryGetFixedLocation(*battle, kCamp1, kTower, id, found));
        EXPECT_EQ(found->Id, id);
    }
    EXPECT_TRUE(Ext::FindFixedLocation(battle->BattleMap, kCamp1, kTower, 4, found));
    EXPECT_EQ(found->Id, 4);
    // Each call from here on has one thing wrong: the id, the camp, the type, then the map itself.
    // A null map answers false like the others.
    EXPECT_FALSE(Ext::FindFixedLocation(battle->BattleMap, kCamp1, kTower, 5, found));
    EXPECT_FALSE(Ext::FindFixedLocation(battle->BattleMap, kCamp2, kTower, 4, found));
    EXPECT_FALSE(Ext::FindFixedLocation(battle->BattleMap, kCamp1, kProducer, 4, found));
    EXPECT_FALSE(Ext::FindFixedLocation(nullptr, kCamp1, kTower, 4, found));
}

TEST_F(FixedLocationTest, PairLookupNeedsBothLocationsOfOneGroup) {
    add_group(map, kCamp1, kTower, {1, 2});
    LocationPtr first = test_support::location(9);
    LocationPtr second = test_support::location(9);
    // The results follow the order of the requested ids, not the order in the group.
    EXPECT_TRUE(Ext::TryGetFixedLocation(*battle, kCamp1, kTower, 2, 1, first, second));
    EXPECT_EQ(first->Id, 2);
    EXPECT_EQ(second->Id, 1);
    // Location 1 exists but 3 doesn't, and both results are cleared: a caller never gets half a
    // pair.
    EXPECT_FALSE(Ext::TryGetFixedLocation(*battle, kCamp1, kTower, 1, 3, first, second));
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(second, nullptr);
}

TEST_F(FixedLocationTest, FirstLocationAndDrawOrderFollowInsertionOrderThroughParsing) {
    // Deliberately unsorted: a container ordered by id would return 1 as the first location
    // instead of 3.
    add_group(map, kCamp1, kProducer, {3, 1, 2});
    add_group(map, kCamp1, kTower, {});
    // Order has to survive serializing, parsing and cloning, or the same drawn index would choose
    // another location on the copy.
    const auto parsed = BattleMap::Parser().ParseFrom(map.Serialize())->Clone();
    LocationPtr found;
    EXPECT_TRUE(Ext::FindFirstFixedLocation(parsed, kCamp1, kProducer, found));
    EXPECT_EQ(found->Id, 3);
    // The group exists but is empty, which gives the same answer as the absent camp on the next
    // line.
    EXPECT_FALSE(Ext::FindFirstFixedLocation(parsed, kCamp1, kTower, found));
    EXPECT_FALSE(Ext::FindFirstFixedLocation(parsed, kCamp2, kProducer, found));

    std::shared_ptr<BattleFixedLocationGroup> group;
    EXPECT_TRUE(Ext::FindFixedLocationGroup(parsed, kCamp1, kProducer, group));
    EXPECT_EQ(group->FixedLocationDict.Keys(), (std::vector<std::int32_t>{3, 1, 2}));
}

}  // namespace
}  // namespace DIDadezazev::Battle
