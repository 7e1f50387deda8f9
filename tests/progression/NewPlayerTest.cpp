/*
 * Checks how a fresh account is built, how medals move a player between maps, and how daily
 * allowances renew. The fixture fills small config tables and stops the server clock at noon UTC,
 * so timestamps can be compared exactly. Tests of whole accounts add a game row and then run
 * InitNewPlayer, while the medal and refresh tests build just the battle record they need and call
 * one rule on it. Larger rules are driven by tables of cases, with a trace naming the row that
 * fails. The play allowances expected here (3, 2, 5 and 4) come from the map rows that the support
 * header writes.
 */
#include <gtest/gtest.h>

#include <limits>

#include "progression/CurrencyExtension.h"
#include "tests/progression/ProgressionTestSupport.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace tarvane_test_support;
namespace CommonExtension = Progression::CommonExtension;
using Progression::CurrencyExtension;

// Noon leaves twelve hours on both sides, so a test can reach either midnight by moving half a
// day. The clock runs in milliseconds while the stored reset stamps are in seconds, hence
// NowSeconds below.
constexpr std::int64_t Now = 20000 * DayMilliseconds + 12 * 3600 * 1000LL;  // noon UTC of day 20000
constexpr std::int64_t NowSeconds = Now / 1000;
constexpr std::int32_t TowerA = 1001;
constexpr std::int32_t TowerB = 1002;
constexpr std::int32_t Den = 2001;

// The game row is left out of the constructor because the number of prepare groups and the
// starting rewards differ by test; a test that needs them calls t.Game first. Each exit threshold
// above map 1 lies under its enter threshold (map 2 is entered at 100 and left below 80), so small
// losses do not bounce a player between maps. Resource 7001 on map 3 has no card row on purpose.
class NewPlayerTest : public testing::Test {
protected:
    NewPlayerTest() {
        t.ResourceType(Tower, 2);
        t.ResourceType(Producer, 1);
        t.ResourceType(Common::ResourceType::ResourceType_Element, 0);
        t.Card(TowerA, Tower, {2, 4});
        t.Card(TowerB, Tower);
        t.Card(Den, Producer);
        t.Map(1, 0, 0, {TowerA, Den});
        t.Map(2, 100, 80, {TowerB});
        t.Map(3, 300, 260, {7001});
        t.Map(4, 600, 540);
        t.Season(5, 0, 10);
        t.Season(6, 0, 10);
    }

    Tables t;
    FixedClock clock{Now};
};

