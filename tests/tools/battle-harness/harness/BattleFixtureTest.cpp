#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tools/battle-harness/harness/BattleFixture.h"
#include "tools/battle-harness/harness/BattleStateDiff.h"
#include "tools/battle-harness/harness/BattleStateHash.h"

namespace DIDadezazev::BattleHarness {
namespace {

Protocol::Operation use_card(std::int32_t index) {
    Protocol::Operation op;
    op.Type = Protocol::OperationType_UseCard;
    op.CardIndex = index;
    return op;
}

// Pinned, so that a compiler, a machine or an edit that changes the value is seen here rather than
// as every stored battle failing at once.
TEST(BattleStateHashTest, KeepsItsValues) {
    const std::uint64_t nine[] = {0, 1, 2, 3, 4, 5, 6, 7, 0xfedcba9876543210ULL};
    EXPECT_EQ(HashWords({}), 0xb7745bb1b973ed7aULL);
    EXPECT_EQ(HashWords(nine), 0x7998f9e48b81e464ULL);
    EXPECT_EQ(HashWords(nine, 7), 0xda0bd8f85eb31891ULL);
}

TEST(BattleStateHashTest, EveryBitOfEveryWordOfEveryLengthCounts) {
    // Lengths cover the four-lane body, the word-by-word tail and both together.
    for (const std::size_t length : {1u, 2u, 7u, 8u, 9u, 15u, 16u, 17u, 40u}) {
        std::vector<std::uint64_t> words(length, 0x5a5a5a5a5a5a5a5aULL);
        const std::uint64_t base = HashWords(words);
        for (std::size_t i = 0; i < length; ++i)
            for (const int bit : {0, 31, 63}) {
                std::vector<std::uint64_t> changed = words;
                changed[i] ^= std::uint64_t{1} << bit;
                EXPECT_NE(HashWords(changed), base) << "length " << length << " word " << i << " bit " << bit;
            }
        std::vector<std::uint64_t> longer = words;
        longer.push_back(0);
        EXPECT_NE(HashWords(longer), base) << "length " << length;
        if (length >= 2) {
            std::vector<std::uint64_t> swapped = words;
            swapped[0] = 1;
            const std::uint64_t one_first = HashWords(swapped);
            std::swap(swapped[0], swapped[length - 1]);
            EXPECT_NE(HashWords(swapped), one_first) << "length " << length;
        }
    }
}

TEST(BattleFixtureTest, TextFormKeepsEveryFieldAndTheOrder) {
    BattleFixture fixture;
    fixture.LevelId = 2;
    fixture.Seed = -7;
    fixture.FrameLimit = 30;
    fixture.FinalStatus = 1;
    Protocol::Operation merge;
    merge.Type = Protocol::OperationType_Merge;
    merge.FixedLocationType = Battle::BattleFixedLocationType_Tower;
    merge.FixedLocationId = 3;
    merge.TargetFixedLocationId = 5;
    Protocol::Operation debug;
    debug.Type = Protocol::OperationType_DebugAddUnit;
    debug.UnitCamp = Common::BattleCamp_Camp_2;
    debug.UnitType = Battle::Soldier;
    debug.UnitId = 101;
    debug.UpgradeLevel = 2;
    debug.MergeLevel = 3;
    debug.Stage = 4;
    debug.Energy = 9;
    debug.WinnerCamp = Common::BattleCamp_Camp_1;
    fixture.Operations = {{4, 2, use_card(1)}, {4, 1, merge}, {9, 1, debug}};
    fixture.Hashes = {0x0123456789abcdefULL, 0ULL, ~0ULL};

    BattleFixture read;
    std::string error;
    ASSERT_TRUE(BattleFixture::TryParse(fixture.ToText(), read, error)) << error;
    EXPECT_EQ(read.ToText(), fixture.ToText());
    EXPECT_EQ(read.Seed, -7);
    ASSERT_EQ(read.Operations.size(), 3u);
    EXPECT_TRUE(read.Operations[2].Operation.Equals(debug));
    EXPECT_EQ(read.Hashes, fixture.Hashes);
}

TEST(BattleFixtureTest, MalformedLinesAreRefusedWithTheirNumber) {
    const struct {
        const char* text;
        const char* line;
    } cases[] = {
        {"level 1\nbogus 3\n", "line 2"},
        {"op 1 2 3\n", "line 1"},
        {"hash 1 0000000000000000\n", "line 1"},  // index out of order
        {"hash 0 12\n", "line 1"},                // short hash
    };
    for (const auto& c : cases) {
        BattleFixture fixture;
        std::string error;
        EXPECT_FALSE(BattleFixture::TryParse(c.text, fixture, error)) << c.text;
        EXPECT_EQ(error.rfind(c.line, 0), 0u) << error;
    }
}

TEST(BattleFixtureTest, FiledOperationsComeBackInTheirAppliedOrder) {
    BattleFixture fixture;
    fixture.Operations = {{3, 2, use_card(0)}, {3, 1, use_card(1)}, {3, 2, use_card(2)}, {8, 1, use_card(3)}};
    Protocol::GameRecord record;
    fixture.FileInto(record);
    ASSERT_EQ(record.FrameCmdGroupDict.Count(), 2);
    std::shared_ptr<Protocol::FrameCmdGroup> group;
    ASSERT_TRUE(record.FrameCmdGroupDict.TryGetValue(3, group));
    // One command per player, in first-use order, as the frames file them.
    ASSERT_EQ(group->CmdList.Count(), 2);
    EXPECT_EQ(group->CmdList[0]->PlayerId, 2);
    EXPECT_EQ(group->CmdList[0]->OptList.Count(), 2);
    EXPECT_EQ(group->CmdList[0]->FrameId, 3);
    const auto back = BattleFixture::OperationsOf(record);
    ASSERT_EQ(back.size(), 4u);
    const std::int32_t expected_cards[] = {0, 2, 1, 3};
    for (std::size_t i = 0; i < back.size(); ++i)
        EXPECT_EQ(back[i].Operation.CardIndex, expected_cards[i]);
}

TEST(BattleStateDiffTest, NamesOnlyTheDifferingFields) {
    const std::string left = R"({"battle":{"status":0,"list":[1,2,3],"same":"x"},"frame_count":4})";
    const std::string right =
        R"({"battle":{"status":2,"list":[1,5],"same":"x","extra":true},"frame_count":4})";
    const auto lines = DiffStateTexts(left, right);
    const std::vector<std::string> expected = {"/battle/status: 0 -> 2", "/battle/list/1: 2 -> 5",
                                               "/battle/list/2: 3 -> (absent)",
                                               "/battle/extra: (absent) -> true"};
    EXPECT_EQ(lines, expected);
    const auto capped = DiffStateTexts(left, right, 1);
    ASSERT_EQ(capped.size(), 2u);
    EXPECT_EQ(capped[1], "... 3 more differing fields");
}

}  // namespace
}  // namespace DIDadezazev::BattleHarness
