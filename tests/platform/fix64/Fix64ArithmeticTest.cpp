/*
 * Checks fixed-point arithmetic on raw 64-bit values, where one is 2^32. Sampled pairs are
 * compared with separate reference functions, and tables then pin the edges: results beyond the
 * range stop at its ends, and products and quotients lose their fraction toward zero. Dividing by
 * zero throws instead of saturating. The compound operators must follow the same rules as the
 * plain ones.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/fix64/Fix64.h"
#include "tests/platform/fix64/Fix64Reference.h"

namespace platform::fix64 {
namespace {

namespace ref = reference;

// Takes the bits as they are: raw(1) is the smallest step, 2^-32, while Fix64(1) is the number
// one.
Fix64 raw(std::int64_t value) {
    return Fix64::FromRaw(value);
}

TEST(Fix64ArithmeticTest, BinaryOperatorsMatchReferenceOverSamplePairs) {
    const std::vector<std::int64_t> values = ref::SampleValues(300);
    // Values are paired in both orders and with themselves, so the run time grows with the square
    // of the sample count. ASSERT stops at the first mismatch instead of reporting thousands.
    for (std::int64_t a : values) {
        for (std::int64_t b : values) {
            ASSERT_EQ((raw(a) + raw(b)).Raw(), ref::Add(a, b)) << a << " + " << b;
            ASSERT_EQ((raw(a) - raw(b)).Raw(), ref::Subtract(a, b)) << a << " - " << b;
            ASSERT_EQ((raw(a) * raw(b)).Raw(), ref::Multiply(a, b)) << a << " * " << b;
            // A zero divisor throws, so it is skipped here and has its own test.
            if (b == 0) continue;
            ASSERT_EQ((raw(a) / raw(b)).Raw(), ref::Divide(a, b)) << a << " / " << b;
        }
    }
}

// The result is computed while the table is being built, and the loop only compares raw values.
// The name identifies a failing row.
struct RangeCase {
    const char* name;
    Fix64 result;
    std::int64_t expected_raw;
};

TEST(Fix64ArithmeticTest, SaturatesAtTheRangeEnds) {
    const Fix64 max = Fix64::MaxValue, min = Fix64::MinValue, one = Fix64::One;
    // The negative end lies one step further out than the positive one, so -min saturates while
    // -max is exact at kMin + 1. 46341 squared is 2147488281, just past the integer limit of 2^31
    // = 2147483648, so it saturates. max / min is slightly smaller in size than one, and cutting
    // toward zero gives -2^32 + 1.
    const RangeCase cases[] = {
        {"max + raw 1", max + raw(1), ref::kMax},
        {"min - raw 1", min - raw(1), ref::kMin},
        {"min + min", min + min, ref::kMin},
        {"max - min", max - min, ref::kMax},
        {"min - max", min - max, ref::kMin},
        {"-min", -min, ref::kMax},
        {"-max", -max, ref::kMin + 1},
        {"max * max", max * max, ref::kMax},
        {"min * min", min * min, ref::kMax},
        {"max * min", max * min, ref::kMin},
        {"min * -one", min * -one, ref::kMax},
        {"min * one", min * one, ref::kMin},
        {"max * one", max * one, ref::kMax},
        {"max / half", max / Fix64::Half, ref::kMax},
        {"min / -one", min / -one, ref::kMax},
        {"min / one", min / one, ref::kMin},
        {"max / raw 1", max / raw(1), ref::kMax},
        {"max / raw -1", max / raw(-1), ref::kMin},
        {"raw 1 / max", raw(1) / max, 0},
        {"min / max", min / max, -(std::int64_t{1} << 32)},
        {"max / min", max / min, -(std::int64_t{1} << 32) + 1},
        {"abs min", Fix64::Abs(min), ref::kMax},
        {"abs -one", Fix64::Abs(-one), std::int64_t{1} << 32},
        {"46341 squared", Fix64(46341) * Fix64(46341), ref::kMax},
        {"-46341 * 46341", Fix64(-46341) * Fix64(46341), ref::kMin},
    };
    for (const RangeCase& c : cases)
        EXPECT_EQ(c.result.Raw(), c.expected_raw) << c.name;
}

TEST(Fix64ArithmeticTest, ProductsAndQuotientsTruncateTowardZero) {
    // raw 3 * half is 1.5 steps and becomes 1, and -1.5 becomes -1; rounding down would give -2.
    // One third is 4294967296 / 3 = 1431655765.33, cut to 1431655765. A remainder takes the sign
    // of the left operand, so -7 % 3 is -1. With plain 64-bit integers the lowest value % -1 is
    // undefined in C++, so the last row pins 0 for it.
    const RangeCase cases[] = {
        {"raw 1 * half", raw(1) * Fix64::Half, 0},
        {"raw -1 * half", raw(-1) * Fix64::Half, 0},
        {"raw 3 * half", raw(3) * Fix64::Half, 1},
        {"raw -3 * half", raw(-3) * Fix64::Half, -1},
        {"one / 3", Fix64::One / Fix64(3), 1431655765},
        {"-one / 3", -Fix64::One / Fix64(3), -1431655765},
        {"one / -3", Fix64::One / Fix64(-3), -1431655765},
        {"2 / 3", Fix64(2) / Fix64(3), 2863311530},
        {"7 % 3", Fix64(7) % Fix64(3), std::int64_t{1} << 32},
        {"-7 % 3", Fix64(-7) % Fix64(3), -(std::int64_t{1} << 32)},
        {"min % raw -1", Fix64::MinValue % raw(-1), 0},
    };
    for (const RangeCase& c : cases)
        EXPECT_EQ(c.result.Raw(), c.expected_raw) << c.name;
}

TEST(Fix64ArithmeticTest, DivisionByZeroIsRefused) {
    // Zero divided by zero and both range ends are included, so no dividend among them escapes the
    // refusal.
    for (std::int64_t a : {std::int64_t{0}, std::int64_t{1}, ref::kMax, ref::kMin}) {
        EXPECT_THROW(raw(a) / Fix64::Zero, std::domain_error) << a;
        EXPECT_THROW(raw(a) % Fix64::Zero, std::domain_error) << a;
        Fix64 value = raw(a);
        EXPECT_THROW(value /= Fix64::Zero, std::domain_error) << a;
        // A refused /= leaves the left side unchanged, so the exception must come before the
        // assignment.
        EXPECT_EQ(value.Raw(), a);
    }
}

TEST(Fix64ArithmeticTest, ComparesRawValuesSigned) {
    EXPECT_LT(Fix64::MinValue, Fix64::Zero);
    // An unsigned comparison would make raw(-1) the largest value and fail here.
    EXPECT_LT(raw(-1), raw(0));
    EXPECT_GT(Fix64::MaxValue, Fix64::One);
    EXPECT_EQ(Fix64(1), Fix64::One);
    EXPECT_NE(Fix64::One, Fix64::One + raw(1));
    EXPECT_LE(Fix64::Half, Fix64::Half);
}

TEST(Fix64ArithmeticTest, CompoundAssignmentsUseTheSameRules) {
    Fix64 value = Fix64::MaxValue;
    value += Fix64::One;
    // The sum stays at the maximum, and subtracting the maximum then gives exactly zero, so no
    // excess is carried along.
    EXPECT_EQ(value, Fix64::MaxValue);
    value -= Fix64::MaxValue;
    EXPECT_EQ(value, Fix64::Zero);
    value = Fix64(6);
    value *= Fix64::Half;
    EXPECT_EQ(value, Fix64(3));
    value /= Fix64(-3);
    EXPECT_EQ(value, Fix64(-1));
}

}  // namespace
}  // namespace platform::fix64