// Entering map 1 sets UnlockFunction on its listed cards but not Unlock, which needs a copy of the
// card. That is why both entries exist with a count of 0 and every prepare cell is still empty.
TEST_F(NewPlayerTest, EmptyStartingRewardsLeaveOnlyTheFirstMapsUnlocks) {
    t.Game(3);
    PlayerData player;
    CommonExtension::InitNewPlayer(player, "0123456789abcdef", 42, 1, t.tables);

    ASSERT_NE(player.InfoData, nullptr);
    EXPECT_EQ(player.InfoData->Id, "0123456789abcdef");
    EXPECT_EQ(player.InfoData->Nickname, "01234567");
    EXPECT_EQ(player.InfoData->HeadImage, "");
    EXPECT_EQ(player.InfoData->SequenceId, 42u);
    EXPECT_EQ(player.State, Common::PlayerState::PlayerState_None);

    EXPECT_EQ(KeysOf(player.ResourceDict), (std::vector<std::int32_t>{TowerA, Den}));
    for (const auto& [id, entry] : player.ResourceDict) {
        EXPECT_EQ(entry->Count, 0);
        EXPECT_TRUE(entry->UnlockFunction);
        EXPECT_FALSE(entry->Unlock);
    }
    // ASSERT stops the test here if the group count is off, before the loop looks into the groups.
    ASSERT_EQ(player.PrepareGroupDict.size(), 3u);
    for (std::int32_t group = 0; group < 3; ++group) {
        EXPECT_EQ(CellsOf(player, group, Tower), (std::vector<std::int32_t>{0, 0}));
        EXPECT_EQ(CellsOf(player, group, Producer), (std::vector<std::int32_t>{0}));
        // CellsOf gives an empty list both for a type without a cell table and for a table without
        // cells, so this holds in either case.
        EXPECT_TRUE(CellsOf(player, group, Common::ResourceType::ResourceType_Element).empty());
    }

    ASSERT_NE(player.BattlePassData, nullptr);
    EXPECT_EQ(player.BattlePassData->CurrentSeasonId, 1);
    EXPECT_EQ(player.BattlePassData->VipLevel, 0);
    // Two season rows exist, but just the first gets a reward record. It is keyed by the row id 5,
    // while CurrentSeasonId is 1.
    ASSERT_EQ(player.BattlePassData->RewardDict.size(), 1u);
    const auto first = *player.BattlePassData->RewardDict.Find(5);  // the first season row's id
    EXPECT_EQ(first->Status, Common::RewardStatus::RewardStatus_Unlock);
    EXPECT_EQ(first->VipRewardStatus, Common::RewardStatus::RewardStatus_Unlock);

    ASSERT_NE(player.BattleData, nullptr);
    const Common::BattleData& battle = *player.BattleData;
    EXPECT_EQ(battle.CurrentMapId, 1);
    EXPECT_EQ(battle.MedalCount, 0);
    EXPECT_EQ(battle.PvpDailyPlayTimes, 3);
    EXPECT_EQ(battle.PvpDailyRewardAdTimes, 2);
    EXPECT_EQ(battle.PvpDailyLastResetTimestamp, NowSeconds);
    ASSERT_NE(battle.PveData, nullptr);
    EXPECT_EQ(battle.PveData->PvePlayTimes, 5);
    EXPECT_EQ(battle.PveData->PveRewardAdTimes, 4);
    EXPECT_EQ(battle.PveData->LastResetTimestamp, NowSeconds);
    EXPECT_TRUE(battle.PveData->IdleNodeSequence.empty());
    EXPECT_NE(player.GuideData, nullptr);
    EXPECT_NE(player.GiftPackData, nullptr);
}

TEST_F(NewPlayerTest, StartingRewardsUnlockUpgradeAndPlaceCards) {
    // Unlocking TowerA uses up none of its copies: 3 copies minus the first upgrade cost of 2
    // leaves 1, and the second upgrade costs 4, so the card rests at level 2.
    t.Game(2, {V2(Coin, 500), V2(TowerA, 3), V2(Den, 1), V2(Diamond, 0)});
    PlayerData player;
    CommonExtension::InitNewPlayer(player, "device-id-0001", 1, 1, t.tables);

    EXPECT_EQ(CurrencyExtension::GetCurrency(player, Coin), 500);
    EXPECT_EQ(CurrencyExtension::GetCurrency(player, Diamond), 1);  // a count of 0 reads as 1
    const auto tower = Entry(player, TowerA);
    EXPECT_TRUE(tower->Unlock);
    EXPECT_EQ(tower->Level, 2);  // three copies pay the first upgrade (2)
    EXPECT_EQ(tower->Count, 1);
    for (std::int32_t group = 0; group < 2; ++group) {
        // Each group gets its own placement of the same card, and the second tower cell stays free
        // because just one tower was granted.
        EXPECT_EQ(CellsOf(player, group, Tower), (std::vector<std::int32_t>{TowerA, 0}));
        EXPECT_EQ(CellsOf(player, group, Producer), (std::vector<std::int32_t>{Den}));
    }
}

