/*
 * Checks line wrapping under a length limit and the depth check on JSON text, both by literal
 * inputs with known results.
 */
#include "platform/text/TextTools.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/text/JsonNesting.h"

namespace platform::text {
namespace {

struct WrapCase {
    const char* text;
    // Counts bytes: at 3, the two-byte characters of the fifth case stand one to a line, since a
    // second would need 4.
    std::size_t max_chars;
    const char* lines;
};

TEST(WrapLinesTest, BreaksAtSpacesThenAfterSlashesNeverInsideACharacter) {
    for (const WrapCase& c : {
             WrapCase{"short", 10, "short"},
             WrapCase{"one two three four", 9, "one two\nthree\nfour"},
             WrapCase{"kept as:\n/home/player/.local/share/x.json", 14,
                      "kept as:\n/home/player/\n.local/share/\nx.json"},
             WrapCase{"abcdefghij", 4, "abcd\nefgh\nij"},
             WrapCase{"\xc3\xa9\xc3\xa9\xc3\xa9", 3, "\xc3\xa9\n\xc3\xa9\n\xc3\xa9"},
             WrapCase{"a  b", 10, "a b"},
         })
        EXPECT_EQ(WrapLines(c.text, c.max_chars), c.lines) << c.text;
}

TEST(JsonNestingTest, CountsArraysAndObjectsOutsideStrings) {
    EXPECT_TRUE(JsonNestsWithin("[[[]]]", 3));
    EXPECT_FALSE(JsonNestsWithin("[[[[]]]]", 3));
    // Three objects and one array make depth 4, so both kinds share one count.
    EXPECT_FALSE(JsonNestsWithin(R"({"a":{"b":{"c":[1]}}})", 3));
    // Brackets inside strings, escaped quotes included, do not count.
    EXPECT_TRUE(JsonNestsWithin(R"(["[[[[\"[[[[", "{{{{"])", 1));
    // With no limit given, depth 100 passes; the 100000 brackets below fail.
    EXPECT_TRUE(JsonNestsWithin(std::string(100, '[') + std::string(100, ']')));
    EXPECT_FALSE(JsonNestsWithin(std::string(100000, '[')));
}

}  // namespace
}  // namespace platform::text
