/*
 * Pins the two JSON forms of a message: the one-line text from ToString, and the storage document
 * that ToStorageJson writes and TryReadStorageJson or SalvageStorageJson reads. The text form
 * leaves out defaults and prints enum names, while the storage form uses property names, enum
 * numbers and unquoted 64-bit integers. The strict read fails with one error text; the salvaging
 * read collects problems and goes on. Both run over the same table of bad documents, so their
 * messages have to stay alike.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "fixtures/proto/Fixture.msg.h"
#include "fixtures/proto/FixtureImport.msg.h"

namespace platform::proto::fixture {
namespace {

using Json = nlohmann::ordered_json;

TEST(TextFormTest, WritesTheProto3JsonMappingOnOneLine) {
    AllTypes message;
    message.FInt32 = -4;
    // 64-bit integers come out quoted and 32-bit ones bare, because JSON readers that hold numbers
    // as doubles lose digits past 2^53.
    message.FInt64 = 6442450944;
    message.FUint64 = 18446744073709551615ull;
    message.FColor = Color_Dark_Blue;
    message.FChild = std::make_shared<Child>();
    message.FString = "a\"b\n";
    // The bytes 01 ff become Af8= in base64, with one pad character because two bytes fill only
    // part of a three-byte group.
    message.FBytes = ::platform::proto::ByteString(std::string("\x01\xff", 2));
    message.FFloat = std::numeric_limits<float>::quiet_NaN();
    // 50 has no name in the enum, so the text shows the bare number.
    message.RColor.Add(static_cast<Color>(50));
    message.Skill1 = 1;
    EXPECT_EQ(message.ToString(),
              "{ \"fFloat\": \"NaN\", \"fInt32\": -4, \"fInt64\": \"6442450944\", \"fUint64\": "
              "\"18446744073709551615\", \"fString\": \"a\\\"b\\n\", \"fBytes\": \"Af8=\", \"fColor\": "
              "\"Color_Dark_Blue\", \"fChild\": { }, \"rColor\": [ 50 ], \"skill1\": 1 }");
    EXPECT_EQ(AllTypes().ToString(), "{ }");
}

// Entries follow insertion, so 3 precedes -1. The maps themselves do not follow the order of
// assignment: longChild is printed before flagColor although it was set later.
TEST(TextFormTest, MapsAreObjectsKeyedByDecimalTextInInsertionOrder) {
    Maps maps;
    maps.IntInt.Set(3, 30);
    maps.IntInt.Set(-1, 10);
    maps.FlagColor.Set(true, Color_Red);
    maps.LongChild.Set(5, std::make_shared<Child>());
    EXPECT_EQ(
        maps.ToString(),
        "{ \"intInt\": { \"3\": 30, \"-1\": 10 }, \"longChild\": { \"5\": { } }, \"flagColor\": { \"true\": "
        "\"Color_Red\" } }");
}

TEST(TextFormTest, MaskedFieldsPrintStars) {
    other::Holder holder;
    holder.Token = "secret";
    holder.Message = "hello";
    ::platform::proto::TextOptions options;
    // The mask is given as token, not as the C++ property Token. It holds for the one call that
    // gets these options, so the plain call below prints the value.
    options.masked_fields = {"token"};
    EXPECT_EQ(holder.ToString(options), "{ \"token\": \"***\", \"message\": \"hello\" }");
    EXPECT_EQ(holder.ToString(), "{ \"token\": \"secret\", \"message\": \"hello\" }");
}

TEST(StorageJsonTest, WritesEveryPropertyByNameWithEnumsAsNumbersAndExactIntegers) {
    AllTypes message;
    message.FInt64 = std::numeric_limits<std::int64_t>::min();
    message.FUint64 = std::numeric_limits<std::uint64_t>::max();
    message.FColor = Color_Red;
    message.RInt32.Add(2);
    const Json json = message.ToStorageJson();
    EXPECT_EQ(json["FInt32"], 0);
    EXPECT_EQ(json["FBool"], false);
    EXPECT_EQ(json["FString"], "");
    EXPECT_EQ(json["FColor"], 1);
    // An absent message is left out of the document, while scalars are written even at their
    // defaults and an empty list as [].
    EXPECT_FALSE(json.contains("FChild"));
    EXPECT_EQ(json["RInt32"], Json::array({2}));
    EXPECT_EQ(json["RChild"], Json::array());
    // 18446744073709551615 would round to 2^64 if it passed through a double, so the exact digits
    // are looked for in the dumped text.
    const std::string text = json.dump();
    EXPECT_NE(text.find("\"FInt64\":-9223372036854775808"), std::string::npos) << text;
    EXPECT_NE(text.find("\"FUint64\":18446744073709551615"), std::string::npos) << text;
    EXPECT_EQ(json.begin().key(), "FDouble");
    EXPECT_EQ(std::prev(json.end()).key(), "LastField");
}

TEST(StorageJsonTest, MapOrderSurvivesWritingReadingAndCloning) {
    Maps maps;
    // The keys 3, 1, 2 are neither ascending nor descending, so sorting at any stage of clone,
    // dump, parse and read would show.
    for (int key : {3, 1, 2}) {
        auto child = std::make_shared<Child>();
        child->Id = key;
        maps.IntChild.Set(key, child);
    }
    maps.TextText.Set("b", "B");
    maps.TextText.Set("a", "A");
    const std::string text = maps.Clone()->ToStorageJson().dump();
    Maps back;
    std::string error;
    // Json is the ordered kind here; plain nlohmann::json sorts its keys and would hand the
    // entries back as 1, 2, 3.
    ASSERT_TRUE(back.TryReadStorageJson(Json::parse(text), &error)) << error;
    const auto clone = back.Clone();
    std::vector<int> keys;
    for (const auto& [key, value] : clone->IntChild)
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(back.TextText.Keys(), (std::vector<std::string>{"b", "a"}));
    // Equals disregards map order, so it cannot replace the key checks above.
    EXPECT_TRUE(back.Equals(maps));
    EXPECT_NE(text.find("\"IntChild\":{\"3\":{\"Id\":3,\"Name\":\"\"},\"1\""), std::string::npos) << text;
}

TEST(StorageJsonTest, UnknownFieldsDoNotSurviveASaveAndLoad) {
    Child child;
    // 08 02 is field 1 with value 2. The key a8 1f is 40 + 31 * 128 = 4008, which is field 501 as
    // a varint, a number Child does not know.
    ASSERT_TRUE(child.TryMergeFrom(std::string("\x08\x02\xa8\x1f\x01", 5)));
    ASSERT_FALSE(child.UnknownFields().Empty());
    Child back;
    ASSERT_TRUE(back.TryReadStorageJson(child.ToStorageJson()));
    EXPECT_EQ(back.Id, 2);
    EXPECT_TRUE(back.UnknownFields().Empty());
    // Unknown fields count in Equals, so the two differ although Id came back.
    EXPECT_FALSE(back.Equals(child));
}

TEST(StorageJsonTest, IllFormedTextSetByCodeStillMakesAWritableDocument) {
    Child child;
    // The byte ff never occurs in UTF-8, and dump throws on such text by default. It must
    // therefore be replaced by U+FFFD (ef bf bd) while the document is built.
    child.Name = "a\xff";
    const std::string text = child.ToStorageJson().dump();
    EXPECT_EQ(text, "{\"Id\":0,\"Name\":\"a\xEF\xBF\xBD\"}");
}

// JSON has no number for NaN or infinity, and nlohmann dumps both as null, so they need another
// form to survive. That Equals holds with a NaN inside shows it does not rely on ==, under which
// NaN differs from itself.
TEST(StorageJsonTest, NonFiniteFloatsAndBytesRoundTrip) {
    AllTypes message;
    message.FFloat = std::numeric_limits<float>::infinity();
    message.FDouble = std::numeric_limits<double>::quiet_NaN();
    message.RFloat.Add(-std::numeric_limits<float>::infinity());
    message.RFloat.Add(0.1f);
    // The explicit length keeps the leading zero byte, at which a plain C string would end.
    message.FBytes = ::platform::proto::ByteString(std::string("\0\1\2", 3));
    AllTypes back;
    std::string error;
    ASSERT_TRUE(back.TryReadStorageJson(Json::parse(message.ToStorageJson().dump()), &error)) << error;
    EXPECT_TRUE(back.Equals(message));
}

// Null counts as not given, so Deep stays null and Kind stays None. Enum names are accepted on
// reading although writing gives numbers, and the empty object at key 4 still makes an entry.
TEST(StorageJsonTest, ReadingAcceptsMissingAndNullMembersAndEnumNames) {
    Outer outer;
    std::string error;
    ASSERT_TRUE(outer.TryReadStorageJson(
        Json::parse(
            R"({"Inner": {"Kind": "Kind_First", "Deep": null}, "InnerDict": {"4": {}}, "Kind": null})"),
        &error))
        << error;
    ASSERT_NE(outer.Inner, nullptr);
    EXPECT_EQ(outer.Inner->Kind, Outer::Types::Kind_First);
    EXPECT_EQ(outer.Inner->Deep, nullptr);
    ASSERT_NE(outer.InnerDict.At(4), nullptr);
    EXPECT_EQ(outer.Kind, Outer::Types::None);
}

// A JSON text that AllTypes must refuse, with the whole error text expected for it.
struct BadDocument {
    const char* json;
    const char* error;
};

// Apart from the array, an entry must hold exactly one fault, leave FInt32 at 0 and not use
// FInt64, since the salvaging test relies on that. 2147483648 is one past the int32 maximum, and
// FChild.Id shows that a nested error carries its path.
const BadDocument kBadDocuments[] = {{R"([1])", "expected an object"},
                                     {R"({"FInt32": "x"})", "FInt32: expected an integer in range"},
                                     {R"({"FInt32": 2147483648})", "FInt32: expected an integer in range"},
                                     {R"({"FUint32": -1})", "FUint32: expected an integer in range"},
                                     {R"({"FInt32": 1.5})", "FInt32: expected an integer in range"},
                                     {R"({"FBool": 1})", "FBool: expected true or false"},
                                     {R"({"FString": 5})", "FString: expected a text"},
                                     {R"({"FBytes": "%%"})", "FBytes: expected base64 text"},
                                     {R"({"FChild": {"Id": []}})", "FChild.Id: expected an integer in range"},
                                     {R"({"RChild": [null]})", "RChild: null list element"},
                                     {R"({"RInt32": {}})", "RInt32: expected an array"}};

class StorageJsonRejectTest : public ::testing::TestWithParam<BadDocument> {};

TEST_P(StorageJsonRejectTest, NamesThePropertyThatIsWrong) {
    AllTypes message;
    std::string error;
    // The table texts are all valid JSON, so Json::parse does not throw and the refusal comes from
    // fitting the values to the properties.
    EXPECT_FALSE(message.TryReadStorageJson(Json::parse(GetParam().json), &error));
    EXPECT_EQ(error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(Documents, StorageJsonRejectTest, ::testing::ValuesIn(kBadDocuments));

// A damaged saved document: the same bad members are skipped, named, and the rest is read.
TEST(StorageJsonTest, ASalvagingReadSkipsTheBadPropertyAndKeepsTheRest) {
    for (const BadDocument& bad : kBadDocuments) {
        Json document = Json::parse(bad.json);
        // An array has no members to skip; a salvaging read refuses it outright.
        if (!document.is_object()) continue;
        // A good member beside the bad one shows that reading goes on past the fault.
        document["FInt64"] = 77;
        AllTypes message;
        std::vector<std::string> problems;
        EXPECT_TRUE(message.SalvageStorageJson(document, problems)) << bad.json;
        EXPECT_EQ(problems, (std::vector<std::string>{bad.error}));
        EXPECT_EQ(message.FInt64, 77);
        EXPECT_EQ(message.FInt32, 0);
    }
}

TEST(StorageJsonTest, ASalvagingReadDropsOnlyTheBadElementsOfListsAndMaps) {
    Maps maps;
    std::vector<std::string> problems;
    ASSERT_TRUE(maps.SalvageStorageJson(
        Json::parse(R"({"IntInt": {"x": 1, "2": 20, "3": "y"}, "IntChild": {"1": null, "4": {"Id": "z"}}})"),
        problems));
    EXPECT_EQ(maps.IntInt.Keys(), (std::vector<std::int32_t>{2}));
    ASSERT_NE(maps.IntChild.At(4), nullptr);
    EXPECT_EQ(maps.IntChild.At(4)->Id, 0);
    // Key x is no integer and the value of 3 is a text, so both entries go, as does the null
    // child. Entry 4 stays, because only the Id inside it is bad, and that Id keeps its default 0.
    EXPECT_EQ(problems, (std::vector<std::string>{
                            "IntInt: bad map key \"x\"", "IntInt.3: expected an integer in range",
                            "IntChild: null map value", "IntChild.4.Id: expected an integer in range"}));
    AllTypes lists;
    problems.clear();
    ASSERT_TRUE(lists.SalvageStorageJson(Json::parse(R"({"RChild": [null, {}, 5], "RInt32": [1, "x", 3]})"),
                                         problems));
    // Of null, {} and 5 only the empty object is a child, and x is dropped from the integers: two
    // problems plus one make three.
    EXPECT_EQ(lists.RChild.size(), 1u);
    EXPECT_EQ(lists.RInt32.size(), 2u);
    EXPECT_EQ(problems.size(), 3u);
    std::vector<std::string> none;
    // Only the root decides the result here: a non-object gives false, while bad members inside an
    // object still give true.
    EXPECT_FALSE(lists.SalvageStorageJson(Json::parse("[]"), none));
}

TEST(StorageJsonTest, MapKeysAndValuesAreChecked) {
    Maps maps;
    std::string error;
    EXPECT_FALSE(maps.TryReadStorageJson(Json::parse(R"({"IntInt": {"x": 1}})"), &error));
    EXPECT_EQ(error, "IntInt: bad map key \"x\"");
    EXPECT_FALSE(maps.TryReadStorageJson(Json::parse(R"({"IntChild": {"1": null}})"), &error));
    EXPECT_EQ(error, "IntChild: null map value");
    Maps flags;
    // The storage form spells bool keys True with a capital, unlike the text form. 1.0 is read as
    // the integer 1 because it has no fraction, whereas 1.5 is refused in the table above.
    ASSERT_TRUE(
        flags.TryReadStorageJson(Json::parse(R"({"FlagColor": {"True": 2}, "IntInt": {"7": 1.0}})"), &error))
        << error;
    EXPECT_EQ(flags.FlagColor.At(true), Color_Dark_Blue);
    EXPECT_EQ(flags.IntInt.At(7), 1);
    EXPECT_EQ(flags.ToStorageJson()["FlagColor"].begin().key(), "True");
}

}  // namespace
}  // namespace platform::proto::fixture
