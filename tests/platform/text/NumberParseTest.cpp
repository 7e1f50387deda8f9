/*
 * Checks the text-to-number and text-to-bool parsers: which spellings they accept, where each
 * range ends, and that a refused integer or floating-point text leaves the caller's variable
 * alone. Valid and invalid spellings share a table, and the expected result is chosen by the ok
 * flag.
 */
#include "platform/text/NumberParse.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace platform::text {
namespace {

// The value counts only when ok is true; in a refused row it is a filler.
struct IntCase {
    const char* text;
    bool ok;
    std::int64_t value;
};

TEST(NumberParseTest, Int32AndInt64) {
    const IntCase cases32[] = {
        {"42", true, 42},
        {" -7 ", true, -7},
        {"+5", true, 5},
        {"-2147483648", true, INT32_MIN},
        {"2147483647", true, INT32_MAX},
        {"2147483648", false, 0},
        {"", false, 0},
        {"  ", false, 0},
        {"1.5", false, 0},
        {"x", false, 0},
        {"12x", false, 0},
        {"--1", false, 0},
        {"+-1", false, 0},
        {"0x10", false, 0},
        {"1 2", false, 0},
    };
    for (const IntCase& c : cases32) {
        // 99 appears in no row, so finding it afterwards proves that a failed parse wrote nothing,
        // not even a 0 or the digits before the bad character in "12x".
        std::int32_t value = 99;
        EXPECT_EQ(TryParseInt32(c.text, value), c.ok) << c.text;
        EXPECT_EQ(value, c.ok ? c.value : 99) << c.text;
    }
    std::int64_t big = 0;
    EXPECT_TRUE(TryParseInt64("-9223372036854775808", big));
    EXPECT_EQ(big, std::numeric_limits<std::int64_t>::min());
    EXPECT_FALSE(TryParseInt64("9223372036854775808", big));
}

TEST(NumberParseTest, UnsignedRefusesNegatives) {
    std::uint32_t small = 0;
    EXPECT_TRUE(TryParseUInt32("4294967295", small));
    EXPECT_EQ(small, UINT32_MAX);
    // One above the largest value; a parser that wrapped around would report 0 here. "-1" must
    // likewise be refused and not turned into 4294967295.
    EXPECT_FALSE(TryParseUInt32("4294967296", small));
    EXPECT_FALSE(TryParseUInt32("-1", small));
    std::uint64_t big = 0;
    EXPECT_TRUE(TryParseUInt64(" 18446744073709551615", big));
    EXPECT_EQ(big, UINT64_MAX);
}

struct FloatCase {
    const char* text;
    bool ok;
    double value;
};

// A digit is needed on at least one side of the point, so "1." and ".5" pass and "." does not.
// Words such as inf and nan, hexadecimal, and a decimal comma are refused.
TEST(NumberParseTest, FloatsAndDoubles) {
    const FloatCase cases[] = {
        {"1.5", true, 1.5}, {"-2e3", true, -2000.0}, {".5", true, 0.5}, {"+0.25", true, 0.25},
        {" 3 ", true, 3.0}, {"1.", true, 1.0},       {"", false, 0},    {".", false, 0},
        {"inf", false, 0},  {"nan", false, 0},       {"1,5", false, 0}, {"0x1p3", false, 0},
        {"-", false, 0},    {"1e", false, 0},        {"- 1", false, 0},
    };
    for (const FloatCase& c : cases) {
        double d = 99;
        EXPECT_EQ(TryParseDouble(c.text, d), c.ok) << c.text;
        // Exact comparison works because the accepted values in the table, such as 1.5 and 0.25,
        // have exact binary forms in both float and double.
        EXPECT_EQ(d, c.ok ? c.value : 99.0) << c.text;
        float f = 99;
        EXPECT_EQ(TryParseFloat(c.text, f), c.ok) << c.text;
        EXPECT_EQ(f, c.ok ? static_cast<float>(c.value) : 99.0f) << c.text;
    }
    float f = 0;
    ASSERT_TRUE(TryParseFloat("0.1", f));
    EXPECT_EQ(f, 0.1f);  // nearest float, not the double rounded again
}

TEST(NumberParseTest, Bools) {
    bool value = false;
    EXPECT_TRUE(TryParseBool("True", value));
    EXPECT_TRUE(value);
    // The variable is true at this point, so reading false afterwards shows that the parser wrote
    // it. Case and outer spaces don't matter, but "yes" and "1" are not accepted.
    EXPECT_TRUE(TryParseBool(" FALSE ", value));
    EXPECT_FALSE(value);
    EXPECT_FALSE(TryParseBool("yes", value));
    EXPECT_FALSE(TryParseBool("1", value));
}

}  // namespace
}  // namespace platform::text
