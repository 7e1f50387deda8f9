/*
 * Converts short JSON texts into the value types through nlohmann and compares the records that
 * result. The read helper parses and converts in one call, so a refused member surfaces there as
 * ValueTypeJsonError. The cases go from member lookup through fixed-point conversion and lists to
 * the number forms that are accepted or refused.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/config/ValueTypes.h"

namespace DIDadezazev {
namespace {

using platform::fix64::Fix64;
using Json = nlohmann::ordered_json;

template <class T>
T read(const char* text) {
    return Json::parse(text).get<T>();
}

TEST(ValueTypesJsonTest, MembersByNameMissingOnesStayZero) {
    EXPECT_EQ(read<IntV2>(R"({"V1": 1, "V2": 2})"), (IntV2{1, 2}));
    EXPECT_EQ(read<IntV2>(R"({})"), (IntV2{0, 0}));
    EXPECT_EQ(read<IntV2>(R"({"V2": 5, "Other": "x"})"), (IntV2{0, 5}));
    // A null member counts as a missing one: V1 stays 0 and reading goes on to V2 without an
    // error.
    EXPECT_EQ(read<IntV2>(R"({"V1": null, "V2": 3})"), (IntV2{0, 3}));
    EXPECT_EQ(read<IntV3>(R"({"V3": 3, "V1": 1})"), (IntV3{1, 0, 3}));
    EXPECT_EQ(read<IntV6>(R"({"V1": 1, "V2": 2, "V3": 3, "V4": 4, "V5": 5, "V6": 6})"),
              (IntV6{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(read<StringIntV2>(R"({"V1": "node", "V2": 3})"), (StringIntV2{"node", 3}));
    EXPECT_EQ(read<Address>(R"({"IP": "127.0.0.1", "Port": 8101})"), (Address{"127.0.0.1", 8101}));
    EXPECT_EQ(read<Address>(R"({"Port": 1})"), (Address{"", 1}));
}

TEST(ValueTypesJsonTest, NamesMatchExactlyFirstThenIgnoringCase) {
    EXPECT_EQ(read<IntV2>(R"({"v1": 5, "v2": 6})"), (IntV2{5, 6}));
    // V1 takes the value under its exact spelling, 2, although v1 comes first in the text. V2 has
    // no match in either spelling and stays 0.
    EXPECT_EQ(read<IntV2>(R"({"v1": 1, "V1": 2})"), (IntV2{2, 0}));
    EXPECT_EQ(read<Address>(R"({"ip": "h", "PORT": 9})"), (Address{"h", 9}));
}

TEST(ValueTypesJsonTest, Fix64MembersAreFloatsTimesTwoToThe32Truncated) {
    const RandomValue range = read<RandomValue>(R"({"Min": 0.1, "Max": 100})");
    EXPECT_EQ(range.Min.Raw(), 429496736);  // 0.1 read as a float first
    EXPECT_EQ(range.Max, Fix64(100));
    const GrowableValue grow = read<GrowableValue>(R"({"BV": 10, "GF": 1.5, "GF2": -0.25})");
    EXPECT_EQ(grow, (GrowableValue{Fix64(10), Fix64(1.5f), Fix64(-0.25f)}));
    // 1e-12 times 2^32 is about 0.004, which truncates to a raw value of 0.
    EXPECT_EQ(read<GrowableValue>(R"({"BV": 1e-12})").BV, Fix64::Zero);
    // 1e30 is too large for the type and gives the greatest value, whereas an integer member
    // refuses a number outside its range.
    EXPECT_EQ(read<RandomValue>(R"({"Max": 1e30})").Max, Fix64::MaxValue);
}

TEST(ValueTypesJsonTest, ListsOfRecords) {
    const auto list = read<std::vector<IntV4>>(R"([{"V1": 1, "V2": 2, "V3": 3, "V4": 4}, {"V4": 9}])");
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0], (IntV4{1, 2, 3, 4}));
    EXPECT_EQ(list[1], (IntV4{0, 0, 0, 9}));
}

TEST(ValueTypesJsonTest, WholeNumbersWrittenAsFloatsAreAccepted) {
    EXPECT_EQ(read<IntV2>(R"({"V1": 7.0, "V2": -2147483648})"), (IntV2{7, INT32_MIN}));
}

TEST(ValueTypesJsonTest, WrongTypesAndOutOfRangeNumbersAreRefused) {
    // 2147483648 and -2147483649 lie one step outside int32 at either end. The last two texts are
    // valid JSON but not objects.
    const char* bad_int_records[] = {
        R"({"V1": "x"})",
        R"({"V1": 7.5})",
        R"({"V1": 2147483648})",
        R"({"V1": -2147483649})",
        R"({"V1": true})",
        R"({"V1": [1]})",
        R"([1, 2])",
        R"(5)",
    };
    for (const char* text : bad_int_records)
        EXPECT_THROW(read<IntV2>(text), ValueTypeJsonError) << text;
    EXPECT_THROW(read<Address>(R"({"IP": 5})"), ValueTypeJsonError);
    EXPECT_THROW(read<RandomValue>(R"({"Min": "1"})"), ValueTypeJsonError);
}

}  // namespace
}  // namespace DIDadezazev
