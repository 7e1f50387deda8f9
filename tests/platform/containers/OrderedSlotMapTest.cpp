/*
 * Checks a map that iterates by slot: new keys are appended, and a removed key leaves a slot that
 * a later insertion fills. Order therefore equals insertion order only until the first removal,
 * and callers that depend on it must know this.
 */
#include "platform/containers/OrderedSlotMap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform::containers {
namespace {

using Map = OrderedSlotMap<int, std::string>;

std::vector<int> keys_of(const Map& map) {
    return map.Keys();
}

TEST(OrderedSlotMapTest, InsertsIterateInInsertionOrder) {
    Map map;
    for (int key : {5, 1, 9})
        map.Set(key, std::to_string(key));
    EXPECT_EQ(keys_of(map), (std::vector<int>{5, 1, 9}));
    EXPECT_EQ(map.Size(), 3u);
}

TEST(OrderedSlotMapTest, ANewEntryTakesTheSlotOfTheLastRemovedOne) {
    Map map;
    for (int key : {1, 2, 3, 4})
        map.Set(key, "");
    map.Remove(2);
    map.Set(5, "");
    EXPECT_EQ(keys_of(map), (std::vector<int>{1, 5, 3, 4}));
    // Two removals: the later freed slot is taken first.
    map.Remove(1);
    map.Remove(4);
    // Removing 1 and then 4 freed the first and the fourth slot. Key 6 takes the fourth, 7 the
    // first, and 8 finds none free and is appended.
    map.Set(6, "");
    map.Set(7, "");
    map.Set(8, "");
    EXPECT_EQ(keys_of(map), (std::vector<int>{7, 5, 3, 6, 8}));
}

TEST(OrderedSlotMapTest, WritingAnExistingKeyReplacesInPlace) {
    Map map;
    map.Set(1, "a");
    map.Set(2, "b");
    map.Set(1, "c");
    EXPECT_EQ(keys_of(map), (std::vector<int>{1, 2}));
    EXPECT_EQ(*map.Find(1), "c");
    EXPECT_EQ(map.Size(), 2u);
}

TEST(OrderedSlotMapTest, LookupsAndRemovalsOfAbsentKeys) {
    Map map;
    map.Set(1, "a");
    std::string value;
    EXPECT_FALSE(map.TryGetValue(2, value));
    EXPECT_EQ(map.Find(2), nullptr);
    EXPECT_FALSE(map.Remove(2));
    EXPECT_TRUE(map.TryGetValue(1, value));
    EXPECT_EQ(value, "a");
    EXPECT_TRUE(map.Remove(1));
    EXPECT_FALSE(map.Contains(1));
    EXPECT_TRUE(map.Empty());
    // The removed entry's slot must not show up in iteration.
    EXPECT_EQ(map.begin(), map.end());
}

TEST(OrderedSlotMapTest, ClearForgetsFreedSlots) {
    Map map;
    map.Set(1, "");
    map.Set(2, "");
    map.Remove(1);
    // One slot is free at this point; 3 and 4 must still be placed from the start, in order.
    map.Clear();
    map.Set(3, "");
    map.Set(4, "");
    EXPECT_EQ(keys_of(map), (std::vector<int>{3, 4}));
}

}  // namespace
}  // namespace platform::containers