TEST_F(NewPlayerTest, NicknameIsTheFirstEightCharacters) {
    t.Game(1);
    // The last case starts with a character of two bytes, so its eight characters take nine bytes;
    // cutting at eight bytes would lose the h. Its literal is split because the letters after the
    // escape are hex digits and would be read as part of it.
    const std::pair<const char*, const char*> cases[] = {
        {"abcdefghijkl", "abcdefgh"},
        {"abcdefgh", "abcdefgh"},
        {"abc", "abc"},
        {"\xC3\xA4"
         "bcdefghij",
         "\xC3\xA4"
         "bcdefgh"},  // whole characters, not bytes
    };
    for (const auto& [id, nickname] : cases) {
        PlayerData player;
        CommonExtension::InitNewPlayer(player, id, 1, 1, t.tables);
        EXPECT_EQ(player.InfoData->Nickname, nickname);
    }
}

// Uses TEST rather than the fixture so that neither rows nor the stopped clock are present; for
// that reason no timestamp is compared. The battle pass and battle records must still be created,
// with empty or zero contents.
TEST(NewPlayerWithoutTables, MissingRowsAreLoggedNotFatal) {
    Tables empty;
    LogCapture log;
    PlayerData player;
    CommonExtension::InitNewPlayer(player, "0123456789", 1, 1, empty.tables);
    EXPECT_TRUE(player.PrepareGroupDict.empty());
    EXPECT_TRUE(player.BattlePassData->RewardDict.empty());
    EXPECT_EQ(player.BattleData->PvpDailyPlayTimes, 0);
    EXPECT_GE(log.CountOf(platform::engine::LogChannel::Error), 3u);
}

// One medal change: the starting medals and map, the change itself, and the state expected
// afterwards. The flag picks IncreaseMedal or DecreaseMedal, so offset is an amount and not a
// signed change.
struct MedalCase {
    const char* name;
    std::int32_t medals;
    std::int32_t map;
    bool increase;
    std::int32_t offset;
    std::int32_t medals_after;
    std::int32_t map_after;
    std::int32_t max_after;
};

// Climbing goes on through every threshold reached: 50 + 300 = 350 passes 100 and 300 and ends on
// map 3. Falling moves one map per call: 350 - 300 = 50 is under the exit of map 3 (260) and of
// map 2 (80), yet the player stops on map 2. Medals are held between 0 and the largest 32-bit
// value.
TEST_F(NewPlayerTest, MedalsMoveAlongTheLadder) {
    const MedalCase cases[] = {
        {"climbs two maps at once", 50, 1, true, 300, 350, 3, 350},
        {"stops below the next entry", 50, 1, true, 49, 99, 1, 200},
        {"enters at exactly the threshold", 50, 1, true, 50, 100, 2, 200},
        {"top map stays", 700, 4, true, 10, 710, 4, 710},
        {"zero offset changes nothing", 50, 1, true, 0, 50, 1, 200},
        {"negative offset changes nothing", 50, 1, false, -5, 50, 1, 200},
        {"unknown current map keeps the map", 50, 9, true, 900, 950, 9, 950},
        {"falls one map only", 350, 3, false, 300, 50, 2, 350},
        {"stays at the exit threshold", 300, 3, false, 40, 260, 3, 300},
        {"never below zero", 30, 1, false, 100, 0, 1, 200},
        {"first map has no lower map", 10, 1, false, 5, 5, 1, 200},
        {"saturates", std::numeric_limits<std::int32_t>::max() - 1, 4, true, 10,
         std::numeric_limits<std::int32_t>::max(), 4, std::numeric_limits<std::int32_t>::max()},
    };
    for (const MedalCase& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerData player;
        player.BattleData = std::make_shared<Common::BattleData>();
        player.BattleData->MedalCount = c.medals;
        // Starting the best at 200 or more shows that it rises only when passed: 99 medals leave
        // it at 200, 350 raise it, and losses do not lower it.
        player.BattleData->MaxMedalCount = std::max(c.medals, 200);  // an earlier best
        player.BattleData->CurrentMapId = c.map;
        if (c.increase)
            CommonExtension::IncreaseMedal(player, c.offset, t.tables);
        else
            CommonExtension::DecreaseMedal(player, c.offset, t.tables);
        EXPECT_EQ(player.BattleData->MedalCount, c.medals_after);
        EXPECT_EQ(player.BattleData->CurrentMapId, c.map_after);
        EXPECT_EQ(player.BattleData->MaxMedalCount, c.max_after);
    }
}

