/*
 * Checks the container helpers that the battle rules share: fetching or creating a map entry,
 * replacing one map with another, merging maps and searching a list. The ordered message map is
 * built by map_of and read back by entries_of as key and pointer pairs, so one comparison covers
 * keys, order and record identity at once. Some cases run on std::map as well, where order comes
 * from the key instead of from insertion.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "battle/common/CommonExtension.h"
#include "platform/proto/OrderedMap.h"
#include "platform/proto/Repeated.h"

namespace DIDadezazev::Battle {
namespace {

using Common::RewardData;
namespace Ext = CommonExtension;
using RewardPtr = std::shared_ptr<RewardData>;
using MessageMap = platform::proto::OrderedMap<int32_t, RewardPtr>;

// Each call allocates a new record, so two rewards with equal fields still differ as pointers and
// a test can tell which one a map holds.
RewardPtr reward(int32_t id, int32_t count) {
    auto r = std::make_shared<RewardData>();
    r->Id = id;
    r->Count = count;
    return r;
}

// Keys go in through Set in the listed order, which is the order that iteration and Keys() are
// expected to give back.
MessageMap map_of(std::initializer_list<std::pair<int32_t, RewardPtr>> entries) {
    MessageMap map;
    for (const auto& [key, value] : entries)
        map.Set(key, value);
    return map;
}

std::vector<std::pair<int32_t, RewardPtr>> entries_of(const MessageMap& map) {
    std::vector<std::pair<int32_t, RewardPtr>> entries;
    for (const auto& [key, value] : map)
        entries.emplace_back(key, value);
    return entries;
}

TEST(CommonExtensionMapTest, EnsureGetValueOnAMessageMap) {
    const RewardPtr stored = reward(4, 10);
    MessageMap map = map_of({{4, stored}});

    // Pointer equality shows that the stored record itself comes back, and the size check shows
    // that a hit adds nothing.
    EXPECT_EQ(Ext::EnsureGetValue(map, 4), stored);
    EXPECT_EQ(map.size(), 1u);

    const RewardPtr created = Ext::EnsureGetValue(map, 9);
    ASSERT_TRUE(created);
    EXPECT_EQ(created->Id, 0);
    EXPECT_EQ(created->Count, 0);
    EXPECT_EQ(map.Keys(), (std::vector<int32_t>{4, 9}));
    // Later calls find the record that was stored, and changes through it stick.
    created->Count = 3;
    EXPECT_EQ(Ext::EnsureGetValue(map, 9)->Count, 3);
}

// For a map of numbers a missing key gets the value type's zero. Asking for 7 gives 0 and also
// stores it, so totals grows from one entry to two.
TEST(CommonExtensionMapTest, EnsureGetValueOnAPlainMap) {
    std::map<int32_t, RewardPtr> records;
    const RewardPtr first = Ext::EnsureGetValue(records, 2);
    ASSERT_TRUE(first);
    EXPECT_EQ(Ext::EnsureGetValue(records, 2), first);
    EXPECT_EQ(records.size(), 1u);

    std::map<int32_t, int64_t> totals = {{1, 50}};
    EXPECT_EQ(Ext::EnsureGetValue(totals, 1), 50);
    EXPECT_EQ(Ext::EnsureGetValue(totals, 7), 0);
    EXPECT_EQ(totals.size(), 2u);
}

TEST(CommonExtensionMapTest, SyncCopiesTheTargetInItsOrderSharingValues) {
    const RewardPtr a = reward(1, 1), b = reward(2, 2), c = reward(3, 3), d = reward(1, 4);
    MessageMap map = map_of({{1, a}, {2, b}});
    const MessageMap target = map_of({{3, c}, {1, d}});
    Ext::Sync(map, target);
    EXPECT_EQ(entries_of(map), entries_of(target));

    MessageMap emptied = map_of({{1, a}});
    Ext::Sync(emptied, MessageMap());
    EXPECT_TRUE(emptied.empty());

    // Source and destination are the same object here. Clearing the destination before reading the
    // source would lose both entries, so the map has to come out unchanged.
    Ext::Sync(map, map);
    EXPECT_EQ(entries_of(map), entries_of(target));
}

TEST(CommonExtensionMapTest, AppendKeepsPlacesAndTakesTheTargetsValues) {
    const RewardPtr a = reward(1, 1), b = reward(2, 2), c = reward(3, 3), d = reward(1, 4);
    MessageMap map = map_of({{1, a}, {2, b}});
    Ext::Append(map, map_of({{3, c}, {1, d}}));
    // Key 1 keeps first place but now points to d, key 2 is untouched because the target lacks it,
    // and the new key 3 goes to the end, although the target lists 3 before 1.
    EXPECT_EQ(entries_of(map), (std::vector<std::pair<int32_t, RewardPtr>>{{1, d}, {2, b}, {3, c}}));

    Ext::Append(map, MessageMap());
    EXPECT_EQ(map.size(), 3u);

    std::map<int32_t, int32_t> plain = {{1, 10}};
    Ext::Append(plain, std::map<int32_t, int32_t>{{1, 11}, {2, 20}});
    EXPECT_EQ(plain, (std::map<int32_t, int32_t>{{1, 11}, {2, 20}}));
}

TEST(CommonExtensionMapTest, FindReturnsTheFirstMatchOrNull) {
    platform::proto::Repeated<RewardPtr> list = {reward(1, 5), reward(2, 7), reward(3, 7)};
    const Ext::BoolAction<RewardPtr> count_is_seven = [](const RewardPtr& r) { return r->Count == 7; };
    // Both list[1] and list[2] have a count of 7, so only a search that stops at the earlier one
    // passes.
    EXPECT_EQ(Ext::Find(list, count_is_seven), list[1]);
    EXPECT_EQ(Ext::Find(list, [](const RewardPtr& r) { return r->Id == 9; }), nullptr);
    EXPECT_EQ(Ext::Find(platform::proto::Repeated<RewardPtr>(), count_is_seven), nullptr);
}

}  // namespace
}  // namespace DIDadezazev::Battle
