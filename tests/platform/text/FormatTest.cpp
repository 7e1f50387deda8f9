/*
 * Pins down the text produced for .NET-style format strings such as "{0:F2}". Tables of format,
 * argument and expected text go through expect_cases and FormatList, grouped by argument type
 * because the type decides which formats apply and how many digits count. The last tests call
 * Format with several arguments, and FormatValue and TryFormatValue, which take a bare format
 * without braces.
 */
#include "platform/text/Format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/fix64/Fix64.h"

namespace platform::text {
namespace {

using platform::fix64::Fix64;

// The argument's C++ type is part of the case: FormatArg keeps it, so -1 in hexadecimal is "FF" as
// an int8_t and "FFFFFFFF" as an int.
struct Case {
    const char* format;
    FormatArg arg;
    const char* expected;
};

// Each case passes a list of one argument, so an index other than 0 is out of range here.
void expect_cases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        const FormatArg list[] = {c.arg};
        EXPECT_EQ(FormatList(c.format, list), c.expected) << c.format;
    }
}

// For D the number is a minimum of digits, with the sign not counted: -5 in D2 is "-05". G
// switches to an exponent only when the value has more digits than the precision, so 12345 in G3
// becomes "1.23E+04".
TEST(FormatTest, IntegersInStandardFormats) {
    expect_cases({
        {"{0}", 42, "42"},
        {"{0}", -7, "-7"},
        {"{0}", std::numeric_limits<std::uint64_t>::max(), "18446744073709551615"},
        {"{0}", std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
        {"{0:D2}", 5, "05"},
        {"{0:D2}", 123, "123"},
        {"{0:D2}", -5, "-05"},
        {"{0:d3}", 7, "007"},
        {"{0:D}", 0, "0"},
        {"{0:X2}", 255, "FF"},
        {"{0:x2}", 10, "0a"},
        {"{0:X8}", 0x1A, "0000001A"},
        {"{0:X}", -1, "FFFFFFFF"},
        {"{0:X}", std::int64_t{-1}, "FFFFFFFFFFFFFFFF"},
        {"{0:X}", std::int16_t{-1}, "FFFF"},
        {"{0:X}", std::int8_t{-1}, "FF"},
        {"{0:N0}", 1234567, "1,234,567"},
        {"{0:N0}", -1234, "-1,234"},
        {"{0:N0}", 999, "999"},
        {"{0:N}", 1234, "1,234.00"},
        {"{0:F2}", 5, "5.00"},
        {"{0:F0}", 5, "5"},
        {"{0:P0}", 1, "100 %"},
        {"{0:E2}", 12345, "1.23E+004"},
        {"{0:G}", 12345, "12345"},
        {"{0:G}", 1000, "1000"},
        {"{0:G3}", 12345, "1.23E+04"},
    });
}

TEST(FormatTest, DoublesFromFifteenDigitsHalvesAwayFromZero) {
    expect_cases({
        {"{0}", 0.1, "0.1"},
        {"{0}", 1.0 / 3.0, "0.333333333333333"},
        {"{0}", 0.1 + 0.2, "0.3"},
        {"{0}", 100.0, "100"},
        {"{0}", -0.0, "0"},
        {"{0}", 1e15, "1E+15"},
        {"{0}", 123456789012345.0, "123456789012345"},
        {"{0}", 0.0001, "0.0001"},
        {"{0}", 0.00001, "1E-05"},
        {"{0}", 1.5e300, "1.5E+300"},
        {"{0}", std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324"},
        {"{0}", std::numeric_limits<double>::max(), "1.79769313486232E+308"},
        {"{0:F1}", 0.25, "0.3"},
        {"{0:F2}", 1.005, "1.01"},
        {"{0:F2}", 2.675, "2.68"},
        {"{0:F0}", 2.5, "3"},
        {"{0:F0}", -2.5, "-3"},
        {"{0:F0}", 0.5, "1"},
        {"{0:F0}", 0.49, "0"},
        {"{0:F1}", 0.05, "0.1"},
        {"{0:f1}", 62.5, "62.5"},
        {"{0:F2}", -0.001, "0.00"},
        {"{0:F3}", 1e-10, "0.000"},
        {"{0:F}", 3.14159, "3.14"},
        {"{0:N2}", 1234567.891, "1,234,567.89"},
        {"{0:P0}", 0.5, "50 %"},
        {"{0:P1}", 0.1234, "12.3 %"},
        {"{0:P}", -0.25, "-25.00 %"},
        {"{0:E}", 1234.5678, "1.234568E+003"},
        {"{0:e2}", 0.000123, "1.23e-004"},
        {"{0:E2}", 0.0, "0.00E+000"},
        {"{0:G3}", 1234.5, "1.23E+03"},
        {"{0:G}", 0.5, "0.5"},
        {"{0:R}", 0.1, "0.1"},
        {"{0:R}", 0.1 + 0.2, "0.30000000000000004"},
        {"{0}", std::nan(""), "NaN"},
        {"{0:F2}", std::numeric_limits<double>::infinity(), "Infinity"},
        {"{0}", -std::numeric_limits<double>::infinity(), "-Infinity"},
    });
}

// The same scheme with 7 digits. 16777216 has 8, so it is rounded and takes the exponent form
// "1.677722E+07"; 1234567 just fits and is printed in full.
TEST(FormatTest, FloatsFromSevenDigits) {
    expect_cases({
        {"{0}", 0.1f, "0.1"},
        {"{0}", 1.0f / 3.0f, "0.3333333"},
        {"{0}", 3.14159265f, "3.141593"},
        {"{0}", 1234567.0f, "1234567"},
        {"{0}", 1e7f, "1E+07"},
        {"{0}", 16777216.0f, "1.677722E+07"},
        {"{0:F2}", 0.125f, "0.13"},
        {"{0:F2}", 1.005f, "1.01"},
        {"{0:F0}", 1499.0f, "1499"},
        {"{0:R}", 0.1f, "0.1"},
    });
}

// Without a format a Fix64 shows up to ten decimals. One raw step is 2^-32, about 0.00000000023,
// hence "0.0000000002". The largest value needs 20 digits, more than a double holds, so going
// through double would spoil it.
TEST(FormatTest, Fix64ExactlyAndWithoutFormatAsItsText) {
    expect_cases({
        {"{0}", Fix64::One, "1"},
        {"{0}", Fix64::FromRaw(1), "0.0000000002"},
        {"{0}", Fix64(0.1f), "0.1000000015"},
        {"{0}", Fix64::MinValue, "-2147483648"},
        {"{0:F2}", Fix64(0.5f), "0.50"},
        {"{0:F2}", Fix64(0.1f), "0.10"},
        {"{0:F0}", Fix64(2.5f), "3"},
        {"{0:F0}", Fix64(-2.5f), "-3"},
        {"{0:0.##########}", Fix64::MaxValue, "2147483647.9999999998"},
        {"{0:N0}", Fix64(1234567), "1,234,567"},
        {"{0:G}", Fix64(0.25f), "0.25"},
    });
}

// Zeros force a digit and '#' shows one only if it is there, so 0 in "#" is empty. A trailing
// comma divides by 1000 (12345 gives "12") and '%' multiplies by 100. Literals may stand between
// digits: 1234 in "00-00" is "12-34". Sections split by ';' serve positive, negative and zero
// values; the negative section gets the value without its sign, so its own brackets or minus must
// show it.
TEST(FormatTest, CustomPatterns) {
    expect_cases({
        {"{0:0.##}", 3.14159, "3.14"},
        {"{0:0.##}", 1.5f, "1.5"},
        {"{0:0.##}", 2.0f, "2"},
        {"{0:0.##}", 0.126f, "0.13"},
        {"{0:0.##}", -0.001f, "0"},
        {"{0:0.##}", 1234.5678f, "1234.57"},
        {"{0:00}", 7, "07"},
        {"{0:#,0}", 1234567, "1,234,567"},
        {"{0:#,##0.00}", 1234.5, "1,234.50"},
        {"{0:0%}", 0.25, "25%"},
        {"{0:#.##}", 0.5, ".5"},
        {"{0:#}", 0, ""},
        {"{0:0.00}", -1.006, "-1.01"},
        {"{0:'x'0}", 5, "x5"},
        {"{0:0' pts'}", 3, "3 pts"},
        {"{0:00-00}", 1234, "12-34"},
        {"{0:0,}", 12345, "12"},
        {"{0:0.0;(0.0)}", -1.5, "(1.5)"},
        {"{0:0;-0;zero}", 0, "zero"},
        {"{0:.00}", 12.5, "12.50"},
    });
}

// A positive width pads on the left, a negative one on the right. The width is a minimum, so
// "long" in width 1 is not cut. The format is applied before padding: 5 in "3:D2" becomes "05",
// then " 05".
TEST(FormatTest, AlignmentPadsWithSpaces) {
    expect_cases({
        {"{0,5}", "ab", "   ab"},
        {"{0,-5}|", "ab", "ab   |"},
        {"{0,3:D2}", 5, " 05"},
        {"{0, 4}", 7, "   7"},
        {"{0 ,-3}|", 7, "7  |"},
        {"{0,1}", "long", "long"},
    });
}

TEST(FormatTest, TextAndBoolIgnoreTheFormat) {
    expect_cases({
        {"{0}", true, "True"},
        {"{0}", false, "False"},
        {"{0:D2}", "abc", "abc"},
        {"{0:F2}", true, "True"},
        {"[{0}]", "", "[]"},
        {"{0}", static_cast<const char*>(nullptr), ""},
    });
}

// An item that can't be filled is copied to the output unchanged, which keeps the rest of the
// text. This covers a missing argument, broken syntax and a format the type does not take, such as
// D or X for a fraction and R for an integer. Braces pair from the left: "{{{0}}}" is an escaped
// brace, the item, and an escaped brace, giving "{5}". An empty format after the colon counts as
// none.
TEST(FormatTest, BadItemsAndEscapesStayAsWritten) {
    expect_cases({
        {"{{0}}", 5, "{0}"},
        {"a}}b", 5, "a}b"},
        {"{{{0}}}", 5, "{5}"},
        {"{1}", 5, "{1}"},
        {"{x}", 5, "{x}"},
        {"{0", 5, "{0"},
        {"{}", 5, "{}"},
        {"{-1}", 5, "{-1}"},
        {"{0,x}", 5, "{0,x}"},
        {"a } b", 5, "a } b"},
        {"{0:}", 5, "5"},
        {"{0:D2}", 1.5, "{0:D2}"},
        {"{0:X}", 1.5f, "{0:X}"},
        {"{0:R}", 5, "{0:R}"},
        {"{0:Q}", 5, "{0:Q}"},
        {"{0:0.0E+0}", 1.5, "{0:0.0E+0}"},
    });
}

TEST(FormatTest, SeveralArguments) {
    EXPECT_EQ(Format("{0}{1} {2:D2}:{3:D2}", 1, "d", 2, 3), "1d 02:03");
    EXPECT_EQ(Format("[{0}] {1}", 12, "text"), "[12] text");
    EXPECT_EQ(Format("{1}-{0}-{1}", "a", "b"), "b-a-b");
    EXPECT_EQ(Format("{0},{1}", 1.5f, 2.25f), "1.5,2.25");
    EXPECT_EQ(Format("no items"), "no items");
    // An enum prints its underlying number. With std::uint8_t beneath, it must still be "2" and
    // not the character of code 2.
    enum class Color : std::uint8_t { Red = 2 };
    EXPECT_EQ(Format("{0}", Color::Red), "2");
}

TEST(FormatTest, FormatValueFallsBackToTheGeneralForm) {
    EXPECT_EQ(FormatValue(1.5f, "0.##"), "1.5");
    EXPECT_EQ(FormatValue(1234, "N0"), "1,234");
    EXPECT_EQ(FormatValue(0.25), "0.25");
    // FormatValue has no item text to leave in place, so an unknown format falls back to the plain
    // form. TryFormatValue reports the failure instead and leaves the output alone.
    EXPECT_EQ(FormatValue(5, "Q"), "5");
    std::string text = "kept";
    EXPECT_FALSE(TryFormatValue(1.5, "D2", text));
    EXPECT_EQ(text, "kept");
    EXPECT_TRUE(TryFormatValue(-3, "D4", text));
    EXPECT_EQ(text, "-0003");
}

}  // namespace
}  // namespace platform::text