TEST_F(NewPlayerTest, ClimbingUnlocksEveryEnteredMapAndFallingTakesNothingBack) {
    PlayerData player;
    player.BattleData = std::make_shared<Common::BattleData>();
    player.BattleData->CurrentMapId = 1;
    CommonExtension::IncreaseMedal(player, 310, t.tables);
    // TowerA and Den are absent because the player already stood on map 1 and did not enter it.
    // This check must come before the Entry calls below, since Entry adds a record for an id that
    // has none.
    EXPECT_EQ(KeysOf(player.ResourceDict), (std::vector<std::int32_t>{TowerB, 7001}));
    CommonExtension::DecreaseMedal(player, 310, t.tables);
    EXPECT_TRUE(Entry(player, TowerB)->UnlockFunction);
    EXPECT_TRUE(Entry(player, 7001)->UnlockFunction);
    EXPECT_FALSE(Entry(player, TowerB)->Unlock);
}

// One refresh: the two reset stamps and plays left before the call, then the expected result and
// plays. PvP and PvE carry separate stamps, so one can renew without the other.
struct RefreshCase {
    const char* name;
    std::int64_t pvp_stamp;  // seconds
    std::int64_t pve_stamp;
    bool force;
    std::int32_t pvp_plays;
    std::int32_t pve_plays;
    bool refreshed;
    std::int32_t pvp_plays_after;
    std::int32_t pve_plays_after;
};

TEST_F(NewPlayerTest, DailyRefreshRenewsOncePerUtcDay) {
    // Day 20000 starts at second 1728000000. A stamp there counts as today, and one second less
    // counts as yesterday.
    const std::int64_t today_start = NowSeconds - 12 * 3600;
    const std::int64_t yesterday_end = today_start - 1;
    const RefreshCase cases[] = {
        {"fresh record renews both", 0, 0, false, 0, 0, true, 3, 5},
        {"same day renews nothing", today_start, today_start, false, 1, 1, false, 1, 1},
        {"one second before midnight is yesterday", yesterday_end, yesterday_end, false, 1, 2, true, 3, 5},
        {"plays above the allowance are kept", yesterday_end, yesterday_end, false, 5, 7, true, 5, 7},
        {"forced renews both", today_start, today_start, true, 0, 0, true, 3, 5},
        {"only the stale part renews", yesterday_end, today_start, false, 0, 0, true, 3, 0},
        {"a later day (clock set back) renews nothing", NowSeconds + 86400, NowSeconds + 86400, false, 0, 0,
         false, 0, 0},
    };
    for (const RefreshCase& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerData player;
        player.BattleData = std::make_shared<Common::BattleData>();
        player.BattleData->CurrentMapId = 1;
        player.BattleData->PveData = std::make_shared<Common::PVEData>();
        // These references stay bound to the player's records, so the checks after the call read
        // what the refresh wrote.
        Common::BattleData& battle = *player.BattleData;
        Common::PVEData& pve = *battle.PveData;
        battle.PvpDailyLastResetTimestamp = c.pvp_stamp;
        battle.PvpDailyPlayTimes = c.pvp_plays;
        battle.PvpDailyWinnerTimes = 4;
        battle.PvpDiamondPayTimes = 2;
        pve.LastResetTimestamp = c.pve_stamp;
        pve.PvePlayTimes = c.pve_plays;
        pve.PveDiamondPayTimes = 3;

        EXPECT_EQ(CommonExtension::CheckDailyRefresh(player, t.tables, c.force), c.refreshed);
        EXPECT_EQ(battle.PvpDailyPlayTimes, c.pvp_plays_after);
        EXPECT_EQ(pve.PvePlayTimes, c.pve_plays_after);
        // No case starts with a stamp equal to NowSeconds, so finding that value afterwards proves
        // that this part was renewed by the call. The counters below start at values a renewal
        // must change.
        const bool pvp_ran = battle.PvpDailyLastResetTimestamp == NowSeconds;
        const bool pve_ran = pve.LastResetTimestamp == NowSeconds;
        EXPECT_EQ(battle.PvpDailyWinnerTimes, pvp_ran ? 0 : 4);
        EXPECT_EQ(battle.PvpDiamondPayTimes, pvp_ran ? 0 : 2);
        EXPECT_EQ(battle.PvpDailyRewardAdTimes, pvp_ran ? 2 : 0);
        EXPECT_EQ(pve.PveDiamondPayTimes, pve_ran ? 0 : 3);
        EXPECT_EQ(pve.PveRewardAdTimes, pve_ran ? 4 : 0);
    }
}

