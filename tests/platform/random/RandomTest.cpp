/*
 * Checks a seeded integer and floating-point generator against tabulated sequences and against a
 * second generator with the same seed. The table kCases comes from the included file and is laid
 * out as RandomCase; kMaxes and kRanges supply the arguments, matched to the expected values by
 * index. Each draw moves the state on, so the order of calls is part of what the tests expect.
 */
#include "platform/random/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <stdexcept>
#include <utility>

namespace platform::random {
namespace {

// One row is a single continuous sequence from one generator: the arrays follow each other in the
// order they are declared. Their lengths must match the loops that index them, five for kMaxes and
// nine for kRanges.
struct RandomCase {
    std::int32_t seed;
    std::array<std::int32_t, 3> next;
    std::array<std::int32_t, 5> next_max;
    std::array<std::int32_t, 9> next_range;
    std::array<double, 2> next_double;
};

constexpr std::array<std::int32_t, 5> kMaxes = {0, 1, 10, 1000, INT32_MAX};
// Several widths do not fit in an int32: from -1 to INT32_MAX is 2^31, one too many, and the full
// range is 2^32 - 1. The equal pairs are empty ranges.
constexpr std::array<std::pair<std::int32_t, std::int32_t>, 9> kRanges = {{{0, 0},
                                                                           {5, 5},
                                                                           {-10, 10},
                                                                           {100, 200},
                                                                           {INT32_MIN, 0},
                                                                           {0, INT32_MAX},
                                                                           {INT32_MIN, INT32_MAX},
                                                                           {INT32_MIN, INT32_MIN + 1},
                                                                           {-1, INT32_MAX}}};

// Expected values from an independent model of the generator (scripts/random_cases.py).
#include "tests/platform/random/RandomCases.inc"

TEST(RandomTest, EveryDrawFormMatchesTheModelForEachSeed) {
    for (const RandomCase& c : kCases) {
        // Shared by all the loops below; a fresh generator for each form would not match the
        // table.
        Random random(c.seed);
        for (std::int32_t expected : c.next)
            EXPECT_EQ(random.Next(), expected) << "seed " << c.seed;
        for (std::size_t i = 0; i < kMaxes.size(); ++i)
            EXPECT_EQ(random.Next(kMaxes[i]), c.next_max[i]) << "seed " << c.seed << " max " << kMaxes[i];
        for (std::size_t i = 0; i < kRanges.size(); ++i)
            EXPECT_EQ(random.Next(kRanges[i].first, kRanges[i].second), c.next_range[i])
                << "seed " << c.seed << " range " << kRanges[i].first << ".." << kRanges[i].second;
        for (double expected : c.next_double)
            EXPECT_EQ(random.NextDouble(), expected) << "seed " << c.seed;
    }
}

TEST(RandomTest, SameSeedSameSequenceAndSignIgnored) {
    // INT32_MIN cannot be negated in 32 bits, so it is paired with INT32_MAX, whose sequence it
    // must give.
    for (auto [a, b] : {std::pair{7, 7}, std::pair{7, -7}, std::pair{INT32_MIN, INT32_MAX}}) {
        Random first(a), second(b);
        for (int i = 0; i < 1000; ++i)
            ASSERT_EQ(first.Next(0, 1000), second.Next(0, 1000)) << a << " " << b;
    }
}

TEST(RandomTest, LongRunStaysInRange) {
    // Thousands of samples cycle through every slot of the state many times.
    Random random(99);
    for (int i = 0; i < 100000; ++i) {
        const std::int32_t value = random.Next();
        ASSERT_GE(value, 0);
        // One less than INT32_MAX, so the largest int32 is never drawn.
        ASSERT_LE(value, 2147483646);
        const double fraction = random.NextDouble();
        ASSERT_GE(fraction, 0.0);
        ASSERT_LT(fraction, 1.0);
        const std::int32_t bounded = random.Next(-3, 4);
        ASSERT_GE(bounded, -3);
        ASSERT_LT(bounded, 4);
    }
}

TEST(RandomTest, EmptyRangesGiveTheirStartAndStillDraw) {
    Random random(5), reference(5);
    EXPECT_EQ(random.Next(0), 0);
    EXPECT_EQ(random.Next(0, 0), 0);
    EXPECT_EQ(random.Next(5, 5), 5);
    // Three plain draws stand for the three calls above: an empty range has a fixed result but
    // still uses up one draw.
    for (int i = 0; i < 3; ++i)
        reference.Next();
    EXPECT_EQ(random.Next(), reference.Next());
}

// A run counted in one call leaves the generator where the same draws one by one would.
TEST(RandomTest, ACountedRunDrawsWhatNextWouldDraw) {
    // The pairs cover the edges: no draws at all, a bound of 0 that counts only zeros, and 9999,
    // which counts all 777 draws because Next(10000) stays below 10000.
    for (auto [draws, at_most] :
         {std::pair{0, 5000}, std::pair{1, 0}, std::pair{10000, 8000}, std::pair{777, 9999}}) {
        Random counted(31), one_by_one(31);
        std::int64_t expected = 0;
        for (int i = 0; i < draws; ++i)
            expected += one_by_one.Next(10000) <= at_most ? 1 : 0;
        EXPECT_EQ(counted.CountAtMost(draws, 10000, at_most), expected) << draws << " " << at_most;
        // Equal counts alone would not show that both generators stand at the same place; the next
        // draw does.
        EXPECT_EQ(counted.Next(), one_by_one.Next());
    }
}

TEST(RandomTest, ArgumentErrorsAreRefused) {
    Random random(1);
    EXPECT_THROW(random.CountAtMost(3, -1, 0), std::invalid_argument);
    EXPECT_THROW(random.Next(-1), std::invalid_argument);
    // Reversed bounds are refused, while equal ones are accepted as an empty range.
    EXPECT_THROW(random.Next(2, 1), std::invalid_argument);
}

TEST(RandomTest, ClockSeededGeneratorsDraw) {
    // The seed is not known here, so only the range of the result can be checked.
    Random random;
    const std::int32_t value = random.Next(10, 20);
    EXPECT_GE(value, 10);
    EXPECT_LT(value, 20);
}

}  // namespace
}  // namespace platform::random
