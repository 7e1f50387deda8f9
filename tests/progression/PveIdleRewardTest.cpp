/*
 * Checks what CalculatePveIdleReward earns from a player's idle nodes, and what ResetPveIdleStatus
 * leaves of them. The fixture holds a small player record, empty config tables and a scripted
 * random source; a test adds wave rows and nodes, then passes in the time of the claim. Calls
 * through Scripted replay given draws and keep the requested bounds, so both the rewards and the
 * order of the draws can be checked. Calls without a source take their draws from the seed stored
 * in the record.
 */
#include <gtest/gtest.h>

#include <limits>

#include "battle/random/CommonRandom.h"
#include "tests/progression/ProgressionTestSupport.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace tarvane_test_support;
namespace CommonExtension = Progression::CommonExtension;
using RewardPairs = std::vector<std::pair<std::int32_t, std::int32_t>>;

// Times are in milliseconds while wave intervals are in seconds, so test offsets are a thousand
// times the spans they stand for.
constexpr std::int64_t T0 = 1'700'000'000'000;
// As a wave row's chance, 0 makes a roll certain without a draw. A chance of 10000 also succeeds
// but does use up a draw.
constexpr std::int32_t Always = 0;

class IdleRewardTest : public testing::Test {
protected:
    // The id and nickname reappear in the warning text that the missing wave test expects, and
    // Node needs PveData to exist.
    IdleRewardTest() {
        player.InfoData = std::make_shared<Common::PlayerInfoData>();
        player.InfoData->Id = "player-0001";
        player.InfoData->Nickname = "player-0";
        player.BattleData = std::make_shared<Common::BattleData>();
        player.BattleData->PveData = std::make_shared<Common::PVEData>();
    }

    // Nodes are appended as given. A node's span ends where the next one starts, so tests add them
    // in order of start time.
    void Node(std::int64_t start, std::int32_t wave) {
        auto node = std::make_shared<Common::PveIdleNode>();
        node->StartTimestamp = start;
        node->RewardReferenceId = wave;
        player.BattleData->PveData->IdleNodeSequence.Add(node);
    }

    // Replaces the source on each call, so the recorded bounds belong to the latest call alone.
    // Draws may be empty even when rolls need them: the long absence test relies on that.
    RewardPairs Scripted(std::int64_t now, std::vector<std::int32_t> draws) {
        random = ScriptedRandom(std::move(draws));
        return Pairs(CommonExtension::CalculatePveIdleReward(player, t.tables, now, random));
    }

    Tables t;
    PlayerData player;
    ScriptedRandom random;
};

TEST_F(IdleRewardTest, WholeIntervalsOfWholeSeconds) {
    // A row reads as item, count per roll, interval in seconds, chance out of 10000, and a flag
    // that makes the item a chest. Here 59 rolls of 10 give 590.
    t.Wave(1, {V6(Coin, 10, 60, Always, 0)});
    Node(T0, 1);
    // 3,599,900 ms hold 3,599 whole seconds, which hold 59 full minutes.
    EXPECT_EQ(Pairs(CommonExtension::CalculatePveIdleReward(player, t.tables, T0 + 3'599'900)),
              (RewardPairs{{Coin, 590}}));
}

