/*
 * Checks the index that finds a battle's units by classify id and unit id and answers collision
 * queries from it. The helpers build bare units and groups by hand, so no rules or configuration
 * take part; a test then builds the index from the battle and compares its answers with the group
 * lists. List order matters throughout, because lookups, iteration and hits are expected to keep
 * it. The index has its own hold on the units and does not follow later changes of the battle: it
 * needs AddUnit, Renew or a new index to see them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "battle/unit/BattleUnitCache.h"
#include "platform/fix64/Fix64.h"
#include "tests/support/LogCapture.h"

namespace DIDadezazev::Battle {
namespace {

using platform::fix64::Fix64;

// The collider is a circle whose radius is stored in Size->X, with Size->Y left unset. Units made
// with the default position and radius all overlap each other at the origin.
std::shared_ptr<BattleUnit> make_unit(BattleClassifyID classify_id, int32_t id, int32_t x = 0, int32_t y = 0,
                                      int32_t radius = 1) {
    auto unit = std::make_shared<BattleUnit>();
    unit->ClassifyId = classify_id;
    unit->Id = id;
    unit->ColliderInfo = std::make_shared<BattleColliderInfo>();
    auto collider = std::make_shared<BattleCollider>();
    collider->Type = BattleColliderType::BattleColliderType_Circle;
    collider->Rect = std::make_shared<BattleRect>();
    collider->Rect->Position = std::make_shared<BattleVector2>();
    collider->Rect->Position->X = Fix64(x).Raw();
    collider->Rect->Position->Y = Fix64(y).Raw();
    collider->Rect->Size = std::make_shared<BattleVector2>();
    collider->Rect->Size->X = Fix64(radius).Raw();
    unit->ColliderInfo->Collider = collider;
    return unit;
}

// Always appends a new group, even when one with the same classify id exists; the tests for
// repeated groups rely on that. The group is returned so that a test can change it after the index
// was built.
std::shared_ptr<BattleClassifyGroup> add_group(Battle& battle, BattleClassifyID classify_id,
                                               std::vector<std::shared_ptr<BattleUnit>> units) {
    auto group = std::make_shared<BattleClassifyGroup>();
    group->ClassifyId = classify_id;
    for (auto& unit : units)
        group->UnitList.Add(unit);
    battle.ClassifyGroupList.Add(group);
    return group;
}

// Keeps the order and the repeats of the list, since the collision tests check both.
std::vector<int32_t> ids_of(const BattleUnitCache::UnitList& units) {
    std::vector<int32_t> ids;
    for (const auto& unit : units)
        ids.push_back(unit->Id);
    return ids;
}

// An unknown classify id and a known one without units both give an empty list here, so a test
// that has to tell them apart calls TryGetUnitDict itself.
std::vector<int32_t> keys_of(const BattleUnitCache& cache, BattleClassifyID classify_id) {
    const BattleUnitCache::UnitDict* dict = nullptr;
    if (!cache.TryGetUnitDict(classify_id, dict)) return {};
    return dict->Keys();
}

constexpr auto kSoldier1 = BattleClassifyID::Soldier_Camp_1;
constexpr auto kSoldier2 = BattleClassifyID::Soldier_Camp_2;
constexpr auto kTower2 = BattleClassifyID::Tower_Camp_2;

TEST(BattleUnitCacheTest, IndexesGroupsAndUnitsInListOrder) {
    Battle battle;
    // The ids 5, 2, 9 are unsorted on purpose: an index that sorted its keys would return 2, 5, 9.
    add_group(battle, kSoldier2, {make_unit(kSoldier2, 5), make_unit(kSoldier2, 2), make_unit(kSoldier2, 9)});
    add_group(battle, kTower2, {make_unit(kTower2, 1)});
    BattleUnitCache cache(battle);

    EXPECT_EQ(keys_of(cache, kSoldier2), (std::vector<int32_t>{5, 2, 9}));
    EXPECT_EQ(keys_of(cache, kTower2), (std::vector<int32_t>{1}));
    std::shared_ptr<BattleUnit> unit;
    ASSERT_TRUE(cache.TryGetUnit(kSoldier2, 2, unit));
    // The index holds the battle's own record.
    EXPECT_EQ(unit, battle.ClassifyGroupList[0]->UnitList[1]);
}

// Repeats behave differently on the two levels. A unit id repeated within a group keeps its first
// place and takes the later record, so 5, 2, 5 gives 5, 2. A classify id repeated by a later group
// drops the whole earlier map, so only 7 is left.
TEST(BattleUnitCacheTest, LaterDuplicatesReplaceInPlace) {
    Battle battle;
    auto replacement = make_unit(kSoldier2, 5);
    add_group(battle, kSoldier2, {make_unit(kSoldier2, 5), make_unit(kSoldier2, 2), replacement});
    add_group(battle, kTower2, {make_unit(kTower2, 1)});
    add_group(battle, kSoldier2, {make_unit(kSoldier2, 7)});  // same classify id again: replaces the map
    BattleUnitCache cache(battle);
    EXPECT_EQ(keys_of(cache, kSoldier2), (std::vector<int32_t>{7}));

    Battle single;
    add_group(single, kSoldier2, {make_unit(kSoldier2, 5), make_unit(kSoldier2, 2), replacement});
    BattleUnitCache single_cache(single);
    EXPECT_EQ(keys_of(single_cache, kSoldier2), (std::vector<int32_t>{5, 2}));
    std::shared_ptr<BattleUnit> unit;
    ASSERT_TRUE(single_cache.TryGetUnit(kSoldier2, 5, unit));
    EXPECT_EQ(unit, replacement);
}

// Covers the three cases of AddUnit: a classify id that has no map yet, a new id put behind the
// existing ones, and an existing id whose record is replaced in its place. None of these units is
// in a group of the battle.
TEST(BattleUnitCacheTest, AddUnitIsFoundAtOnce) {
    Battle battle;
    add_group(battle, kSoldier2, {make_unit(kSoldier2, 1)});
    BattleUnitCache cache(battle);

    auto created = make_unit(kSoldier1, 3);
    cache.AddUnit(created);
    auto later = make_unit(kSoldier2, 2);
    cache.AddUnit(later);
    auto replacement = make_unit(kSoldier2, 1);
    cache.AddUnit(replacement);

    std::shared_ptr<BattleUnit> unit;
    ASSERT_TRUE(cache.TryGetUnit(kSoldier1, 3, unit));
    EXPECT_EQ(unit, created);
    EXPECT_EQ(keys_of(cache, kSoldier2), (std::vector<int32_t>{1, 2}));
    ASSERT_TRUE(cache.TryGetUnit(kSoldier2, 1, unit));
    EXPECT_EQ(unit, replacement);
}

TEST(BattleUnitCacheTest, RemovedUnitStaysValidUntilTheNextRebuild) {
    // Declared outside the block so that the index outlives both the battle and the group it was
    // built from.
    std::unique_ptr<BattleUnitCache> cache;
    {
        auto battle = std::make_shared<Battle>();
        auto group = add_group(*battle, kSoldier2, {make_unit(kSoldier2, 1, 4, 5)});
        cache = std::make_unique<BattleUnitCache>(*battle);
        // The removal pass takes the unit out of its group; then the whole battle goes away.
        group->UnitList.RemoveAt(0);
        battle.reset();
        group.reset();
    }
    std::shared_ptr<BattleUnit> unit;
    ASSERT_TRUE(cache->TryGetUnit(kSoldier2, 1, unit));
    // Reads through the nested collider records, so the unit has to be intact as a whole and not
    // merely still listed.
    EXPECT_EQ(unit->ColliderInfo->Collider->Rect->Position->Y, Fix64(5).Raw());
    cache.reset();
    // The caller's reference outlives the index too.
    EXPECT_EQ(unit->Id, 1);
}

// The units of each classify id as the index lists them: (id, record) in its order.
std::vector<std::pair<int32_t, BattleUnit*>> entries_of(const BattleUnitCache& cache,
                                                        BattleClassifyID classify_id) {
    std::vector<std::pair<int32_t, BattleUnit*>> entries;
    const BattleUnitCache::UnitDict* dict = nullptr;
    if (!cache.TryGetUnitDict(classify_id, dict)) return entries;
    // The raw pointers make the comparison one of identity: a different record under the same id
    // counts as a difference, which the case with a replaced record needs.
    for (const auto& [id, unit] : *dict)
        entries.emplace_back(id, unit.get());
    return entries;
}

// An index that takes over the storage of the previous frame's index answers as one built anew,
// whatever changed in between.
TEST(BattleUnitCacheTest, AnIndexOverThePreviousOneAndARenewedOneMatchANewOne) {
    struct Case {
        const char* what;
        void (*change)(Battle& battle);
    };
    // Each change is applied after the older indexes were built. Together they cover units and
    // groups that shrink, grow, repeat or change their order, so that storage kept from before
    // cannot pass for the right answer by chance.
    const Case cases[] = {
        {"nothing", [](Battle&) {}},
        {"a unit removed in the middle", [](Battle& b) { b.ClassifyGroupList[0]->UnitList.RemoveAt(1); }},
        {"units removed and appended",
         [](Battle& b) {
             // Turns 2, 5, 9 into 5, 9, 12: the length stays the same while every position holds
             // another unit, so comparing lengths alone would miss the change.
             b.ClassifyGroupList[0]->UnitList.RemoveAt(0);
             b.ClassifyGroupList[0]->UnitList.Add(make_unit(kSoldier2, 12));
         }},
        {"a record replaced under the same id",
         [](Battle& b) { b.ClassifyGroupList[0]->UnitList[2] = make_unit(kSoldier2, 9); }},
        {"a smaller id appended",
         [](Battle& b) { b.ClassifyGroupList[0]->UnitList.Add(make_unit(kSoldier2, 3)); }},
        {"a duplicate id appended",
         [](Battle& b) { b.ClassifyGroupList[0]->UnitList.Add(make_unit(kSoldier2, 5)); }},
        {"a group emptied", [](Battle& b) { b.ClassifyGroupList[1]->UnitList.Clear(); }},
        {"a group taken away", [](Battle& b) { b.ClassifyGroupList.RemoveAt(0); }},
        {"a second group of a classify id",
         [](Battle& b) { add_group(b, kSoldier2, {make_unit(kSoldier2, 1)}); }},
        {"groups swapped",
         [](Battle& b) {
             // The local copy keeps the group alive between its removal and its return at the end
             // of the list.
             auto first = b.ClassifyGroupList[0];
             b.ClassifyGroupList.RemoveAt(0);
             b.ClassifyGroupList.Add(first);
         }},
    };
    // With a unit made during the frame in no group, and without (then the groups of the
    // previous index are the battle's until the change, and a renewal keeps them in place).
    for (const bool made_in_frame : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            SCOPED_TRACE(made_in_frame ? "unit made in the frame" : "no unit made");
            Battle battle;
            add_group(battle, kSoldier2,
                      {make_unit(kSoldier2, 2), make_unit(kSoldier2, 5), make_unit(kSoldier2, 9)});
            add_group(battle, kTower2, {make_unit(kTower2, 1), make_unit(kTower2, 4)});
            // Two separate indexes are needed, because one gives its storage to a new index while
            // the other is renewed in place.
            BattleUnitCache previous(battle);
            BattleUnitCache renewed(battle);
            if (made_in_frame) {
                // The new index never sees this unit, as no group holds it. The recycled and the
                // renewed index must therefore forget it too, and id 7 of kSoldier1 must find
                // nothing.
                const auto unit = make_unit(kSoldier1, 7);  // in no group
                previous.AddUnit(unit);
                renewed.AddUnit(unit);
            }
            c.change(battle);

            // Built from the battle after the change and without any earlier storage, so it serves
            // as the expected answer for the other two.
            const BattleUnitCache fresh(battle);
            const BattleUnitCache recycled(battle, &previous);
            renewed.Renew(battle);
            for (const BattleClassifyID id : {kSoldier1, kSoldier2, kTower2}) {
                EXPECT_EQ(entries_of(recycled, id), entries_of(fresh, id)) << static_cast<int32_t>(id);
                EXPECT_EQ(entries_of(renewed, id), entries_of(fresh, id)) << static_cast<int32_t>(id);
                // Runs past the highest id in use, 12, and over the gaps between ids, so that
                // lookups which must fail are compared as well as hits.
                for (int32_t unit_id = 0; unit_id < 14; ++unit_id) {
                    EXPECT_EQ(recycled.FindUnit(id, unit_id), fresh.FindUnit(id, unit_id)) << unit_id;
                    EXPECT_EQ(renewed.FindUnit(id, unit_id), fresh.FindUnit(id, unit_id)) << unit_id;
                }
            }
        }
    }
}

TEST(BattleUnitCacheTest, LookupsThatFindNothingAnswerNull) {
    Battle battle;
    add_group(battle, kSoldier2, {make_unit(kSoldier2, 1)});
    BattleUnitCache cache(battle);
    // This unit is in no group. It is put into the output before each failing lookup, so that a
    // lookup which left the output untouched would be noticed.
    auto stale = make_unit(kTower2, 8);

    std::shared_ptr<BattleUnit> unit = stale;
    EXPECT_FALSE(cache.TryGetUnit(kSoldier2, 2, unit));
    EXPECT_EQ(unit, nullptr);
    unit = stale;
    // No group has this classify id at all, while the lookup before it failed on the unit id
    // within a known group.
    EXPECT_FALSE(cache.TryGetUnit(kTower2, 1, unit));
    EXPECT_EQ(unit, nullptr);
    unit = stale;
    // A null target counts as not found and also clears the output.
    EXPECT_FALSE(cache.TryGetUnit(std::shared_ptr<BattleUnitTarget>(), unit));
    EXPECT_EQ(unit, nullptr);

    auto target = std::make_shared<BattleUnitTarget>();
    target->ClassifyId = kSoldier2;
    target->UnitId = 1;
    EXPECT_TRUE(cache.TryGetUnit(target, unit));
    EXPECT_EQ(unit->Id, 1);

    BattleUnitCache::UnitDict other;
    // The pointer starts out non-null for the same reason as the stale unit above: a failed lookup
    // has to reset it.
    const BattleUnitCache::UnitDict* dict = &other;
    EXPECT_FALSE(cache.TryGetUnitDict(kTower2, dict));
    EXPECT_EQ(dict, nullptr);
}

// The source has id 1 and is missing from the hits, while its neighbour 2 from the same group is
// hit, so only the source itself is left out and not its camp.
TEST(BattleUnitCacheTest, CollisionQueryLeavesOutTheSourceAndTheDead) {
    Battle battle;
    auto source = make_unit(kSoldier1, 1, 0, 0);
    add_group(battle, kSoldier1, {source, make_unit(kSoldier1, 2, 1, 0)});
    std::vector<std::shared_ptr<BattleUnit>> enemies;
    // Every status, each on an overlapping unit whose id is the status.
    for (int32_t status = 0; status <= 14; ++status) {
        if (status > 3 && status < 8) continue;
        // The id is 100 plus the status, so the expected hits 100 to 103 stand for the statuses 0
        // to 3. Statuses 8 to 14 overlap just as much but are not hit.
        auto unit = make_unit(kSoldier2, 100 + status, 0, 1);
        unit->Status = static_cast<BattleUnitStatus>(status);
        enemies.push_back(unit);
    }
    // About 14 away from the source, while the two radii reach only 2.
    enemies.push_back(make_unit(kSoldier2, 200, 10, 10));  // alive but out of reach
    add_group(battle, kSoldier2, enemies);
    BattleUnitCache cache(battle);

    BattleUnitCache::UnitList hits;
    const std::vector<BattleClassifyID> filter = {kSoldier1, kSoldier2};
    ASSERT_TRUE(cache.TryCheckCollision(filter, *source, hits));
    EXPECT_EQ(ids_of(hits), (std::vector<int32_t>{2, 100, 101, 102, 103}));
}

// The hits follow the filter and not the battle's group order: the tower comes first although its
// group was added last. A repeated filter entry repeats its units, and one without units adds
// nothing.
TEST(BattleUnitCacheTest, CollisionQueryFollowsTheFilterOrderAndRepeats) {
    Battle battle;
    auto source = make_unit(kSoldier1, 1);
    add_group(battle, kSoldier1, {source});
    add_group(battle, kSoldier2, {make_unit(kSoldier2, 3), make_unit(kSoldier2, 4)});
    add_group(battle, kTower2, {make_unit(kTower2, 9)});
    BattleUnitCache cache(battle);
    // Added after the index was built, so it comes behind 3 and 4 in the hits despite its smaller
    // id.
    cache.AddUnit(make_unit(kSoldier2, 2));

    BattleUnitCache::UnitList hits = {make_unit(kTower2, 77)};  // replaced, not appended to
    // This filter is a Repeated, while the other tests pass a vector; the query has to accept
    // both.
    platform::proto::Repeated<BattleClassifyID> filter = {kTower2, kSoldier2, BattleClassifyID::Base_Camp_2,
                                                          kTower2};
    ASSERT_TRUE(cache.TryCheckCollision(filter, *source, hits));
    EXPECT_EQ(ids_of(hits), (std::vector<int32_t>{9, 3, 4, 2, 9}));

    const std::vector<BattleClassifyID> nothing = {BattleClassifyID::Base_Camp_2};
    // The list still holds the five earlier hits at this point, so a query that finds nothing has
    // to empty it as well as return false.
    EXPECT_FALSE(cache.TryCheckCollision(nothing, *source, hits));
    EXPECT_TRUE(hits.empty());
}

TEST(BattleUnitCacheTest, UnitsWithoutColliderAreSkippedAndLogged) {
    // Captures from before the index is built, so the single line expected at the end covers
    // building it as well as the query.
    tarvane_test_support::LogCapture log;
    Battle battle;
    // The source is in no group of the battle; the query needs only its own record.
    auto source = make_unit(kSoldier1, 1);
    auto bare = make_unit(kSoldier2, 2);
    bare->ColliderInfo = nullptr;
    add_group(battle, kSoldier2, {bare, make_unit(kSoldier2, 3)});
    BattleUnitCache cache(battle);

    BattleUnitCache::UnitList hits;
    const std::vector<BattleClassifyID> filter = {kSoldier2};
    ASSERT_TRUE(cache.TryCheckCollision(filter, *source, hits));
    // One unit without a collider must not end the query, so the unit listed after it is still
    // hit.
    EXPECT_EQ(ids_of(hits), (std::vector<int32_t>{3}));
    EXPECT_EQ(log.lines.size(), 1u);
}

}  // namespace
}  // namespace DIDadezazev::Battle
