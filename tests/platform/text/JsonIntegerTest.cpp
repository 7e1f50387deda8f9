/*
 * Checks that TryReadJsonInteger applies one rule to all integer widths: a JSON number is taken
 * when it is whole and fits the target, whether written 7 or 7.0, and anything else is refused.
 * One table drives the 32-bit signed, 32-bit unsigned and 64-bit signed reads through the read
 * helper.
 */
#include "platform/text/JsonInteger.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>

namespace platform::text {
namespace {

using Json = nlohmann::ordered_json;

// Expected values are widened to 64 bits so that one row serves three target types; nullopt means
// the read must be refused.
struct Case {
    const char* json;
    std::optional<std::int64_t> as_int32;
    std::optional<std::int64_t> as_uint32;
    std::optional<std::int64_t> as_int64;
};

template <class I>
std::optional<std::int64_t> read(const Json& json) {
    I value{};
    // A refusal becomes nullopt, which keeps it apart from a successful read of 0.
    if (!TryReadJsonInteger(json, value)) return std::nullopt;
    return static_cast<std::int64_t>(value);
}

// Rows sit on both sides of each limit: 2147483648 fails as int32 but fits uint32. They come as
// integers and as decimals because the JSON library stores these differently.
// 9223372036854775808.0 is exactly 2^63, one past the int64 range, and must be refused before any
// cast; -2^63 is representable and accepted.
TEST(JsonIntegerTest, OneRuleForEveryWidth) {
    const Case cases[] = {
        {"7", 7, 7, 7},
        {"7.0", 7, 7, 7},
        {"-0.0", 0, 0, 0},
        {"-3", -3, std::nullopt, -3},
        {"-3.0", -3, std::nullopt, -3},
        {"1.5", std::nullopt, std::nullopt, std::nullopt},
        {"2147483647", INT32_MAX, INT32_MAX, INT32_MAX},
        {"2147483647.0", INT32_MAX, INT32_MAX, INT32_MAX},
        {"2147483648", std::nullopt, 2147483648, 2147483648},
        {"2147483648.0", std::nullopt, 2147483648, 2147483648},
        {"-2147483648", INT32_MIN, std::nullopt, INT32_MIN},
        {"-2147483649", std::nullopt, std::nullopt, -2147483649},
        {"4294967295", std::nullopt, 4294967295, 4294967295},
        {"4294967296", std::nullopt, std::nullopt, 4294967296},
        {"9223372036854775807", std::nullopt, std::nullopt, INT64_MAX},
        {"9223372036854775808", std::nullopt, std::nullopt, std::nullopt},
        {"9223372036854775808.0", std::nullopt, std::nullopt, std::nullopt},
        {"-9223372036854775808.0", std::nullopt, std::nullopt, INT64_MIN},
        {"1e300", std::nullopt, std::nullopt, std::nullopt},
        {"\"7\"", std::nullopt, std::nullopt, std::nullopt},
        {"true", std::nullopt, std::nullopt, std::nullopt},
        {"null", std::nullopt, std::nullopt, std::nullopt},
        {"[7]", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        const Json json = Json::parse(c.json);
        EXPECT_EQ(read<std::int32_t>(json), c.as_int32) << c.json;
        EXPECT_EQ(read<std::uint32_t>(json), c.as_uint32) << c.json;
        EXPECT_EQ(read<std::int64_t>(json), c.as_int64) << c.json;
    }
}

TEST(JsonIntegerTest, FailureLeavesTheValue) {
    std::int32_t value = 99;
    EXPECT_FALSE(TryReadJsonInteger(Json::parse("1.5"), value));
    // The low 32 bits of 4294967296 are all zero, so a reader that cut the number down would store
    // 0 over the 99.
    EXPECT_FALSE(TryReadJsonInteger(Json::parse("4294967296"), value));
    EXPECT_EQ(value, 99);
}

TEST(JsonIntegerTest, UnsignedSixtyFourBitsToTheTop) {
    std::uint64_t value = 0;
    ASSERT_TRUE(TryReadJsonInteger(Json::parse("18446744073709551615"), value));
    EXPECT_EQ(value, UINT64_MAX);
    // This is 2^64 as a double. UINT64_MAX itself rounds to that same double, so a limit check
    // that compares with "not greater than" in double would let it through.
    EXPECT_FALSE(TryReadJsonInteger(Json::parse("18446744073709551616.0"), value));
    EXPECT_FALSE(TryReadJsonInteger(Json::parse("-1"), value));
}

}  // namespace
}  // namespace platform::text
