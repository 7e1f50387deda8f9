/*
 * Checks the helpers that turn configured values into results: random draws from a range, values
 * that grow with two levels, and addresses written as URLs. Expected numbers are exact, taken from
 * a second generator with the same seed or from integer arithmetic on raw fixed-point values. Each
 * helper is also given an absent value, which must yield zero or an empty string and not fail.
 */
#include <gtest/gtest.h>

#include <limits>
#include <set>

#include "framework/config/ValueTypes.h"
#include "platform/engine/system/Log.h"
#include "platform/random/Random.h"

namespace DIDadezazev {
namespace {

using platform::fix64::Fix64;
using platform::random::Random;

std::shared_ptr<RandomValue> range(float min, float max) {
    return std::make_shared<RandomValue>(RandomValue{Fix64(min), Fix64(max)});
}

// Returns the distinct results of many draws, so a test can compare the set of reachable values
// and ignore order and frequency.
std::set<std::int32_t> drawn_values(const std::shared_ptr<RandomValue>& value, Random* random, int draws) {
    std::set<std::int32_t> seen;
    for (int i = 0; i < draws; ++i) {
        const Fix64 result = RandomValueExtension::RandomValue(value, random);
        // The low 32 bits of the raw value are the fraction. They are zero for whole numbers,
        // negative ones included.
        EXPECT_EQ(result.Raw() & 0xFFFFFFFF, 0) << "not a whole number";
        seen.insert(result.ToInt());
    }
    return seen;
}

// Both bounds are floored and the upper one is excluded: 1.5 to 3.5 becomes 1 to 3 and gives 1 or
// 2, and -2.5 to 0.5 becomes -3 to 0 and gives -3 to -1. Equal bounds give that bound. The fixed
// seed makes the 200 draws repeatable.
TEST(RandomValueExtensionTest, DrawsWholeNumbersFromFloorMinUpToFloorMax) {
    Random random(11);
    EXPECT_EQ(drawn_values(range(1.5f, 3.5f), &random, 200), (std::set<std::int32_t>{1, 2}));
    EXPECT_EQ(drawn_values(range(4, 4), &random, 20), (std::set<std::int32_t>{4}));
    EXPECT_EQ(drawn_values(range(-2.5f, 0.5f), &random, 200), (std::set<std::int32_t>{-3, -2, -1}));
    // Without a generator each draw seeds a new one from the clock.
    EXPECT_EQ(drawn_values(range(4, 4), nullptr, 5), (std::set<std::int32_t>{4}));
    for (std::int32_t v : drawn_values(range(0, 100), nullptr, 50)) {
        EXPECT_GE(v, 0);
        EXPECT_LT(v, 100);
    }
}

// Two generators with one seed stay in step only if each value takes exactly one Next(100, 300);
// an extra draw would make the following results differ.
TEST(RandomValueExtensionTest, UsesTheGivenGeneratorsNextDraw) {
    Random random(2024), reference(2024);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(RandomValueExtension::RandomValue(range(100, 300), &random),
                  Fix64(reference.Next(100, 300)));
}

TEST(RandomValueExtensionTest, AbsentOrInvertedRanges) {
    EXPECT_EQ(RandomValueExtension::RandomValue(std::shared_ptr<RandomValue>()), Fix64::Zero);
    EXPECT_EQ(RandomValueExtension::RandomValue(nullptr), Fix64::Zero);
    std::vector<std::string> lines;
    // The sink refers to the local lines, so the previous one is put back before the test ends.
    auto previous = platform::engine::Log::SetSink(
        [&](platform::engine::LogChannel, std::string_view line) { lines.emplace_back(line); });
    Random random(1);
    // With the bounds the wrong way round, the result is Min, and one error line is logged.
    EXPECT_EQ(RandomValueExtension::RandomValue(range(5, 2), &random), Fix64(5));
    platform::engine::Log::SetSink(previous);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "[E]> RandomValue error: Max [2] below Min [5]");
}

struct GrowCase {
    std::int32_t level;
    std::int32_t battle_level;
    std::int32_t expected;
};

// The result is base * factor1^(level - 1) * factor2^(battle_level - 1). For levels 3 and 2 that
// is 10 * 4 * 3 = 120. Levels below 1 count as 1, so -5 and -5 give the plain 10.
TEST(GrowableValueExtensionTest, BaseTimesPowersOfBothFactors) {
    const auto value = std::make_shared<GrowableValue>(GrowableValue{Fix64(10), Fix64(2), Fix64(3)});
    const GrowCase cases[] = {
        {1, 1, 10}, {3, 1, 40}, {3, 2, 120}, {0, 1, 10}, {-5, -5, 10}, {1, 3, 90}, {2, 2, 60},
    };
    for (const GrowCase& c : cases)
        EXPECT_EQ(GrowableValueExtension::Value(value, c.level, c.battle_level), Fix64(c.expected))
            << c.level << " " << c.battle_level;
}

// The text "5" sets the base only. At level 1 the zero factor is not applied and 5 remains; at
// level 2 it is applied once and gives 0.
TEST(GrowableValueExtensionTest, UnsetFactorsAreZeroAndAbsentIsZero) {
    std::shared_ptr<GrowableValue> parsed;
    ASSERT_TRUE(GrowableValue::TryParse("5", parsed));
    EXPECT_EQ(GrowableValueExtension::Value(parsed, 1, 1), Fix64(5));
    EXPECT_EQ(GrowableValueExtension::Value(parsed, 2, 1), Fix64::Zero);
    EXPECT_EQ(GrowableValueExtension::Value(std::shared_ptr<GrowableValue>(), 3, 3), Fix64::Zero);
}

// Each product drops its low bits, so another order of multiplication could differ in the last
// bit. The test repeats the expected order on raw integers.
TEST(GrowableValueExtensionTest, ProductsTruncateInTheirOrder) {
    const Fix64 factor(1.1f);
    const auto value = std::make_shared<GrowableValue>(GrowableValue{Fix64(7.3f), factor, factor});
    // Every product of positive raw values is floor(a * b / 2^32): level 3 gives ((1 * g) * g), then
    // base * that, then * g for battle level 2.
    using U = unsigned __int128;
    // 128 bits hold the full product of two 64-bit raw values before it is shifted down.
    const U g = static_cast<U>(factor.Raw());
    const U f1 = (((U{1} << 32) * g >> 32) * g) >> 32;
    const U with_base = (static_cast<U>(Fix64(7.3f).Raw()) * f1) >> 32;
    const U expected = (with_base * g) >> 32;
    EXPECT_EQ(GrowableValueExtension::Value(value, 3, 2).Raw(), static_cast<std::int64_t>(expected));
}

// The largest int32 is used as the level. Doubling has to stop at MaxValue and not wrap, a factor
// of one changes nothing, and a zero battle factor brings the result to zero.
TEST(GrowableValueExtensionTest, HugeLevelsEndAtAFixedPoint) {
    const std::int32_t huge = std::numeric_limits<std::int32_t>::max();
    const auto doubling = std::make_shared<GrowableValue>(GrowableValue{Fix64(1), Fix64(2), Fix64::One});
    EXPECT_EQ(GrowableValueExtension::Value(doubling, huge, huge), Fix64::MaxValue);
    const auto flat = std::make_shared<GrowableValue>(GrowableValue{Fix64(3), Fix64::One, Fix64::Zero});
    EXPECT_EQ(GrowableValueExtension::Value(flat, huge, 1), Fix64(3));
    EXPECT_EQ(GrowableValueExtension::Value(flat, huge, huge), Fix64::Zero);
}

// Ports 0, 80, 443 and 8080 are left out of the URL; any other port here is written as it stands,
// even -1.
TEST(AddressExtensionTest, DefaultPortsAreLeftOut) {
    const std::pair<std::int32_t, const char*> cases[] = {
        {0, "host"},         {80, "host"},  {443, "host"},   {8080, "host"},
        {8081, "host:8081"}, {1, "host:1"}, {-1, "host:-1"},
    };
    for (const auto& [port, url] : cases)
        EXPECT_EQ(AddressExtension::ToUrl(std::make_shared<Address>(Address{"host", port})), url) << port;
    std::shared_ptr<Address> parsed;
    // An address text without a port parses, and the result is written as the bare host.
    ASSERT_TRUE(Address::TryParse("10.0.0.2", parsed));
    EXPECT_EQ(AddressExtension::ToUrl(parsed), "10.0.0.2");
    EXPECT_EQ(AddressExtension::ToUrl(std::shared_ptr<Address>()), "");
}

}  // namespace
}  // namespace DIDadezazev
