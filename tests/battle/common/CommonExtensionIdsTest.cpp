/*
 * Pins the CommonExtension helpers that pack ids, translate between the battle's enums, classify
 * directions and turn numbers into Fix64 raw values. Most tests walk a table of expected results,
 * casting plain integers to the enum so that values without a meaning are covered as well as the
 * valid ones. The helpers are called directly, with no battle or fixture behind them. A changed
 * enum number or mapping therefore shows up here as a mismatch at one traced input.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <memory>

#include "battle/common/CommonExtensionIds.h"

namespace DIDadezazev::Battle {
namespace {

using Common::BattleCamp;
using Common::ResourceType;
namespace Ext = CommonExtension;

TEST(CommonExtensionIdsTest, FullIdsPackAMainIdWithALevel) {
    struct Case {
        int32_t id;
        int32_t level;
        int32_t full;
    };
    // The full id is the main id times 100 plus the level: 12 and 3 give 1203. For negative ids
    // both parts carry the sign, so -1203 splits back into -12 and -3. Splitting relies on the
    // level staying within two digits, 99 being the largest one here.
    const Case cases[] = {{12, 3, 1203}, {12, 0, 1200}, {0, 99, 99}, {-12, -3, -1203}, {7, 0, 700}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.full);
        EXPECT_EQ(Ext::FullID(c.id, c.level), c.full);
        EXPECT_EQ(Ext::ParseMainID(c.full), c.id);
        EXPECT_EQ(Ext::ParseLevel(c.full), c.level);
    }
}

TEST(CommonExtensionIdsTest, OppositeBattleCamp) {
    EXPECT_EQ(Ext::OppositeBattleCamp(BattleCamp::BattleCamp_Camp_1), BattleCamp::BattleCamp_Camp_2);
    EXPECT_EQ(Ext::OppositeBattleCamp(BattleCamp::BattleCamp_Camp_2), BattleCamp::BattleCamp_Camp_1);
    EXPECT_EQ(Ext::OppositeBattleCamp(BattleCamp::BattleCamp_Camp_None), BattleCamp::BattleCamp_Camp_None);
    // A value that is no camp gives None, the same answer as None itself.
    EXPECT_EQ(Ext::OppositeBattleCamp(static_cast<BattleCamp>(7)), BattleCamp::BattleCamp_Camp_None);
}

// Each mapping over every input 0..9: the index is the input, the entry the expected result.
TEST(CommonExtensionIdsTest, EnumMappingsOverEveryValue) {
    // The tables agree with each other: fixed type 1 becomes unit 2, and unit 2 goes back to fixed
    // type 1. The soldier is the exception, since resource 4 becomes unit 1 but unit 1 gives
    // resource 0.
    const int32_t fixed_to_unit[] = {0, 2, 3, 4, 0, 0, 0, 0, 0, 0};
    const int32_t resource_to_unit[] = {0, 0, 3, 2, 1, 4, 0, 0, 0, 0};
    const int32_t fixed_to_resource[] = {0, 3, 2, 5, 0, 0, 0, 0, 0, 0};
    const int32_t unit_to_resource[] = {0, 0, 3, 2, 5, 0, 0, 0, 0, 0};
    const int32_t unit_to_fixed[] = {0, 0, 1, 2, 3, 0, 0, 0, 0, 0};
    // A soldier card (4) has no slot type of its own.
    const int32_t resource_to_fixed[] = {0, 0, 2, 1, 0, 3, 0, 0, 0, 0};
    // The bound must match the ten entries of every table above, or the lookups would read past
    // their ends.
    for (int32_t v = 0; v < 10; ++v) {
        SCOPED_TRACE(v);
        const auto fixed = static_cast<BattleFixedLocationType>(v);
        const auto resource = static_cast<ResourceType>(v);
        const auto unit = static_cast<BattleUnitType>(v);
        EXPECT_EQ(static_cast<int32_t>(Ext::ToBattleUnitType(fixed)), fixed_to_unit[v]);
        EXPECT_EQ(static_cast<int32_t>(Ext::ToBattleUnitType(resource)), resource_to_unit[v]);
        EXPECT_EQ(static_cast<int32_t>(Ext::ToResourceType(fixed)), fixed_to_resource[v]);
        EXPECT_EQ(static_cast<int32_t>(Ext::ToResourceType(unit)), unit_to_resource[v]);
        EXPECT_EQ(static_cast<int32_t>(Ext::ToFixedLocationType(unit)), unit_to_fixed[v]);
        EXPECT_EQ(static_cast<int32_t>(Ext::ToFixedLocationType(resource)), resource_to_fixed[v]);
    }
}

// The four main directions answer to one test each, and the three steps between two of them answer
// to both neighbours: 1 to 3 are up and right, 13 to 15 are left and up.
TEST(CommonExtensionIdsTest, DirectionTestsOverEveryDirection) {
    struct Case {
        bool up, right, down, left;
    };
    // Clockwise from Up (0): Right 4, Down 8, Left 12.
    const Case cases[16] = {
        {true, false, false, false}, {true, true, false, false},  {true, true, false, false},
        {true, true, false, false},  {false, true, false, false}, {false, true, true, false},
        {false, true, true, false},  {false, true, true, false},  {false, false, true, false},
        {false, false, true, true},  {false, false, true, true},  {false, false, true, true},
        {false, false, false, true}, {true, false, false, true},  {true, false, false, true},
        {true, false, false, true},
    };
    for (int32_t v = 0; v < 16; ++v) {
        SCOPED_TRACE(v);
        const auto d = static_cast<BattleDirection>(v);
        EXPECT_EQ(Ext::IsUp(d), cases[v].up);
        EXPECT_EQ(Ext::IsRight(d), cases[v].right);
        EXPECT_EQ(Ext::IsDown(d), cases[v].down);
        EXPECT_EQ(Ext::IsLeft(d), cases[v].left);
    }
    // Directions do not wrap: 16 is not taken as 0 (Up) but fails all four tests.
    const auto outside = static_cast<BattleDirection>(16);
    EXPECT_FALSE(Ext::IsUp(outside) || Ext::IsRight(outside) || Ext::IsDown(outside) || Ext::IsLeft(outside));
}

// A raw value holds the number times 2^32, so 1 becomes 4294967296 and 0.5 becomes 2147483648. The
// braced types choose the overload under test.
TEST(CommonExtensionIdsTest, ConvertFix64RawValue) {
    EXPECT_EQ(Ext::ConvertFix64RawValue(int32_t{1}), 4294967296);
    EXPECT_EQ(Ext::ConvertFix64RawValue(int32_t{-1}), -4294967296);
    EXPECT_EQ(Ext::ConvertFix64RawValue(int32_t{2147483647}), int64_t{2147483647} << 32);
    EXPECT_EQ(Ext::ConvertFix64RawValue(0.5f), 2147483648);
    // The expected value comes from the float nearest to -0.3, about -0.300000012; the exact
    // decimal would give roughly -1288490189.
    EXPECT_EQ(Ext::ConvertFix64RawValue(-0.3f), -1288490240);
    // 1e-10 times 2^32 is about 0.43, less than one raw unit, so it becomes 0.
    EXPECT_EQ(Ext::ConvertFix64RawValue(1e-10f), 0);
    EXPECT_EQ(Ext::ConvertFix64RawValue(int64_t{3}), int64_t{3} << 32);
    // Only the low 32 bits of a long count.
    EXPECT_EQ(Ext::ConvertFix64RawValue((int64_t{1} << 32) + 3), int64_t{3} << 32);
    EXPECT_EQ(Ext::ConvertFix64RawValue(int64_t{-1}), -4294967296);
    // Bit 31 moves up to bit 63, the sign bit, so this positive count comes out as the smallest
    // int64.
    EXPECT_EQ(Ext::ConvertFix64RawValue(int64_t{0x80000000}), std::numeric_limits<int64_t>::min());
}

}  // namespace
}  // namespace DIDadezazev::Battle
