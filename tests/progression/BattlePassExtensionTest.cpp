/*
 * Runs battle pass coins down a season's ladder of reward rows and checks which rows unlock, what
 * balance is left and how the current season is picked. The fixture holds the config tables and a
 * player placed in season 1; gtest builds it anew for each test, so rows or balances changed in
 * one test do not reach another. Most tests call AddBPCoin and then compare the ladder's statuses
 * with the coins that remain.
 */
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

#include "progression/BattlePassExtension.h"
#include "tests/progression/ProgressionTestSupport.h"

namespace {

using namespace tarvane_test_support;
using Progression::BattlePassExtension;
namespace CommonExtension = Progression::CommonExtension;
using Status = Common::RewardStatus;

class BattlePassTest : public testing::Test {
protected:
    BattlePassTest() {
        // Bounds are in seconds. The gap from 2000 to 3000 serves the case that falls between
        // seasons.
        t.Season(1, 1000, 2000);
        t.Season(2, 3000, 4000);
        // Table order differs from ladder order on purpose.
        t.PassRow(13, 1, 3, 20);
        // Arguments read as row id, season, place on the ladder and coin price.
        t.PassRow(11, 1, 1, 10);
        t.PassRow(12, 1, 2, 10);
        t.PassRow(14, 1, 4, 30);
        t.PassRow(21, 2, 1, 1);
        player.BattlePassData = std::make_shared<Common::BattlePassData>();
        player.BattlePassData->CurrentSeasonId = 1;
    }

    // A row with no entry reads as locked, so a test cannot tell an absent entry from one stored
    // as locked.
    Status StatusOf(std::int32_t row) {
        const auto* entry = player.BattlePassData->RewardDict.Find(row);
        return entry ? (*entry)->Status : Status::RewardStatus_Lock;
    }

    std::vector<Status> Ladder() { return {StatusOf(11), StatusOf(12), StatusOf(13), StatusOf(14)}; }

    Tables t;
    PlayerData player;
};

constexpr Status L = Status::RewardStatus_Lock;
constexpr Status U = Status::RewardStatus_Unlock;
constexpr Status C = Status::RewardStatus_Claim;

TEST_F(BattlePassTest, CoinsUnlockRowsAlongTheLadder) {
    BattlePassExtension::AddBPCoin(player, t.tables, 25);
    // 25 coins pay 10 for row 11 and 10 for row 12; the 5 left are short of row 13's 20 and stay
    // banked. The next 15 bring the balance to exactly 20, which is enough.
    EXPECT_EQ(Ladder(), (std::vector<Status>{U, U, L, L}));
    EXPECT_EQ(player.BattlePassData->BpCoin, 5);
    BattlePassExtension::AddBPCoin(player, t.tables, 15);
    EXPECT_EQ(Ladder(), (std::vector<Status>{U, U, U, L}));
    EXPECT_EQ(player.BattlePassData->BpCoin, 0);
    const auto row = *player.BattlePassData->RewardDict.Find(13);
    EXPECT_EQ(row->VipRewardStatus, U);
    EXPECT_EQ(player.BattlePassData->RewardDict.Find(21), nullptr);  // another season
}

TEST_F(BattlePassTest, ClaimedRowsCostNothingAgain) {
    // Row 11 is passed over without payment, so all 10 coins go to row 12. Its VIP status is left
    // locked too: the walk does not touch a claimed entry.
    auto claimed = std::make_shared<Common::BattlePassRewardData>();
    claimed->Status = C;
    player.BattlePassData->RewardDict.Set(11, claimed);
    BattlePassExtension::AddBPCoin(player, t.tables, 10);
    EXPECT_EQ(Ladder(), (std::vector<Status>{C, U, L, L}));
    EXPECT_EQ(claimed->VipRewardStatus, L);
    EXPECT_EQ(player.BattlePassData->BpCoin, 0);
}

TEST_F(BattlePassTest, TheFirstUnaffordableRowStopsTheWalk) {
    // Adding a row under an existing id replaces it. After row 11 takes 10, the remaining 10
    // cannot pay 50, and row 13 stays locked although it costs only 1.
    t.PassRow(12, 1, 2, 50);
    t.PassRow(13, 1, 3, 1);
    BattlePassExtension::AddBPCoin(player, t.tables, 20);
    EXPECT_EQ(Ladder(), (std::vector<Status>{U, L, L, L}));
    EXPECT_EQ(player.BattlePassData->BpCoin, 10);
}

TEST_F(BattlePassTest, ZeroOnlyRerunsTheWalkAndNegativeThrows) {
    player.BattlePassData->BpCoin = 20;
    // The 20 coins already banked pay for rows 11 and 12, so adding zero is a valid way to spend
    // an earlier balance.
    BattlePassExtension::AddBPCoin(player, t.tables, 0);
    EXPECT_EQ(Ladder(), (std::vector<Status>{U, U, L, L}));
    try {
        BattlePassExtension::AddBPCoin(player, t.tables, -3);
        ADD_FAILURE() << "no exception";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "AddBPCoin: count must big than 0, now: count=-3");
    }
    EXPECT_EQ(player.BattlePassData->BpCoin, 0);
}

