/*
 * Checks how Fix64 values are made from floats and integers and turned back into integers,
 * floating point and text. A raw value is the number times 2^32 in a signed 64-bit integer, and
 * each table pairs an input with its raw value or a raw value with its output. Going in, floats
 * truncate toward zero and values out of range saturate; coming out, integers floor and text
 * rounds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/fix64/Fix64.h"
#include "tests/platform/fix64/Fix64Reference.h"

namespace platform::fix64 {
namespace {

namespace ref = reference;

struct FloatCase {
    float value;
    std::int64_t expected_raw;
};

// 1e-9f times 2^32 is about 4.29, so it gives 4, and its negative gives -4 where a floor would
// give -5. Floats just below 2^31 are 128 apart, so 2147483520 is the largest that fits;
// 2147483648 saturates, while -2147483648 is exactly the minimum. NaN becomes zero.
TEST(Fix64ConversionTest, FromFloatTruncatesTowardZeroAndSaturates) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    const FloatCase cases[] = {
        {0.5f, std::int64_t{1} << 31},
        {-0.5f, -(std::int64_t{1} << 31)},
        {1e-10f, 0},
        {-1e-10f, 0},
        {1e-9f, 4},
        {-1e-9f, -4},
        {0.1f, 429496736},
        {0.01f, 42949672},
        {-0.0f, 0},
        {std::numeric_limits<float>::denorm_min(), 0},
        {3.4e38f, ref::kMax},
        {-3.4e38f, ref::kMin},
        {std::nanf(""), 0},
        {-inf, ref::kMin},
        {inf, ref::kMax},
        {2147483648.0f, ref::kMax},
        {-2147483648.0f, ref::kMin},
        {2147483520.0f, std::int64_t{2147483520} << 32},
        {1.5f, std::int64_t{3} << 31},
    };
    for (const FloatCase& c : cases)
        EXPECT_EQ(Fix64(c.value).Raw(), c.expected_raw) << c.value;
}

// Holds the built Fix64 and not the source number, because the rows use constructor arguments of
// different integer types.
struct IntegerCase {
    Fix64 value;
    std::int64_t expected_raw;
};

// 2^31 scaled by 2^32 is 2^63, one past the largest raw value, so it saturates. The unsigned
// 0x80000000 must do the same and not be read as a negative int.
TEST(Fix64ConversionTest, FromIntegerIsExactOrSaturates) {
    const IntegerCase cases[] = {
        {Fix64(5), std::int64_t{5} << 32},
        {Fix64(-5), -(std::int64_t{5} << 32)},
        {Fix64(std::numeric_limits<std::int32_t>::max()), std::int64_t{0x7FFFFFFF} << 32},
        {Fix64(std::numeric_limits<std::int32_t>::min()), ref::kMin},
        {Fix64(std::int64_t{1} << 31), ref::kMax},
        {Fix64(-(std::int64_t{1} << 31) - 1), ref::kMin},
        {Fix64(std::numeric_limits<std::int64_t>::max()), ref::kMax},
        {Fix64(std::numeric_limits<std::uint64_t>::max()), ref::kMax},
        {Fix64(std::uint32_t{0x80000000}), ref::kMax},
        {Fix64(7LL), std::int64_t{7} << 32},
    };
    for (const IntegerCase& c : cases)
        EXPECT_EQ(c.value.Raw(), c.expected_raw);
}

struct OutCase {
    std::int64_t raw;
    std::int32_t floor;
    double as_double;
};

TEST(Fix64ConversionTest, ToIntegerFloorsAndToFloatScalesTheRawValue) {
    const OutCase cases[] = {
        {0, 0, 0.0},
        {1, 0, 0x1p-32},
        {-1, -1, -0x1p-32},
        {std::int64_t{1} << 31, 0, 0.5},
        {-(std::int64_t{1} << 31), -1, -0.5},
        {std::int64_t{7} << 32, 7, 7.0},
        {ref::kMin, std::numeric_limits<std::int32_t>::min(), -2147483648.0},
        {ref::kMax, std::numeric_limits<std::int32_t>::max(), 2147483648.0},
    };
    for (const OutCase& c : cases) {
        const Fix64 value = Fix64::FromRaw(c.raw);
        EXPECT_EQ(value.ToInt(), c.floor) << c.raw;
        EXPECT_EQ(static_cast<std::int32_t>(value), c.floor) << c.raw;
        EXPECT_EQ(value.ToDouble(), c.as_double) << c.raw;
        EXPECT_EQ(value.ToFloat(), static_cast<float>(c.as_double)) << c.raw;
    }
    // The raw value is rounded to single precision once, then scaled exactly.
    EXPECT_EQ(Fix64::FromRaw(429496736).ToFloat(), 0.1f);
}

TEST(Fix64ConversionTest, ConstantsHaveTheirRawValues) {
    EXPECT_EQ(Fix64::Zero.Raw(), 0);
    EXPECT_EQ(Fix64::One.Raw(), std::int64_t{1} << 32);
    EXPECT_EQ(Fix64::Half.Raw(), std::int64_t{1} << 31);
    EXPECT_EQ(Fix64::MaxValue.Raw(), ref::kMax);
    EXPECT_EQ(Fix64::MinValue.Raw(), ref::kMin);
    EXPECT_EQ(Fix64::Pi.Raw(), 13493037704);  // floor(pi * 2^32)
    EXPECT_EQ(Fix64().Raw(), 0);
}

struct TextCase {
    std::int64_t raw;
    const char* text;
};

// The tenth digit is rounded, with halves going away from zero for both signs, and trailing zeros
// are dropped. The largest fraction, 1 - 2^-32, prints as 0.9999999998, so rounding never carries
// into the whole part.
TEST(Fix64ConversionTest, ToStringShowsAtMostTenFractionDigits) {
    const TextCase cases[] = {
        {0, "0"},
        {std::int64_t{1} << 32, "1"},
        {-(std::int64_t{1} << 32), "-1"},
        {std::int64_t{3} << 31, "1.5"},
        {1, "0.0000000002"},
        {-1, "-0.0000000002"},
        {429496736, "0.1000000015"},
        {std::int64_t{1} << 21, "0.0004882813"},  // 2^-11 ends in a half at the eleventh digit
        {-(std::int64_t{1} << 21), "-0.0004882813"},
        {13493037704, "3.1415926535"},
        {ref::kMax, "2147483647.9999999998"},
        {ref::kMin, "-2147483648"},
        {(std::int64_t{1} << 32) - 1, "0.9999999998"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(Fix64::FromRaw(c.raw).ToString(), c.text) << c.raw;
}

}  // namespace
}  // namespace platform::fix64
