/*
 * Exercises OrderedMap, which iterates in insertion order, through its public calls. Small cases
 * pin the order rules, and a long pseudo-random run compares the map with a vector of pairs. The
 * rest covers removal during iteration, equality and hash, null message values, and copy and move.
 * Several tests go far beyond a handful of keys, because small and large maps look keys up in
 * different ways.
 */
#include "platform/proto/OrderedMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace platform::proto {
namespace {

template <class K, class V>
std::vector<K> keys_of(const OrderedMap<K, V>& map) {
    std::vector<K> keys;
    for (const auto& [key, value] : map)
        keys.push_back(key);
    return keys;
}

TEST(OrderedMapTest, KeepsInsertionOrderAndPlacesOfReplacedKeys) {
    OrderedMap<int, int> map;
    map.Set(3, 30);
    map.Set(1, 10);
    map.Set(2, 20);
    // Set on a present key changes the value in place, so 3 stays first. TryAdd leaves a present
    // key alone and returns false.
    map.Set(3, 33);
    EXPECT_EQ(keys_of(map), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(map.At(3), 33);
    EXPECT_FALSE(map.TryAdd(1, 99));
    EXPECT_EQ(map.At(1), 10);
}

TEST(OrderedMapTest, RemovedKeyLosesItsPlaceAndReturnsAtTheEnd) {
    OrderedMap<int, int> map;
    for (int key : {5, 6, 7})
        map.Set(key, key);
    EXPECT_TRUE(map.Remove(5));
    EXPECT_FALSE(map.Remove(5));
    EXPECT_EQ(keys_of(map), (std::vector<int>{6, 7}));
    map.Set(5, 50);
    EXPECT_EQ(keys_of(map), (std::vector<int>{6, 7, 5}));
    EXPECT_EQ(map.size(), 3u);
}

// Past a handful of entries lookups go through the hash index, which must follow removals and
// the compaction of removed slots.
TEST(OrderedMapTest, LargeMapsStayConsistentThroughRemovalsAndCompaction) {
    OrderedMap<std::string, int> map;
    std::vector<std::string> expected;
    for (int i = 0; i < 200; ++i)
        map.Set("k" + std::to_string(i), i);
    // Keeps 0, 3, up to 198, which is 67 of 200 keys, so removed slots outnumber live ones almost
    // two to one before 60 new keys arrive.
    for (int i = 0; i < 200; ++i)
        if (i % 3 != 0) map.Remove("k" + std::to_string(i));
    for (int i = 200; i < 260; ++i)
        map.Set("k" + std::to_string(i), i);
    for (int i = 0; i < 260; ++i)
        if (i % 3 == 0 || i >= 200) expected.push_back("k" + std::to_string(i));
    EXPECT_EQ(keys_of(map), expected);
    for (const std::string& key : expected)
        ASSERT_NE(map.Find(key), nullptr) << key;
    EXPECT_EQ(map.Find("k1"), nullptr);
    // Replacing a value after all the removals must still find the old slot; a stale index would
    // add k3 a second time at the end.
    map.Set("k3", -3);
    EXPECT_EQ(keys_of(map), expected);
    EXPECT_EQ(map.At("k3"), -3);
}

// A long run of mixed operations against a plain list of pairs: the index (with its removed
// entries, growth and rebuilds) must never lose, duplicate or misplace a key.
TEST(OrderedMapTest, MixedOperationsAgreeWithAPlainList) {
    OrderedMap<int, int> map;
    std::vector<std::pair<int, int>> model;
    // Searches afresh on each call, because erase and emplace_back can invalidate iterators into
    // the vector.
    const auto model_find = [&](int key) {
        return std::find_if(model.begin(), model.end(),
                            [key](const auto& entry) { return entry.first == key; });
    };
    std::uint32_t seed = 12345;
    const auto next = [&seed](std::uint32_t bound) {
        // A linear congruential generator that wraps at 32 bits. Its lowest bits repeat after
        // short periods, so the low 8 are dropped before the modulo.
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % bound;
    };
    for (int step = 0; step < 20000; ++step) {
        // Few keys early (the small form), many later (the index), churn throughout.
        const int key = static_cast<int>(next(step < 2000 ? 12 : 300));
        const int value = step;
        switch (next(3)) {
            case 0:
                map.Set(key, value);
                if (auto found = model_find(key); found != model.end())
                    found->second = value;
                else
                    model.emplace_back(key, value);
                break;
            case 1:
                // The model is changed after the map in each case, so here it still tells whether
                // the key was present.
                EXPECT_EQ(map.Remove(key), model_find(key) != model.end());
                if (auto found = model_find(key); found != model.end()) model.erase(found);
                break;
            default:
                EXPECT_EQ(map.TryAdd(key, value), model_find(key) == model.end());
                if (model_find(key) == model.end()) model.emplace_back(key, value);
                break;
        }
        // The full comparison searches the vector for each probe, so it runs on every 250th step
        // only, 80 times in 20000.
        if (step % 250 != 0) continue;
        ASSERT_EQ(map.size(), model.size()) << step;
        std::vector<std::pair<int, int>> entries;
        for (const auto& [k, v] : map)
            entries.emplace_back(k, v);
        ASSERT_EQ(entries, model) << step;
        // 0 to 299 covers every key the run can produce, so absent keys are looked up too and a
        // leftover index entry would show.
        for (int probe = 0; probe < 300; ++probe) {
            const auto found = model_find(probe);
            const int* value_found = map.Find(probe);
            ASSERT_EQ(value_found != nullptr, found != model.end()) << step << " key " << probe;
            if (value_found) {
                ASSERT_EQ(*value_found, found->second);
            }
        }
        const OrderedMap<int, int> copy = map;
        ASSERT_TRUE(copy.Equals(map));
        // With an empty model -1 is looked up, a key the run never inserts, and both sides are
        // false. Otherwise the newest key must be found in the copy.
        ASSERT_EQ(copy.Find(model.empty() ? -1 : model.back().first) != nullptr, !model.empty());
    }
}

TEST(OrderedMapTest, RemovingWhileIteratingVisitsEveryOtherEntryOnce) {
    OrderedMap<int, int> map;
    for (int i = 0; i < 20; ++i)
        map.Set(i, i);
    std::vector<int> seen;
    for (const auto& [key, value] : map) {
        seen.push_back(key);
        // Each even key removes its successor, which still lies ahead: 0 removes 1 and the loop
        // goes on with 2. The iterator must stay valid and step over removed entries.
        if (key + 1 < 20 && key % 2 == 0) map.Remove(key + 1);
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 2, 4, 6, 8, 10, 12, 14, 16, 18}));
}

