/*
 * Runs tables of delimited texts through the static TryParse of the value types. Each table goes
 * to expect_parses, which checks the returned flag together with the state of the output pointer,
 * since both carry the result. The tables fix the separator of each type, what a short text leaves
 * at zero and where reading stops.
 */
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <vector>

#include "framework/config/ValueTypes.h"

namespace DIDadezazev {
namespace {

using platform::fix64::Fix64;

template <class T>
struct ParseCase {
    const char* text;
    std::optional<T> expected;  // nullopt: the parse fails
};

template <class T>
void expect_parses(const std::vector<ParseCase<T>>& cases) {
    for (const ParseCase<T>& c : cases) {
        // Starting from a non-null object gives the null check below its meaning: a failed parse
        // that left the pointer untouched would be reported.
        std::shared_ptr<T> value = std::make_shared<T>();  // replaced or cleared by every parse
        const bool ok = T::TryParse(c.text, value);
        EXPECT_EQ(ok, c.expected.has_value()) << "[" << c.text << "]";
        if (c.expected) {
            // A fatal assertion is needed before the dereference. It returns from this helper
            // only, so the remaining cases of the table are then skipped.
            ASSERT_NE(value, nullptr) << c.text;
            EXPECT_TRUE(*value == *c.expected) << "[" << c.text << "]";
        } else {
            EXPECT_EQ(value, nullptr) << "[" << c.text << "]";
        }
    }
}

TEST(ValueTypesParseTest, IntegerTuples) {
    // Missing trailing parts become 0, but a part that is present and empty fails: "7" gives {7,
    // 0} while "7," is refused. Spaces around a number are accepted.
    expect_parses<IntV2>({
        {"", std::nullopt},
        {"7", IntV2{7, 0}},
        {"7,8,9", IntV2{7, 8}},
        {"7,8,x", IntV2{7, 8}},  // parts beyond the fields are not read
        {" 3 , 4 ", IntV2{3, 4}},
        {"-1,2147483647", IntV2{-1, 2147483647}},
        {"1,x", std::nullopt},
        {"x", std::nullopt},
        {"7,", std::nullopt},
        {",7", std::nullopt},
        {"2147483648", std::nullopt},
        {"1.5", std::nullopt},
    });
    expect_parses<IntV3>({
        {"1,x", std::nullopt},
        {"1,2", IntV3{1, 2, 0}},
        {"1,2,3,4", IntV3{1, 2, 3}},
    });
    expect_parses<IntV4>({
        {"1,2,3,4,5", IntV4{1, 2, 3, 4}},
        {"9", IntV4{9, 0, 0, 0}},
        {"1,2,,4", std::nullopt},
    });
    expect_parses<IntV6>({
        {"1,2,3,4,5,6,7", IntV6{1, 2, 3, 4, 5, 6}},
        {"1,2,3,4,5,x", std::nullopt},
        {"1,2,3", IntV6{1, 2, 3, 0, 0, 0}},
    });
}

TEST(ValueTypesParseTest, TextAndNumberPairs) {
    // The text part may be empty when a separator follows, so ",5" parses, while a wholly empty
    // input fails.
    expect_parses<StringIntV2>({
        {"", std::nullopt},
        {"node", StringIntV2{"node", 0}},
        {"node,5", StringIntV2{"node", 5}},
        {"node,x", std::nullopt},
        {"a,1,zzz", StringIntV2{"a", 1}},
        {",5", StringIntV2{"", 5}},
    });
    expect_parses<Address>({
        {"", std::nullopt},
        {"host", Address{"host", 0}},
        {"host:8081", Address{"host", 8081}},
        {"10.0.0.1:x", std::nullopt},
        {":80", Address{"", 80}},
        {"a:1:2", Address{"a", 1}},
    });
}

TEST(ValueTypesParseTest, FixedPointRecords) {
    // Both parts are required here, so "1" fails where an integer tuple would fill the rest with
    // 0.
    expect_parses<RandomValue>({
        {"", std::nullopt},
        {"1.5,3.5", RandomValue{Fix64(1.5f), Fix64(3.5f)}},
        {"0.1,-2", RandomValue{Fix64::FromRaw(429496736), Fix64(-2)}},  // 0.1 as a float, times 2^32
        {"1", std::nullopt},
        {"1,x", std::nullopt},
        {"x,1", std::nullopt},
        {"1,2,x", RandomValue{Fix64(1), Fix64(2)}},
    });
    // The separator is the caret. "5,2" is therefore a single part that is not a number, and a
    // fourth part such as the x in "5^2^0.5^x" is not looked at.
    expect_parses<GrowableValue>({
        {"", std::nullopt},
        {"5", GrowableValue{Fix64(5), Fix64::Zero, Fix64::Zero}},
        {"5^2", GrowableValue{Fix64(5), Fix64(2), Fix64::Zero}},
        {"5^2^0.5^x", GrowableValue{Fix64(5), Fix64(2), Fix64::Half}},
        {"5^x", std::nullopt},
        {"5,2", std::nullopt},
    });
}

}  // namespace
}  // namespace DIDadezazev
