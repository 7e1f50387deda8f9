/*
 * Tests the helpers that turn table text into typed data: cutting out a tagged part, mapping a
 * column type to a code type, and reading a cell by its type. The tests are independent tables of
 * input and expected result. They also pin what malformed input gives: an empty text with a logged
 * error, a zero, or the text "unknown".
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/utils/Utils.h"
#include "tests/framework/utils/LogCapture.h"

namespace DIDadezazev {
namespace {

struct FilterCase {
    const char* content;
    bool reverse;
    const char* expected;
    const char* error;  // the logged line, or nullptr
};

TEST(UtilsFilterContentTest, KeepsOrDropsTheTaggedPart) {
    // The character just before a tag is dropped with it, normally a line end. So the kept part is
    // "\nbody" without its last line end, and the reversed result joins "head" and "\ntail". The
    // third row shows that a character other than a line end goes too: "yz" becomes "y".
    const FilterCase cases[] = {
        {"head\n<a>\nbody\n</a>\ntail", false, "\nbody", nullptr},
        {"head\n<a>\nbody\n</a>\ntail", true, "head\ntail", nullptr},
        {"x<a>yz</a>", false, "y", nullptr},
        {"no tags", false, "", "[E]> FilterContent error: not found start_tag [<a>]"},
        {"<a> only start", false, "", "[E]> FilterContent error: not found end_tag [</a>]"},
        {"<a> only start", true, "", "[E]> FilterContent error: not found end_tag [</a>]"},
        // Nothing before the start tag to drop, or nothing between the tags: refused, not a crash.
        {"<a>x</a>rest", true, "", "[E]> FilterContent error: nothing before start_tag [<a>]"},
        {"x<a></a>", false, "",
         "[E]> FilterContent error: nothing between start_tag [<a>] and end_tag [</a>]"},
        {"</a> before <a>", false, "",
         "[E]> FilterContent error: nothing between start_tag [<a>] and end_tag [</a>]"},
    };
    for (const FilterCase& c : cases) {
        // A fresh capture per case, so a line logged by one case cannot satisfy or spoil the next.
        testing::LogCapture log;
        EXPECT_EQ(Utils::FilterContent(c.content, "<a>", "</a>", c.reverse), c.expected) << c.content;
        if (c.error == nullptr) {
            EXPECT_TRUE(log.Lines().empty()) << c.content;
        } else {
            // Compares the whole list, so a second line would fail as well.
            EXPECT_EQ(log.Lines(), std::vector<std::string>{c.error}) << c.content;
        }
    }
}

struct TypeCase {
    const char* src_type;
    const char* expected;
    bool is_object;
};

TEST(UtilsConvertTypeTest, MapsColumnTypesToCodeTypes) {
    // Built-in names are matched without regard to case and come out in lower case; another name
    // gets the suffix. A list leaves its element as written, while a dictionary adds the suffix to
    // a custom type and drops parts after the second. Empty brackets do not count as a container,
    // so "list<>" is treated as a plain name.
    const TypeCase cases[] = {
        {"int", "int", false},
        {"Int", "int", false},
        {"STRING", "string", false},
        {"ulong", "ulong", false},
        {"list<Item>", "PList<Item>", true},
        {"List<int>", "PList<int>", true},
        {"dictionary<int,Item>", "PDictionary<int, ItemP>", true},
        {"Dictionary<int,int>", "PDictionary<int, int>", true},
        {"dictionary<Item>", "PDictionary<ItemP>", true},
        {"dictionary<int,string,x>", "PDictionary<int, string>", true},
        {"Item", "ItemP", true},
        {"list<>", "list<>P", true},
        {"dictionary<>", "dictionary<>P", true},
    };
    for (const TypeCase& c : cases) {
        // Starts as the opposite of the expected value, so the check fails if the call leaves it
        // unset.
        bool is_object = !c.is_object;
        EXPECT_EQ(Utils::ConvertType(c.src_type, is_object, "P"), c.expected) << c.src_type;
        EXPECT_EQ(is_object, c.is_object) << c.src_type;
    }
}

template <class T>
T as(const CellValue& cell) {
    // Throws when the cell holds another alternative, so each use also checks the type that was
    // stored.
    return std::get<T>(cell.Value);
}

TEST(UtilsConvertValueTest, ReadsCellsByType) {
    // Splitting at # gives "1", "2", "" and "x": the empty part is skipped, and "x" stays in the
    // list as 0, which makes three items.
    const CellValue list = Utils::ConvertValue("list<int>", "1#2##x");
    const auto& items = std::get<std::vector<CellValue>>(list.Value);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(as<std::int32_t>(items[0]), 1);
    EXPECT_EQ(as<std::int32_t>(items[1]), 2);
    EXPECT_EQ(as<std::int32_t>(items[2]), 0);

    // Spaces belong to a string but are trimmed around a number.
    EXPECT_EQ(as<std::string>(Utils::ConvertValue("string", " abc ")), " abc ");
    EXPECT_EQ(as<std::int32_t>(Utils::ConvertValue("int", " 42 ")), 42);
    EXPECT_EQ(as<std::int32_t>(Utils::ConvertValue("int", "+7")), 7);
    EXPECT_EQ(as<std::int32_t>(Utils::ConvertValue("int", "-7")), -7);
    EXPECT_EQ(as<std::int32_t>(Utils::ConvertValue("int", "x")), 0);
    // One above the largest int32 gives 0; it neither wraps nor stops at the limit.
    EXPECT_EQ(as<std::int32_t>(Utils::ConvertValue("int", "2147483648")), 0);
    // The whole cell must be a number of its type: reading does not stop at the point and return
    // 1.
    EXPECT_EQ(as<std::int32_t>(Utils::ConvertValue("int", "1.5")), 0);
    EXPECT_EQ(as<std::uint32_t>(Utils::ConvertValue("uint", "-1")), 0u);
    EXPECT_EQ(as<std::int64_t>(Utils::ConvertValue("long", "9000000000")), 9'000'000'000);
    EXPECT_EQ(as<std::uint64_t>(Utils::ConvertValue("ulong", "18446744073709551615")), UINT64_MAX);
    EXPECT_EQ(as<float>(Utils::ConvertValue("float", "1.5")), 1.5f);
    EXPECT_EQ(as<double>(Utils::ConvertValue("double", "2.25")), 2.25);
    EXPECT_EQ(as<double>(Utils::ConvertValue("double", "")), 0.0);
    EXPECT_TRUE(as<bool>(Utils::ConvertValue("bool", "True")));
    EXPECT_FALSE(as<bool>(Utils::ConvertValue("bool", "false")));
    EXPECT_FALSE(as<bool>(Utils::ConvertValue("bool", "yes")));
    // Type names are case-sensitive here, unlike in ConvertType. An unknown type gives this text
    // whatever the cell holds.
    EXPECT_EQ(as<std::string>(Utils::ConvertValue("Int", "5")), "unknown");
    EXPECT_EQ(as<std::string>(Utils::ConvertValue("Item", "5")), "unknown");

    // The cell is a temporary, so the vector is taken by value; a reference into it would dangle
    // after this line.
    const auto strings = std::get<std::vector<CellValue>>(Utils::ConvertValue("list<string>", "a#b").Value);
    ASSERT_EQ(strings.size(), 2u);
    EXPECT_EQ(as<std::string>(strings[1]), "b");
    EXPECT_TRUE(std::get<std::vector<CellValue>>(Utils::ConvertValue("list<int>", "").Value).empty());
}

}  // namespace
}  // namespace DIDadezazev
