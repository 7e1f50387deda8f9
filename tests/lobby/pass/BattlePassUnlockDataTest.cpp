/*
 * Checks the battle pass query that finds, from a season's rows and the player's reward entries,
 * the next free and next VIP row, the last row of the unlocked run, and whether something can be
 * claimed now. A table of cases feeds reward states into a season of six rows and compares the
 * five outputs. Two further tests cover an empty reward map and seasons too short to have a bonus
 * row. The query also writes: it adds missing entries to the reward map it is given, and the tests
 * check those as well.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/config/records/TarvaneBattlePassConfig.h"
#include "framework/config/records/TarvaneBattlePassSeasonConfig.h"
#include "lobby/pass/BattlePassExtension.h"
#include "tests/support/BattleConfigTables.h"

namespace DIDadezazev {
namespace {

// One-letter names keep the state lists in the case table narrow enough to read as rows.
constexpr auto L = Common::RewardStatus_Lock;
constexpr auto U = Common::RewardStatus_Unlock;
constexpr auto C = Common::RewardStatus_Claim;

// One season of six rows (ids 11..16, Index 1..6), listed out of Index order on purpose.
Battle::BattleConfigTables season_tables(int rows = 6) {
    // Rows are added from the highest Index down, so the query passes only if it orders them
    // itself. With 6 rows the IDs go in as 16, 15 and so on to 11; with 0 rows only the season and
    // the foreign row remain.
    Battle::BattleConfigTables tables;
    auto season = std::make_shared<TarvaneBattlePassSeasonConfig>();
    season->ID = 1;
    tables.Add(season);
    for (int i = rows; i >= 1; --i) {
        auto row = std::make_shared<TarvaneBattlePassConfig>();
        row->ID = 10 + i;
        row->SeasonID = 1;
        row->Index = i;
        tables.Add(row);
    }
    // A row of another season with Index 0. It would sort ahead of row 11 if the query did not
    // filter by season, and every expected ID would then shift.
    auto other = std::make_shared<TarvaneBattlePassConfig>();
    other->ID = 99;
    other->SeasonID = 2;
    other->Index = 0;
    tables.Add(other);
    return tables;
}

// One line of the table: the state going in and the five answers expected back.
struct Case {
    std::string name;
    int vip_level;
    // {free, vip} per row 1..6; a row left out has no entry.
    std::vector<std::pair<Common::RewardStatus, Common::RewardStatus>> states;
    // The first row whose free reward is not claimed yet, even if it is still locked. When every
    // row is claimed it falls back to the first row, 11. The VIP ID follows the same rule on its
    // own column.
    int next_free_id;
    int next_vip_id;
    // The last row of the unbroken run of unlocked or claimed rows from the start, or -1 with
    // index 0 when the first row is locked. It never reaches the bonus row, so with six rows it
    // ends at 15 and index 5.
    int unlock_id;
    int unlock_index;
    // Free rewards count for everyone, VIP rewards only from VIP level 1.
    bool has_claim;
};

class BattlePassUnlockDataTest : public ::testing::TestWithParam<Case> {};

TEST_P(BattlePassUnlockDataTest, AnswersTheFourQuestions) {
    const Case& c = GetParam();
    const auto tables = season_tables();
    Common::PlayerData player;
    player.BattlePassData = std::make_shared<Common::BattlePassData>();
    auto& pass = *player.BattlePassData;
    pass.CurrentSeasonId = 1;
    pass.VipLevel = c.vip_level;
    // The position in the list gives the row ID, so the first pair goes to 11. Rows beyond the end
    // of the list get no entry, and the query has to treat them as locked.
    for (std::size_t i = 0; i < c.states.size(); ++i) {
        auto entry = std::make_shared<Common::BattlePassRewardData>();
        entry->Status = c.states[i].first;
        entry->VipRewardStatus = c.states[i].second;
        pass.RewardDict.Set(static_cast<std::int32_t>(11 + i), entry);
    }
    BattlePassConfigPtr next;
    BattlePassConfigPtr next_vip;
    std::int32_t unlock_id = 0;
    std::int32_t unlock_index = 0;
    bool has_claim = false;
    BattlePassExtension::GetBattlePassUnlockData(pass, player, tables, next, next_vip, unlock_id,
                                                 unlock_index, has_claim);
    // Both pointers are dereferenced right below, so a missing row has to end the case here.
    ASSERT_TRUE(next && next_vip);
    EXPECT_EQ(next->ID, c.next_free_id);
    EXPECT_EQ(next_vip->ID, c.next_vip_id);
    EXPECT_EQ(unlock_id, c.unlock_id);
    EXPECT_EQ(unlock_index, c.unlock_index);
    EXPECT_EQ(has_claim, c.has_claim);
    // The rows it read now all have entries.
    for (std::int32_t id : {11, 15, 16, next->ID, next_vip->ID})
        EXPECT_NE(pass.RewardDict.Find(id), nullptr) << id;
}

// Builds six equal pairs, one for each row of the season.
const auto all = [](Common::RewardStatus free, Common::RewardStatus vip) {
    return std::vector<std::pair<Common::RewardStatus, Common::RewardStatus>>(6, {free, vip});
};

// The two OnlyVipUnclaimed cases differ in nothing but the VIP level. Rows 11 and 12 have their
// free reward claimed and row 13 is locked, so the next free row is 13, the next VIP row is 11 and
// the run ends at 12; only level 1 turns the open VIP rewards into a claim. FirstRowLocked shows
// that unlocked rows after a locked one do not count. In the two AllButLast cases the next row is
// 16 while the run stays at 15, and a locked free state on the last row blocks its VIP reward too.
INSTANTIATE_TEST_SUITE_P(
    Cases, BattlePassUnlockDataTest,
    ::testing::Values(
        Case{"EmptyMap", 0, {}, 11, 11, -1, 0, false},
        Case{"ThreeUnlockedFourthLocked",
             0,
             {{U, U}, {U, U}, {U, U}, {L, L}, {L, L}, {L, L}},
             11,
             11,
             13,
             3,
             true},
        Case{"EveryRowUnlockedStopsAtSecondLast", 0, all(U, U), 11, 11, 15, 5, true},
        Case{"FirstRowLocked", 0, {{L, L}, {U, U}, {U, U}, {U, U}, {U, U}, {U, U}}, 11, 11, -1, 0, false},
        Case{"TwoClaimedThirdUnlocked", 0, {{C, U}, {C, U}, {U, U}, {L, L}}, 13, 11, 13, 3, true},
        Case{"OnlyVipUnclaimedNoVip", 0, {{C, U}, {C, U}, {L, L}}, 13, 11, 12, 2, false},
        Case{"OnlyVipUnclaimedVip", 1, {{C, U}, {C, U}, {L, L}}, 13, 11, 12, 2, true},
        Case{"AllButLastClaimedLastUnlocked",
             1,
             {{C, C}, {C, C}, {C, C}, {C, C}, {C, C}, {U, U}},
             16,
             16,
             15,
             5,
             true},
        Case{"AllButLastClaimedLastLocked",
             1,
             {{C, C}, {C, C}, {C, C}, {C, C}, {C, C}, {L, U}},
             16,
             16,
             15,
             5,
             false},
        Case{"EveryRewardClaimedFallsBackToFirst", 1, all(C, C), 11, 11, 15, 5, false}),
    [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

TEST(BattlePassUnlockDataEdges, AnEmptyMapGetsEntriesForFirstSecondLastAndLast) {
    const auto tables = season_tables();
    Common::PlayerData player;
    player.BattlePassData = std::make_shared<Common::BattlePassData>();
    player.BattlePassData->CurrentSeasonId = 1;
    BattlePassConfigPtr next, next_vip;
    std::int32_t unlock_id = 0, unlock_index = 7;
    bool has_claim = true;
    BattlePassExtension::GetBattlePassUnlockData(*player.BattlePassData, player, tables, next, next_vip,
                                                 unlock_id, unlock_index, has_claim);
    // Only the rows the query had to read get an entry: the first, the second last and the last,
    // with both rewards locked. Rows 12 to 14 stay without one, because the run already ends at
    // row 11.
    std::vector<std::int32_t> keys;
    for (const auto& [id, entry] : player.BattlePassData->RewardDict) {
        keys.push_back(id);
        EXPECT_EQ(entry->Status, L);
        EXPECT_EQ(entry->VipRewardStatus, L);
    }
    // The keys are sorted so that the check does not depend on the order in which the map is
    // walked.
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (std::vector<std::int32_t>{11, 15, 16}));
}

// A season of one row (or none) has no bonus row: nothing is unlocked or claimable, nothing breaks.
TEST(BattlePassUnlockDataEdges, ASeasonOfFewerThanTwoRowsIsGuarded) {
    for (int rows : {0, 1}) {
        const auto tables = season_tables(rows);
        Common::PlayerData player;
        player.BattlePassData = std::make_shared<Common::BattlePassData>();
        player.BattlePassData->CurrentSeasonId = 1;
        // An unlocked entry for row 11 is there in both rounds, so the outcome must come from the
        // short season and not from an empty map.
        auto entry = std::make_shared<Common::BattlePassRewardData>();
        entry->Status = U;
        player.BattlePassData->RewardDict.Set(11, entry);
        BattlePassConfigPtr next, next_vip;
        // Starting values that differ from the expected -1, 0 and false, so an early return that
        // left the outputs unset would be caught.
        std::int32_t unlock_id = 5, unlock_index = 5;
        bool has_claim = true;
        BattlePassExtension::GetBattlePassUnlockData(*player.BattlePassData, player, tables, next, next_vip,
                                                     unlock_id, unlock_index, has_claim);
        EXPECT_EQ(unlock_id, -1);
        EXPECT_EQ(unlock_index, 0);
        EXPECT_FALSE(has_claim);
        // Without rows there is no next row at all; with a single row both the free and the VIP
        // pointer hold that row.
        EXPECT_EQ(next == nullptr, rows == 0);
        EXPECT_EQ(next, next_vip);
    }
}

}  // namespace
}  // namespace DIDadezazev
