/*
 * Tests the parts under the battle harness without running a battle: the word hash, the text form
 * of a fixture, the filing of operations into a game record, and the state diff. The hash tests
 * pin some values, then check that bits, order and length count, and that the vector forms and
 * feeding in runs agree with the portable form. The fixture tests go through text or a game record
 * and back. The diff test compares two small JSON texts.
 */
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <utility>
#include <vector>

#include "tools/battle-harness/harness/BattleFixture.h"
#include "tools/battle-harness/harness/BattleStateDiff.h"
#include "tools/battle-harness/harness/BattleStateHash.h"

namespace DIDadezazev::BattleHarness {
namespace {

// The card index also serves as a label, by which the filing test recognizes each operation again.
Protocol::Operation use_card(std::int32_t index) {
    Protocol::Operation op;
    op.Type = Protocol::OperationType_UseCard;
    op.CardIndex = index;
    return op;
}

// Pinned, so that a compiler, a machine or an edit that changes the value is seen here rather than
// as every stored battle failing at once.
TEST(BattleStateHashTest, KeepsItsValues) {
    // Nine words are one more than a stripe of eight, so a tail is hashed as well.
    const std::uint64_t nine[] = {0, 1, 2, 3, 4, 5, 6, 7, 0xfedcba9876543210ULL};
    EXPECT_EQ(HashWords({}), 0xc7be0a7f6c70a0ddULL);
    EXPECT_EQ(HashWords(nine), 0xbef80e57ce6220d8ULL);
    EXPECT_EQ(HashWords(nine, 7), 0x518a2d026817c31bULL);
    // Two whole blocks, whole stripes and a tail.
    std::vector<std::uint64_t> many(300);
    // 300 words are 2 blocks of 128, then 5 stripes of 8, then a tail of 4.
    for (std::size_t i = 0; i < many.size(); ++i)
        many[i] = i * 0x9e3779b97f4a7c15ULL;
    EXPECT_EQ(HashWords(many), 0x3c87e98b98b8ad44ULL);
}

TEST(BattleStateHashTest, EveryBitOfEveryWordOfEveryLengthCounts) {
    // Lengths cover a lone tail, whole stripes, whole blocks and all three together.
    for (const std::size_t length : {1u, 2u, 7u, 8u, 9u, 15u, 16u, 17u, 40u, 127u, 128u, 129u, 300u}) {
        std::vector<std::uint64_t> words(length, 0x5a5a5a5a5a5a5a5aULL);
        const std::uint64_t base = HashWords(words);
        // The bits tried are the lowest and highest of each 32-bit half, where a multiplication of
        // halves would most easily lose one.
        for (std::size_t i = 0; i < length; ++i)
            for (const int bit : {0, 31, 32, 63}) {
                std::vector<std::uint64_t> changed = words;
                changed[i] ^= std::uint64_t{1} << bit;
                EXPECT_NE(HashWords(changed), base) << "length " << length << " word " << i << " bit " << bit;
            }
        // An added word of zero brings no set bits, so only the length can tell the two inputs
        // apart.
        std::vector<std::uint64_t> longer = words;
        longer.push_back(0);
        EXPECT_NE(HashWords(longer), base) << "length " << length;
    }
}

// Two different words trade places: next to each other, a lane apart (where a word's own value
// is added), a stripe apart (the same lane), a block apart (the same keys) and end to end.
TEST(BattleStateHashTest, TheOrderOfTheWordsCounts) {
    std::vector<std::uint64_t> words(300);
    // The factor is odd, so the products stay distinct even where they overflow 64 bits, and each
    // swap really changes the input.
    for (std::size_t i = 0; i < words.size(); ++i)
        words[i] = i * 0x0101010101010101ULL;
    const std::uint64_t base = HashWords(words);
    for (const std::size_t first : {0u, 5u, 130u})
        for (const std::size_t distance : {1u, 4u, 8u, 128u, 131u}) {
            // The farthest pair is 130 and 130 + 131 = 261, inside the 300 words; the guard
            // matters once larger positions are added.
            if (first + distance >= words.size()) continue;
            std::vector<std::uint64_t> swapped = words;
            std::swap(swapped[first], swapped[first + distance]);
            EXPECT_NE(HashWords(swapped), base) << "word " << first << " and " << first + distance;
        }
    const std::vector<std::uint64_t> zero_one = {0, 1}, one_zero = {1, 0};
    EXPECT_NE(HashWords(zero_one), HashWords(one_zero));
}

// The vector forms are only faster ways to the portable value.
TEST(BattleStateHashTest, EveryWayOfComputingGivesTheSameValue) {
    std::uint64_t state = 0x243f6a8885a308d3ULL;
    std::vector<std::uint64_t> words(400);
    for (std::uint64_t& word : words) {
        // A linear congruential step from a fixed start: the words look random but are the same in
        // each run, so a failure can be repeated. The shift below mixes high bits into the weaker
        // low ones.
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        word = state ^ (state >> 29);
    }
    for (const HashLanes lanes : {HashLanes::Sse2, HashLanes::Avx2}) {
        // A form this machine cannot run is skipped, so how much is compared depends on the
        // processor.
        if (!HashLanesAvailable(lanes)) continue;
        // Steps through every length up to 300, then only 337 and 374, to reach longer inputs at
        // little cost.
        for (std::size_t length = 0; length <= words.size(); length += (length < 300 ? 1 : 37))
            for (const std::uint64_t seed : {0ULL, 7ULL}) {
                const std::span<const std::uint64_t> some(words.data(), length);
                ASSERT_EQ(HashWordsUsing(lanes, some, seed), HashWordsUsing(HashLanes::Portable, some, seed))
                    << "lanes " << static_cast<int>(lanes) << " length " << length << " seed " << seed;
            }
    }
    // The form HashWords picks by itself must agree too.
    EXPECT_EQ(HashWords(words), HashWordsUsing(HashLanes::Portable, words));
}

// A walk hands its words to the hash as its buffer fills: the value must not depend on where
// the runs break, nor on the form, nor on appends that need more room than the buffer has.
TEST(BattleStateHashTest, WordsFedInRunsHashAsAllAtOnce) {
    std::vector<std::uint64_t> words(5000);
    for (std::size_t i = 0; i < words.size(); ++i)
        words[i] = (i + 1) * 0x9e3779b97f4a7c15ULL;
    // 9000 octets fill 1125 words of eight.
    const std::string long_text(9000, 'x');
    for (const HashLanes lanes : {HashLanes::Portable, HashLanes::Sse2, HashLanes::Avx2}) {
        if (!HashLanesAvailable(lanes)) continue;
        for (const std::size_t length : {0u, 1u, 127u, 128u, 1023u, 1024u, 1025u, 3000u, 5000u}) {
            WordsHash hash(lanes);
            platform::proto::StateWords buffer;
            // The seed must be the one given to HashWordsUsing at the end.
            hash.Start(7);
            // From here on the buffer passes its words to this hash when it fills up.
            buffer.Clear(&hash);
            std::vector<std::uint64_t> all;
            for (std::size_t i = 0; i < length; ++i) {
                // Runs of 1 to 5 words, as blocks of records come.
                const std::size_t run = std::min<std::size_t>(1 + i % 5, length - i);
                // Room only reserves the place; the words count once Advance is told where the
                // writing ended.
                std::uint64_t* out = buffer.Room(run);
                for (std::size_t k = 0; k < run; ++k)
                    *out++ = words[i + k];
                buffer.Advance(out);
                all.insert(all.end(), words.begin() + i, words.begin() + i + run);
                // Moves to the last word of this run, as the loop adds the remaining one.
                i += run - 1;
                // True only where a run ends exactly at the middle. Runs end at indexes whose last
                // digit is 0, 2, 6 or 9, so length 1024 gets the text after word 512, while length
                // 127, with its middle at 63, goes without it.
                if (i == length / 2) {
                    buffer.Append(long_text.size());
                    buffer.AppendOctets(long_text);
                    // This buffer has no hash attached and so keeps all its words, which makes it
                    // the reference for how a text is laid out.
                    platform::proto::StateWords alone;
                    alone.Append(long_text.size());
                    alone.AppendOctets(long_text);
                    all.insert(all.end(), alone.Words().begin(), alone.Words().end());
                }
            }
            // The total includes words already handed to the hash, whereas Words() at the end
            // gives only those still in the buffer; Finish needs both.
            ASSERT_EQ(buffer.Total(), all.size());
            EXPECT_EQ(hash.Finish(buffer.Words(), buffer.Total()),
                      HashWordsUsing(HashLanes::Portable, all, 7))
                << "lanes " << static_cast<int>(lanes) << " length " << length;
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
    // Frame, player, operation. In frame 4 player 2 comes before player 1, so sorting by player
    // would show up as a changed order.
    fixture.Operations = {{4, 2, use_card(1)}, {4, 1, merge}, {9, 1, debug}};
    // A leading zero, all zeros and all ones: the hexadecimal form must keep its full width.
    fixture.Hashes = {0x0123456789abcdefULL, 0ULL, ~0ULL};

    BattleFixture read;
    std::string error;
    ASSERT_TRUE(BattleFixture::TryParse(fixture.ToText(), read, error)) << error;
    // Equal texts alone would not reveal a field that ToText leaves out, so values are also
    // compared directly below.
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
        // Searching backwards from position 0 can match only at the start, so the message has to
        // begin with the line number.
        EXPECT_EQ(error.rfind(c.line, 0), 0u) << error;
    }
}

TEST(BattleFixtureTest, FiledOperationsComeBackInTheirAppliedOrder) {
    BattleFixture fixture;
    // Player 2 acts, then player 1, then player 2 again, all in frame 3. A record files operations
    // by player, so the third joins the first in one command.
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
    // Read back command by command: player 2 gives cards 0 and 2, player 1 gives card 1, and frame
    // 8 adds card 3.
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
    // List elements are compared by index, so in [1,2,3] against [1,5] the 2 pairs with the 5 and
    // the 3 has no partner. Equal fields give no line.
    const auto lines = DiffStateTexts(left, right);
    const std::vector<std::string> expected = {"/battle/status: 0 -> 2", "/battle/list/1: 2 -> 5",
                                               "/battle/list/2: 3 -> (absent)",
                                               "/battle/extra: (absent) -> true"};
    EXPECT_EQ(lines, expected);
    // A limit of 1 keeps one of the four lines and adds a closing line that counts the other
    // three.
    const auto capped = DiffStateTexts(left, right, 1);
    ASSERT_EQ(capped.size(), 2u);
    EXPECT_EQ(capped[1], "... 3 more differing fields");
}

}  // namespace
}  // namespace DIDadezazev::BattleHarness