TEST(OrderedMapTest, EqualityAndHashIgnoreOrder) {
    OrderedMap<int, float> a, b, c;
    a.Set(1, 1.5f);
    a.Set(2, 2.5f);
    b.Set(2, 2.5f);
    b.Set(1, 1.5f);
    c.Set(1, 1.5f);
    c.Set(2, -2.5f);
    EXPECT_TRUE(a.Equals(b));
    EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
    EXPECT_FALSE(a.Equals(c));
    // Plain == calls 0.0f and -0.0f equal, so the map has to compare float values more strictly
    // than that.
    OrderedMap<int, float> zero, minus_zero;
    zero.Set(1, 0.0f);
    minus_zero.Set(1, -0.0f);
    EXPECT_FALSE(zero.Equals(minus_zero));
}

TEST(OrderedMapTest, MessageValuesAreNeverNull) {
    // Equals and GetHashCode are enough for the map to hold a class by shared pointer.
    struct Value {
        bool Equals(const Value&) const { return true; }
        int GetHashCode() const { return 0; }
    };
    OrderedMap<int, std::shared_ptr<Value>> map;
    map.Set(1, std::make_shared<Value>());
    // Null is refused for a present key and for a new one. The old value survives and no entry for
    // 2 remains, so a refused call leaves the map as it was.
    EXPECT_THROW(map.Set(1, nullptr), std::invalid_argument);
    EXPECT_THROW(map.Set(2, nullptr), std::invalid_argument);
    EXPECT_NE(map.At(1), nullptr);
    EXPECT_FALSE(map.ContainsKey(2));
}

TEST(OrderedMapTest, CopiesAreIndependentAndMovesEmptyTheSource) {
    OrderedMap<int, int> map;
    for (int i = 0; i < 12; ++i)
        map.Set(i, i);
    OrderedMap<int, int> copy = map;
    copy.Set(0, 100);
    copy.Remove(1);
    EXPECT_EQ(map.At(0), 0);
    EXPECT_TRUE(map.ContainsKey(1));
    OrderedMap<int, int> moved = std::move(map);
    EXPECT_EQ(moved.size(), 12u);
    // The standard only leaves its own moved-from containers in some valid state; this map
    // promises an empty one.
    EXPECT_TRUE(map.empty());  // NOLINT(bugprone-use-after-move)
    // A moved-from map must take a new value by assignment and keep the source's order.
    map = copy;
    EXPECT_EQ(keys_of(map), keys_of(copy));
}

}  // namespace
}  // namespace platform::proto