TEST_F(BattlePassTest, CoinsSaturate) {
    // The sum stops at the int32 maximum, which is exactly this row's price, hence the balance of
    // 0. A wrapped sum would be negative and leave the row locked.
    t.PassRow(11, 1, 1, std::numeric_limits<std::int32_t>::max());
    player.BattlePassData->BpCoin = std::numeric_limits<std::int32_t>::max() - 3;
    BattlePassExtension::AddBPCoin(player, t.tables, 10);
    EXPECT_EQ(StatusOf(11), U);
    EXPECT_EQ(player.BattlePassData->BpCoin, 0);
}

TEST_F(BattlePassTest, ASeasonWithoutRowsOnlyKeepsTheCoins) {
    player.BattlePassData->CurrentSeasonId = 3;
    BattlePassExtension::AddBPCoin(player, t.tables, 40);
    EXPECT_EQ(player.BattlePassData->BpCoin, 40);
    EXPECT_TRUE(player.BattlePassData->RewardDict.empty());
}

TEST_F(BattlePassTest, MissingPassDataIsCreated) {
    PlayerData bare;
    BattlePassExtension::AddBPCoin(bare, t.tables, 10);
    ASSERT_NE(bare.BattlePassData, nullptr);
    EXPECT_EQ(bare.BattlePassData->BpCoin, 0);  // season 0 falls back to the first season row
    EXPECT_EQ((*bare.BattlePassData->RewardDict.Find(11))->Status, U);
}

TEST_F(BattlePassTest, CurrentSeason) {
    struct Case {
        const char* name;
        std::int32_t stored;
        std::int64_t now_seconds;
        std::int32_t season;
    };
    const Case cases[] = {
        {"a stored season sticks", 1, 3500, 1},
        {"a stored season sticks even when unknown", 9, 3500, 9},
        {"by dates", 0, 3500, 2},
        {"start bound inclusive", 0, 3000, 2},
        {"end bound inclusive", 0, 2000, 1},
        {"between seasons: the first row", 0, 2500, 1},
        {"negative counts as unset", -1, 4000, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The clock takes milliseconds. The extra 999 shows that bounds are compared in whole
        // seconds: 2000999 ms still belongs to the season ending at 2000.
        FixedClock clock(c.now_seconds * 1000 + 999);
        // The cases share one player, so the stored season must be set again in each round.
        player.BattlePassData->CurrentSeasonId = c.stored;
        EXPECT_EQ(CommonExtension::GetCurrentSeasonID(player, t.tables), c.season);
    }
    // With no season rows there is no first row to fall back to, and the answer is 0.
    Tables empty;
    player.BattlePassData->CurrentSeasonId = 0;
    EXPECT_EQ(CommonExtension::GetCurrentSeasonID(player, empty.tables), 0);
}

}  // namespace