TEST_F(IdleRewardTest, EachNodeEarnsUntilTheNextStarts) {
    t.Wave(1, {V6(Coin, 1, 1, Always, 0)});
    t.Wave(2, {V6(Diamond, 1, 1, Always, 0)});
    Node(T0, 1);
    Node(T0 + 100'000, 2);
    // Newest node first: B's 150 s, then A's 100 s.
    EXPECT_EQ(Scripted(T0 + 250'000, {}), (RewardPairs{{Diamond, 150}, {Coin, 100}}));
    EXPECT_TRUE(random.bounds.empty());  // certain rolls draw nothing
}

TEST_F(IdleRewardTest, SpansBelowOneSecondEarnNothing) {
    t.Wave(1, {V6(Coin, 1, 1, Always, 0)});
    Node(T0, 1);
    // Part seconds are dropped, so 1999 ms counts as 1 s. A time before the node's start earns
    // nothing instead of a negative amount.
    const std::pair<std::int64_t, RewardPairs> cases[] = {
        {T0 + 999, {}}, {T0 - 5000, {}}, {T0 + 1000, {{Coin, 1}}}, {T0 + 1999, {{Coin, 1}}}};
    for (const auto& [now, expected] : cases)
        EXPECT_EQ(Scripted(now, {}), expected);
}

TEST_F(IdleRewardTest, ChanceRollsSucceedOnDrawsUpToTheChance) {
    t.Wave(1, {V6(Coin, 1, 60, 5000, 0)});
    Node(T0, 1);
    // The chance is inclusive: 5000 passes, 5001 fails and 0 passes, so three rolls give 2 coins.
    // Factor chests differ, as a draw of 5000 fails there.
    EXPECT_EQ(Scripted(T0 + 180'000, {5000, 5001, 0}), (RewardPairs{{Coin, 2}}));
    EXPECT_EQ(random.bounds, (std::vector<std::int32_t>{10000, 10000, 10000}));
}

TEST_F(IdleRewardTest, DrawsGoNewestNodeFirstEntryByEntry) {
    t.Wave(1, {V6(Coin, 1, 10, 5000, 0)});
    t.Wave(2, {V6(Diamond, 1, 10, 5000, 0), V6(PveStone, 1, 15, 5000, 0)});
    Node(T0, 1);
    Node(T0 + 20'000, 2);
    // Wave 2 for 30 s: three diamond rolls, then two stone rolls; then wave 1 for 20 s: two coin rolls.
    EXPECT_EQ(Scripted(T0 + 50'000, {0, 9999, 0, 9999, 0, 0, 9999}),
              (RewardPairs{{Diamond, 2}, {PveStone, 1}, {Coin, 1}}));
    // Nothing left over shows that exactly seven draws were made: 3 for diamonds, 2 for stones and
    // 2 for coins.
    EXPECT_EQ(random.Left(), 0u);
}

TEST_F(IdleRewardTest, ChestEntriesOpenTheChestPerRollWithTheSameSource) {
    t.Wave(1, {V6(700, 2, 60, 5000, 1)});
    // The two weights of 1 give the chest draw its bound of 2. The row's count of 2 multiplies the
    // contents: draw 1 gives 3 x 2 diamonds, draw 0 gives 5 x 2 coins.
    t.Chest(700, 0, {V4(Coin, 5, 1, 0), V4(Diamond, 3, 1, 0)});
    Node(T0, 1);
    // Roll 1: chance draw, chest draw; roll 2: chance draw fails; roll 3: chance draw, chest draw.
    EXPECT_EQ(Scripted(T0 + 180'000, {0, 1, 6000, 10, 0}), (RewardPairs{{Diamond, 6}, {Coin, 10}}));
    EXPECT_EQ(random.bounds, (std::vector<std::int32_t>{10000, 2, 10000, 10000, 2}));
}

TEST_F(IdleRewardTest, TheSameRecordAndTimeGiveTheSameList) {
    t.Wave(1, {V6(Coin, 1, 7, 3000, 0), V6(Diamond, 2, 11, 6000, 0)});
    Node(T0, 1);
    // Both calls below start from this seed, so calculating must not change anything in the record
    // that the draws depend on.
    player.BattleData->PveData->IdleRewardRandomSeed = 12345;
    const auto first = Pairs(CommonExtension::CalculatePveIdleReward(player, t.tables, T0 + 3'600'000));
    const auto second = Pairs(CommonExtension::CalculatePveIdleReward(player, t.tables, T0 + 3'600'000));
    EXPECT_EQ(first, second);
    EXPECT_FALSE(first.empty());
}

// The record's own seed gives the list a CommonRandom of that seed gives, chance runs and chest
// openings alike, over a long span.
TEST_F(IdleRewardTest, TheRecordsSeedDrawsAsACommonRandomOfThatSeed) {
    // Mixes certain and chance rolls with chest openings. No chest 701 is added, so rolls that
    // succeed on a chest that cannot be found are covered too.
    t.Wave(1, {V6(Coin, 3, 45, 8000, 0), V6(700, 2, 1800, 0, 1), V6(Diamond, 1, 600, 2500, 0),
               V6(701, 1, 3600, 5000, 1)});
    t.Wave(2, {V6(PveStone, 1, 45, 7000, 0)});
    t.Chest(700, 1, {V4(Coin, 5, 6000, 0), V4(Diamond, 1, 3000, 0)});
    Node(T0, 1);
    Node(T0 + 40 * DayMilliseconds, 2);
    // Zero and negative values are seeds like any other, not signs of a missing seed.
    for (std::int32_t seed : {0, 12345, -77}) {
        player.BattleData->PveData->IdleRewardRandomSeed = seed;
        // Built anew for each seed, because drawing moves the source on.
        Battle::CommonRandom same_seed(seed, 0);
        const std::int64_t now = T0 + 100 * DayMilliseconds + 123'456;
        EXPECT_EQ(Pairs(CommonExtension::CalculatePveIdleReward(player, t.tables, now)),
                  Pairs(CommonExtension::CalculatePveIdleReward(player, t.tables, now, same_seed)))
            << seed;
    }
}

TEST_F(IdleRewardTest, AMissingWaveIsSkippedWithAWarning) {
    t.Wave(1, {V6(Coin, 1, 1, Always, 0)});
    Node(T0, 1);
    // The skipped node still ends the span of the one before it: wave 1 earns 10 s, not 20.
    Node(T0 + 10'000, 8);
    LogCapture log;
    EXPECT_EQ(Scripted(T0 + 20'000, {}), (RewardPairs{{Coin, 10}}));
    EXPECT_TRUE(
        log.Contains("[W]> CalculatePveIdleReward: not found TarvaneBattleWaveConfig: 8, player: player-0, "
                     "id: player-0001"));
}

TEST_F(IdleRewardTest, AZeroIntervalIsSkippedWithAnError) {
    // An interval of 0 cannot divide the span, so that entry alone is dropped. The next one still
    // earns 20 / 5 = 4 coins.
    t.Wave(1, {V6(Diamond, 1, 0, Always, 0), V6(Coin, 1, 5, Always, 0)});
    Node(T0, 1);
    LogCapture log;
    EXPECT_EQ(Scripted(T0 + 20'000, {}), (RewardPairs{{Coin, 4}}));
    EXPECT_EQ(log.CountOf(platform::engine::LogChannel::Error), 1u);
}

// The elapsed time is not capped: a long absence earns every interval, and every chance roll
// draws its number.
TEST_F(IdleRewardTest, ALongAbsenceCountsEveryRoll) {
    constexpr std::int64_t days = 400;
    t.Wave(1, {V6(Coin, 1, 60, Always, 0), V6(Diamond, 1, 60, 10000, 0)});
    Node(T0, 1);
    constexpr std::int32_t rolls = days * 24 * 60;
    EXPECT_EQ(Scripted(T0 + days * DayMilliseconds, {}), (RewardPairs{{Coin, rolls}, {Diamond, rolls}}));
    // 400 days hold 576,000 minutes. Only the diamond entry draws, so the count is that number and
    // not twice it.
    EXPECT_EQ(random.bounds.size(), static_cast<std::size_t>(rolls));
}

// A wave reached on day 35 and claimed on day 36 earns its day; the older node its 35 days.
TEST_F(IdleRewardTest, EveryNodeEarnsItsWholeSpan) {
    t.Wave(1, {V6(Coin, 1, 3600, Always, 0)});
    t.Wave(2, {V6(Diamond, 1, 3600, Always, 0)});
    Node(T0, 1);
    Node(T0 + 35 * DayMilliseconds, 2);
    EXPECT_EQ(Scripted(T0 + 36 * DayMilliseconds, {}), (RewardPairs{{Diamond, 24}, {Coin, 35 * 24}}));
}

TEST_F(IdleRewardTest, CertainRollsOfHugeSpansSaturate) {
    // 10,000 rolls of 1,048,576 come to over 10 billion, far above the 32-bit maximum, so the
    // count is clamped instead of wrapping.
    t.Wave(1, {V6(Coin, 1 << 20, 1, Always, 0)});
    Node(T0, 1);
    EXPECT_EQ(Scripted(T0 + 10'000'000, {}), (RewardPairs{{Coin, std::numeric_limits<std::int32_t>::max()}}));
}

TEST_F(IdleRewardTest, NoNodesOrNoPveRecordGiveNothing) {
    EXPECT_TRUE(Scripted(T0, {}).empty());
    PlayerData bare;
    EXPECT_TRUE(CommonExtension::CalculatePveIdleReward(bare, t.tables, T0).empty());
    // Resetting a player without battle data must neither fail nor create that data.
    CommonExtension::ResetPveIdleStatus(bare);
    EXPECT_EQ(bare.BattleData, nullptr);
}

TEST_F(IdleRewardTest, AClaimKeepsOnlyTheNewestNodeRestartedNow) {
    t.Wave(3, {V6(Coin, 1, 1, Always, 0)});
    Node(T0, 1);
    Node(T0 + 1000, 2);
    Node(T0 + 2000, 3);
    // ResetPveIdleStatus takes no time argument, so the fixed clock supplies the new start time.
    FixedClock clock(T0 + 50'000);
    CommonExtension::ResetPveIdleStatus(player);
    const auto& nodes = player.BattleData->PveData->IdleNodeSequence;
    ASSERT_EQ(nodes.size(), 1u);
    EXPECT_EQ(nodes[0]->RewardReferenceId, 3);
    EXPECT_EQ(nodes[0]->StartTimestamp, T0 + 50'000);
    EXPECT_TRUE(CommonExtension::CalculatePveIdleReward(player, t.tables, T0 + 50'000).empty());
    EXPECT_EQ(Pairs(CommonExtension::CalculatePveIdleReward(player, t.tables, T0 + 53'000)),
              (RewardPairs{{Coin, 3}}));
}

}  // namespace