TEST_F(NewPlayerTest, DailyRefreshTwiceInADayRenewsOnce) {
    PlayerData player;
    player.BattleData = std::make_shared<Common::BattleData>();
    player.BattleData->CurrentMapId = 1;
    EXPECT_TRUE(CommonExtension::CheckDailyRefresh(player, t.tables, false));
    EXPECT_FALSE(CommonExtension::CheckDailyRefresh(player, t.tables, false));
    {
        // Noon plus half a day is exactly the first millisecond of day 20001, the earliest moment
        // that may renew again. When the block ends, the fixture's noon is back.
        FixedClock next_day{Now + DayMilliseconds / 2};
        EXPECT_TRUE(CommonExtension::CheckDailyRefresh(player, t.tables, false));
    }
}

// Force does not get past a map without a row, since the allowances are read from it. The stamp
// stays 0, so the refused call does not use up the day's renewal.
TEST_F(NewPlayerTest, DailyRefreshOnAnUnknownMapIsRefused) {
    LogCapture log;
    PlayerData player;
    player.BattleData = std::make_shared<Common::BattleData>();
    player.BattleData->CurrentMapId = 77;
    EXPECT_FALSE(CommonExtension::CheckDailyRefresh(player, t.tables, true));
    EXPECT_EQ(player.BattleData->PvpDailyLastResetTimestamp, 0);
    EXPECT_TRUE(log.Contains("[E]> CheckDailyRefresh: not found TarvaneBattleMapConfig: 77"));
}

TEST_F(NewPlayerTest, RepairCreatesAMissingPveRecord) {
    PlayerData player;
    player.BattleData = std::make_shared<Common::BattleData>();
    player.BattleData->CurrentMapId = 1;
    EXPECT_TRUE(CommonExtension::CheckRepairPlayer(player, t.tables));
    ASSERT_NE(player.BattleData->PveData, nullptr);
    EXPECT_EQ(player.BattleData->PveData->PvePlayTimes, 5);
    // The second call finds nothing left to repair, so the result tells whether anything was
    // changed.
    EXPECT_FALSE(CommonExtension::CheckRepairPlayer(player, t.tables));
}

TEST_F(NewPlayerTest, UnlockedCardCounts) {
    PlayerData player;
    auto unlock = [&](std::int32_t id, std::int32_t level) {
        const auto entry = Entry(player, id);
        entry->Unlock = true;
        entry->Level = level;
    };
    unlock(TowerA, 1);
    unlock(TowerB, 0);
    unlock(Den, 3);
    unlock(7001, 1);                 // no resource row
    Entry(player, Coin)->Level = 5;  // not unlocked
    // Of the four unlocked entries, 7001 drops out for lack of a resource row, and TowerB counts
    // in spite of level 0.
    EXPECT_EQ(CommonExtension::GetUnlockCardCount(player, t.tables), 3);
    EXPECT_EQ(CommonExtension::GetUnlockTowerCardCount(player, t.tables), 2);
    EXPECT_EQ(CommonExtension::GetUnlockProducerCardCount(player, t.tables), 1);
    // This variant receives no tables, so it cannot drop 7001 for lacking a row; 3 comes out if
    // TowerB is left out for its level 0.
    EXPECT_EQ(CommonExtension::CalculateUnlockCardCount(player), 3);
}

}  // namespace
