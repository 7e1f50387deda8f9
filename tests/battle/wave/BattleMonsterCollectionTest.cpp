/*
 * Checks how random draws use up a wave's unit collection and when it fills up again. A shared
 * config lists pairs of unit id and copy count, the temp data built on it holds the counts that
 * remain, and a seeded random picks one copy per draw. Remaining counts are read straight after a
 * draw, because a refill happens inside the draw that triggers it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <vector>

#include "battle/random/CommonRandom.h"
#include "battle/wave/BattleMonsterCollectionTempData.h"
#include "framework/config/records/TarvaneMonsterCollectionConfig.h"

namespace DIDadezazev::Battle {
namespace {

// With the default arguments no refill rule applies, so the collection runs dry.
std::shared_ptr<const TarvaneMonsterCollectionConfig> collection(std::vector<IntV2> units,
                                                                 std::vector<std::int32_t> refill_ids = {},
                                                                 float refill_percent = 0) {
    auto config = std::make_shared<TarvaneMonsterCollectionConfig>();
    config->ID = 1;
    config->UnitList = std::move(units);
    config->RefillIDList = std::move(refill_ids);
    config->RefillPercent = refill_percent;
    return config;
}

// Sums V2, the copies left of each entry: {{101, 2}, {102, 1}} gives 3.
std::int32_t left_of(const BattleMonsterCollectionTempData& data) {
    return std::accumulate(data.UnitList.begin(), data.UnitList.end(), 0,
                           [](std::int32_t sum, const IntV2& entry) { return sum + entry.V2; });
}

TEST(BattleMonsterCollectionTest, DrawsWithoutReplacementThenAnswersMinusOne) {
    for (std::int32_t seed = 1; seed <= 20; ++seed) {
        BattleMonsterCollectionTempData data(collection({{101, 2}, {102, 1}}));
        CommonRandom random(seed, 0);
        std::map<std::int32_t, std::int32_t> drawn;
        // Three draws take all three copies, so the tally equals the list for every seed, whatever
        // the order.
        for (int i = 0; i < 3; ++i)
            ++drawn[data.RandomUnit(random)];
        EXPECT_EQ(drawn, (std::map<std::int32_t, std::int32_t>{{101, 2}, {102, 1}})) << "seed " << seed;
        EXPECT_EQ(data.RandomUnit(random), -1);
        EXPECT_EQ(data.RandomUnit(random), -1);
    }
}

TEST(BattleMonsterCollectionTest, RefillRules) {
    struct Case {
        const char* name;
        std::shared_ptr<const TarvaneMonsterCollectionConfig> config;
        std::vector<std::int32_t> left_after_each_draw;
    };
    // In the second case 2 of 4 left is exactly 0.5, which is not below the percent; the third
    // draw leaves 1 of 4, so it fills back to 4.
    const Case cases[] = {
        {"refill id missing from the list refills every draw",
         collection({{101, 2}, {102, 1}}, {999}),
         {3, 3, 3, 3}},
        {"share below the percent refills", collection({{101, 2}, {102, 2}}, {}, 0.5f), {3, 2, 4, 3}},
    };
    for (const Case& c : cases) {
        BattleMonsterCollectionTempData data(c.config);
        CommonRandom random(7, 0);
        for (const std::int32_t expected : c.left_after_each_draw) {
            EXPECT_NE(data.RandomUnit(random), -1) << c.name;
            EXPECT_EQ(left_of(data), expected) << c.name;
        }
    }
}

TEST(BattleMonsterCollectionTest, UsedUpKeyUnitRefills) {
    BattleMonsterCollectionTempData data(collection({{101, 1}, {102, 5}}, {101}));
    CommonRandom random(3, 0);
    // A fill holds six copies, one of them 101, so 101 comes up at least once in six draws and 30
    // draws see at least five refills.
    for (int i = 0; i < 30; ++i) {
        const std::int32_t unit = data.RandomUnit(random);
        ASSERT_NE(unit, -1);
        if (unit == 101) {
            EXPECT_EQ(left_of(data), 6);  // the key unit's last copy starts a new fill
        }
        EXPECT_EQ(data.UnitList.front().V2, 1);
    }
}

TEST(BattleMonsterCollectionTest, EmptyCollectionAnswersMinusOne) {
    // A refill of a list whose counts are 0 adds no copies, so the percent cannot prevent the -1.
    BattleMonsterCollectionTempData data(collection({{101, 0}}, {}, 0.5f));
    CommonRandom random(3, 0);
    EXPECT_EQ(data.RandomUnit(random), -1);
    EXPECT_EQ(data.RandomUnit(random), -1);
}

}  // namespace
}  // namespace DIDadezazev::Battle
