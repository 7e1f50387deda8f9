/*
 * Checks that Fix64::Sqrt returns the exact floor of the root. For a raw value r that is
 * floor(sqrt(r * 2^32)), since argument and result both carry the scale 2^32. Known points come
 * first, then samples and the neighbours of squares are compared with the reference root, and
 * negative input must throw.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/fix64/Fix64.h"
#include "tests/platform/fix64/Fix64Reference.h"

namespace platform::fix64 {
namespace {

namespace ref = reference;

struct SqrtCase {
    std::int64_t raw;
    std::int64_t expected_raw;
};

TEST(Fix64SqrtTest, ExactToTheLastBitAtKnownPoints) {
    const SqrtCase cases[] = {
        {0, 0},
        {1, 65536},                                      // sqrt(2^-32) = 2^-16
        {2, 92681},                                      // floor(sqrt(2^33))
        {std::int64_t{1} << 32, std::int64_t{1} << 32},  // sqrt(1) = 1
        {std::int64_t{4} << 32, std::int64_t{2} << 32},
        {std::int64_t{2} << 32, 6074000999},  // floor(sqrt(2) * 2^32)
        {std::int64_t{1} << 31, 3037000499},  // floor(sqrt(0.5) * 2^32)
        {ref::kMax, 199032864766430},         // floor(sqrt((2^63 - 1) * 2^32))
        {(std::int64_t{1} << 62), std::int64_t{1} << 47},
    };
    for (const SqrtCase& c : cases)
        EXPECT_EQ(Fix64::Sqrt(Fix64::FromRaw(c.raw)).Raw(), c.expected_raw) << c.raw;
}

TEST(Fix64SqrtTest, MatchesDigitByDigitRootOverSamples) {
    for (std::int64_t raw : ref::SampleValues(20000)) {
        // The samples hold both signs, so negatives are flipped. The minimum has no positive
        // counterpart in 64 bits and becomes the maximum.
        if (raw < 0) raw = raw == ref::kMin ? ref::kMax : -raw;
        ASSERT_EQ(Fix64::Sqrt(Fix64::FromRaw(raw)).Raw(), ref::Sqrt(raw)) << raw;
    }
}

TEST(Fix64SqrtTest, SquaresAndTheirNeighbours) {
    // Where the floor of the root steps up; an estimate that is off by one shows here.
    for (std::int64_t m = 1; m < 3037000499; m = m * 3 + 1) {
        // m stays below sqrt(2^63), so the product fits. For m = 4, raw 16 has the root 4 * 65536
        // = 262144, while raw 15 floors to 253819.
        const std::int64_t square = m * m;
        EXPECT_EQ(Fix64::Sqrt(Fix64::FromRaw(square)).Raw(), m << 16) << m;
        EXPECT_EQ(Fix64::Sqrt(Fix64::FromRaw(square - 1)).Raw(), ref::Sqrt(square - 1)) << m;
    }
    for (std::int64_t root = 2; root < 199032864766430; root = root * 5 + 3) {
        const unsigned __int128 square = static_cast<unsigned __int128>(root) * root;
        // The largest raw value whose root is still below root, then the smallest whose root
        // reaches it: the first division by 2^32 rounds down, the second up. For root 2 they are
        // raw 0 and raw 1.
        const std::int64_t below = static_cast<std::int64_t>((square - 1) >> 32);
        const std::int64_t above = static_cast<std::int64_t>((square + 0xFFFFFFFF) >> 32);
        EXPECT_EQ(Fix64::Sqrt(Fix64::FromRaw(below)).Raw(), ref::Sqrt(below)) << root;
        EXPECT_EQ(Fix64::Sqrt(Fix64::FromRaw(above)).Raw(), ref::Sqrt(above)) << root;
        EXPECT_GE(ref::Sqrt(above), root);
    }
}

TEST(Fix64SqrtTest, NegativeArgumentIsRefused) {
    EXPECT_THROW(Fix64::Sqrt(Fix64::FromRaw(-1)), std::domain_error);
    EXPECT_THROW(Fix64::Sqrt(Fix64::MinValue), std::domain_error);
}

}  // namespace
}  // namespace platform::fix64
