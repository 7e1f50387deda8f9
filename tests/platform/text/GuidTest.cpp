/*
 * Checks the shape of the text from NewGuid and that a run of calls yields no repeats.
 */
#include "platform/text/Guid.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

namespace platform::text {
namespace {

TEST(GuidTest, HasVersionFourTextForm) {
    // The third group must start with 4, the version, and the fourth with 8, 9, a or b, whose top
    // two bits are 10, the variant.
    const std::regex shape("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    for (int i = 0; i < 100; ++i) {
        std::string guid = NewGuid();
        ASSERT_EQ(guid.size(), 36u);
        EXPECT_TRUE(std::regex_match(guid, shape)) << guid;
    }
}

TEST(GuidTest, SuccessiveGuidsDiffer) {
    std::set<std::string> seen;
    for (int i = 0; i < 1000; ++i)
        seen.insert(NewGuid());
    EXPECT_EQ(seen.size(), 1000u);
}

}  // namespace
}  // namespace platform::text
