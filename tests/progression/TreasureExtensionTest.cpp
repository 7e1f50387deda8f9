/*
 * Checks how treasure chests are chosen by open count, filled from random draws, paid for and
 * listed, and how card copies are dealt from a pool. The fixture sets up two runs of chests, with
 * a map row naming the first of each and a player on that map. Fill tests the draws alone, without
 * a player. A paid opening finds the current chest from the map and its counter, charges the
 * price, applies the rewards and raises the counter. The RewardCard tests use their own card pools
 * instead of the fixture.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <set>

#include "progression/CurrencyExtension.h"
#include "progression/TreasureExtension.h"
#include "tests/progression/ProgressionTestSupport.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace tarvane_test_support;
using Progression::CurrencyExtension;
using Progression::TreasureExtension;
using RewardPairs = std::vector<std::pair<std::int32_t, std::int32_t>>;

// Chest types. Weight draws once and grants the single entry that the draw falls in; Factor rolls
// each entry by itself against a chance out of 10000.
constexpr std::int32_t Weight = 0;
constexpr std::int32_t Factor = 1;
constexpr std::int32_t Card = 1001;
// Has to match the logged text exactly. It warns of a possible endless loop of chest rewards, and
// tests append the ID of the chest where opening stopped.
const std::string LoopError = "[E]> LoopTimes >= 10, 可能出现宝箱奖励死循环, 宝箱ID: ";

class TreasureTest : public testing::Test {
protected:
    TreasureTest() {
        t.Game(1);
        // Each chest grants its own ID as a number of coins, so the reward tells which chest was
        // opened. Prices rise with the sequence: 1, 2 and 3.
        for (std::int32_t id : {501, 502, 503})
            t.Chest(id, Factor, {V4(Coin, id, 10000, 0)}, id - 500);
        // The gap at 603 is deliberate: it ends the sequence at 602, and 604 must never be
        // reached.
        for (std::int32_t id : {601, 602, 604})
            t.Chest(id, Factor, {V4(Coin, id, 10000, 0)}, 5);
        // The map names only the first chest of each sequence; later ones are found by counting up
        // from it.
        auto& map = t.Map(1, 0, 0);
        map.PVETreasureChestID = 501;
        map.PVPTreasureChestID = 601;
        player.BattleData = std::make_shared<Common::BattleData>();
        player.BattleData->CurrentMapId = 1;
        player.BattleData->PveData = std::make_shared<Common::PVEData>();
    }

    // Fills a list from one chest without touching a player, and resets the recorded bounds by
    // replacing the source. The success result is dropped, so a failed opening simply reads as an
    // empty list.
    RewardPairs Fill(std::int32_t chest_id, std::vector<std::int32_t> draws, std::int32_t multiple = 1) {
        random = ScriptedRandom(std::move(draws));
        RewardList list;
        TreasureExtension::TryOpenTreasureChest(random, chest_id, multiple, t.tables, list, 0);
        return Pairs(list);
    }

    Tables t;
    PlayerData player;
    ScriptedRandom random;
};

TEST_F(TreasureTest, SequenceChestsFollowTheOpenCountAndRepeatTheLast) {
    struct Case {
        std::int32_t start;
        std::int32_t open_times;
        std::int32_t chest;
    };
    // The chest is the start ID plus the open count, held at the last ID of the unbroken run: 501
    // opened 7 times stays at 503. A negative count gives the start chest.
    const Case cases[] = {
        {501, 0, 501}, {501, 1, 502}, {501, 2, 503}, {501, 3, 503}, {501, 7, 503}, {501, -1, 501},
        {601, 0, 601}, {601, 1, 602}, {601, 2, 602}, {601, 9, 602},  // 604 does not continue 601, 602
        {502, 0, 502}, {502, 5, 503},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " opened " << c.open_times);
        const auto chest = TreasureExtension::GetSequenceTreasureChest(t.tables, c.start, c.open_times);
        ASSERT_NE(chest, nullptr);
        EXPECT_EQ(chest->ID, c.chest);
    }
}

TEST_F(TreasureTest, AMissingStartChestAnswersNone) {
    LogCapture log;
    // A count past the end falls back to the last chest, but a missing start has nothing to fall
    // back to, so the answer is null plus an error.
    EXPECT_EQ(TreasureExtension::GetSequenceTreasureChest(t.tables, 505, 0), nullptr);
    EXPECT_TRUE(log.Contains("[E]> GetSequenceTreasureChest: not found TarvaneTreasureChestConfig: 505"));
}

TEST_F(TreasureTest, CurrentChestsUseTheMapAndTheCounters) {
    // The two counters live in different records, PVE in PveData and PVP in BattleData. One
    // opening leads from 501 to 502; four lead from 601 only as far as 602.
    player.BattleData->PveData->PveTreasureChestOpenTimes = 1;
    player.BattleData->PvpTreasureChestOpenTimes = 4;
    EXPECT_EQ(TreasureExtension::GetCurrentPVETreasureChest(player, t.tables)->ID, 502);
    EXPECT_EQ(TreasureExtension::GetCurrentPVPTreasureChest(player, t.tables)->ID, 602);
    // No row exists for map 9, so there is no start chest to look up.
    player.BattleData->CurrentMapId = 9;
    LogCapture log;
    EXPECT_EQ(TreasureExtension::GetCurrentPVETreasureChest(player, t.tables), nullptr);
}

TEST_F(TreasureTest, WeightChestGrantsTheEntryTheDrawFallsIn) {
    t.Chest(700, Weight, {V4(Coin, 1, 30, 0), V4(Diamond, 1, 70, 0)});
    // The weights 30 and 70 give a bound of 100. Draws 0 to 29 fall in the first entry and 30 to
    // 99 in the second, so the cases sit on both sides of the border.
    const std::pair<std::int32_t, std::int32_t> cases[] = {
        {0, Coin}, {29, Coin}, {30, Diamond}, {99, Diamond}};
    for (const auto& [draw, id] : cases) {
        SCOPED_TRACE(draw);
        EXPECT_EQ(Fill(700, {draw}), (RewardPairs{{id, 1}}));
        EXPECT_EQ(random.bounds, (std::vector<std::int32_t>{100}));
    }
}

TEST_F(TreasureTest, WeightsSummingToZeroGrantNothing) {
    t.Chest(700, Weight, {V4(Coin, 1, 0, 0), V4(Diamond, 1, 0, 0)});
    EXPECT_EQ(Fill(700, {0}), RewardPairs{});
    // The draw is still made, with a bound of 0, so a random source must accept that bound.
    EXPECT_EQ(random.bounds, (std::vector<std::int32_t>{0}));
}

TEST_F(TreasureTest, FactorChestRollsEveryEntryOnItsOwn) {
    // Even the certain and the impossible entry use up a draw, which keeps the number of draws
    // equal to the number of entries. A chance of 0 never grants here, unlike in a wave row,
    // because no draw lies below 0.
    t.Chest(700, Factor, {V4(Coin, 5, 10000, 0), V4(Diamond, 5, 0, 0), V4(PveStone, 5, 5000, 0)});
    const std::vector<std::pair<std::vector<std::int32_t>, RewardPairs>> cases = {
        {{9999, 0, 4999}, {{Coin, 5}, {PveStone, 5}}},
        {{0, 0, 5000}, {{Coin, 5}}},  // a chance of 5000 needs a draw below 5000
    };
    for (const auto& [draws, expected] : cases) {
        EXPECT_EQ(Fill(700, draws), expected);
        EXPECT_EQ(random.bounds, (std::vector<std::int32_t>{10000, 10000, 10000}));
    }
}

TEST_F(TreasureTest, NestedChestsDrawInPlaceAndMultiply) {
    t.Chest(700, Factor, {V4(Card, 2, 10000, 0), V4(710, 2, 10000, 1), V4(Coin, 1, 10000, 0)});
    t.Chest(710, Weight, {V4(Diamond, 5, 1, 0), V4(PveStone, 7, 1, 0)});
    // Counts multiply down the levels: 3 x 2 = 6 cards, then 3 x 2 openings of the nested chest,
    // whose draw of 1 picks 7 stones each, so 42. The nested reward is listed between the card and
    // the coins.
    EXPECT_EQ(Fill(700, {0, 0, 1, 0}, 3), (RewardPairs{{Card, 6}, {PveStone, 42}, {Coin, 3}}));
    // Entry draw, nested entry draw, nested weight draw, then the next entry's draw.
    EXPECT_EQ(random.bounds, (std::vector<std::int32_t>{10000, 10000, 2, 10000}));
}

TEST_F(TreasureTest, NestingStopsAtTheEleventhLevel) {
    // Chest 800 + k nests 800 + k + 1; the last one grants a coin.
    auto chain = [&](std::int32_t depth) {
        // Every chain gets its own tables; otherwise the last chest of a shorter chain would clash
        // with a link of a longer one.
        Tables chain_tables;
        for (std::int32_t k = 0; k < depth; ++k)
            chain_tables.Chest(800 + k, Weight, {V4(801 + k, 1, 1, 1)});
        chain_tables.Chest(800 + depth, Weight, {V4(Coin, 1, 1, 0)});
        ScriptedRandom chain_random;
        RewardList list;
        TreasureExtension::TryOpenTreasureChest(chain_random, 800, 1, chain_tables.tables, list, 0);
        return Pairs(list);
    };
    EXPECT_EQ(chain(9), (RewardPairs{{Coin, 1}}));  // the tenth level still fills
    LogCapture log;
    // A depth of 10 makes eleven chests, 800 to 810. Opening stops at the eleventh, so its ID is
    // the one in the error, and the coin inside is not granted.
    EXPECT_EQ(chain(10), RewardPairs{});
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{LoopError + "810"}));
}

TEST_F(TreasureTest, AChestContainingItselfStopsWithOneError) {
    for (const std::int32_t type : {Weight, Factor}) {
        SCOPED_TRACE(type);
        Tables self;
        // The 10000 works for both types: as the only weight, and as a certain chance.
        self.Chest(700, type, {V4(700, 1, 10000, 1)});
        LogCapture log;
        ScriptedRandom self_random;
        RewardList list;
        EXPECT_FALSE(TreasureExtension::TryOpenTreasureChest(self_random, 700, 1, self.tables, list, 0));
        EXPECT_TRUE(list.empty());
        EXPECT_EQ(log.Texts(), (std::vector<std::string>{LoopError + "700"}));
        // Ten levels draw once each; the eleventh is refused before it draws.
        EXPECT_EQ(self_random.bounds.size(), 10u);
    }
}

TEST_F(TreasureTest, AMissingChestIsAWarningAndAnEmptyList) {
    LogCapture log;
    // Starts with an entry to show that a failed opening also clears what the list held before.
    RewardList list = Rewards({{Coin, 1}});
    EXPECT_FALSE(TreasureExtension::TryOpenTreasureChest(random, 999, 1, t.tables, list, 0));
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(log.Contains("[W]> OpenTreasureChest Error, Not Found TarvaneTreasureChestConfig: 999"));
}

TEST_F(TreasureTest, MultiplesSaturate) {
    t.Chest(700, Weight, {V4(Coin, 1 << 20, 1, 0)});
    // 2^20 times 2^20 is 2^40, which does not fit in 32 bits, so the count stops at the maximum.
    EXPECT_EQ(Fill(700, {0}, 1 << 20), (RewardPairs{{Coin, std::numeric_limits<std::int32_t>::max()}}));
}

TEST_F(TreasureTest, PaidOpeningWithTooFewStonesChangesNothing) {
    CurrencyExtension::SetCurrency(player, PveStone, 0);
    // Both outputs start filled, so finding them empty shows that a refused opening resets them.
    std::optional<RewardList> rewards = Rewards({{1, 1}});
    std::optional<RewardList> cost = Rewards({{1, 1}});
    EXPECT_FALSE(TreasureExtension::OpenPVETreasureChest(player, 1, random, t.tables, rewards, cost));
    EXPECT_FALSE(rewards.has_value());
    EXPECT_FALSE(cost.has_value());
    EXPECT_EQ(CurrencyExtension::GetCurrency(player, PveStone), 0);
    EXPECT_EQ(player.BattleData->PveData->PveTreasureChestOpenTimes, 0);
    // The price is checked before any draw, so a refusal leaves the random sequence where it was.
    EXPECT_TRUE(random.bounds.empty());
}

TEST_F(TreasureTest, PaidOpeningsWalkTheSequence) {
    CurrencyExtension::SetCurrency(player, PveStone, 4);
    std::optional<RewardList> rewards;
    std::optional<RewardList> cost;
    // Chest 501 costs 1, 502 costs 2, 503 costs 3.
    EXPECT_TRUE(TreasureExtension::OpenPVETreasureChest(player, 1, random, t.tables, rewards, cost));
    EXPECT_EQ(Pairs(*rewards), (RewardPairs{{Coin, 501}}));
    EXPECT_EQ(Pairs(*cost), (RewardPairs{{PveStone, 1}}));
    EXPECT_TRUE(TreasureExtension::OpenPVETreasureChest(player, 1, random, t.tables, rewards, cost));
    EXPECT_EQ(Pairs(*rewards), (RewardPairs{{Coin, 502}}));
    EXPECT_EQ(CurrencyExtension::GetCurrency(player, PveStone), 1);
    // The coins of both openings were added to the player, 501 + 502, and not just listed in the
    // output.
    EXPECT_EQ(CurrencyExtension::GetCurrency(player, Coin), 1003);
    EXPECT_EQ(player.BattleData->PveData->PveTreasureChestOpenTimes, 2);
    // The third opening would be chest 503 for 3 stones, but 4 - 1 - 2 leaves only 1.
    EXPECT_FALSE(TreasureExtension::OpenPVETreasureChest(player, 1, random, t.tables, rewards, cost));
}

TEST_F(TreasureTest, PaidPvpOpeningPaysDiamonds) {
    CurrencyExtension::SetCurrency(player, Diamond, 12);
    std::optional<RewardList> rewards;
    std::optional<RewardList> cost;
    EXPECT_TRUE(TreasureExtension::OpenPVPTreasureChest(player, 2, random, t.tables, rewards, cost));
    // The multiple of 2 doubles the reward, 601 x 2, while the price stays at 5 and the counter
    // rises by one.
    EXPECT_EQ(Pairs(*rewards), (RewardPairs{{Coin, 1202}}));
    EXPECT_EQ(Pairs(*cost), (RewardPairs{{Diamond, 5}}));
    EXPECT_EQ(CurrencyExtension::GetCurrency(player, Diamond), 7);
    EXPECT_EQ(player.BattleData->PvpTreasureChestOpenTimes, 1);
}

TEST_F(TreasureTest, PaidOpeningOnAnUnknownMapFails) {
    LogCapture log;
    player.BattleData->CurrentMapId = 42;
    // Plenty of diamonds, so the failure can only come from the missing map, and nothing may be
    // charged for it.
    CurrencyExtension::SetCurrency(player, Diamond, 100);
    std::optional<RewardList> rewards;
    std::optional<RewardList> cost;
    EXPECT_FALSE(TreasureExtension::OpenPVPTreasureChest(player, 1, random, t.tables, rewards, cost));
    EXPECT_EQ(CurrencyExtension::GetCurrency(player, Diamond), 100);
}

TEST_F(TreasureTest, OpenTreasureChestAppliesWithoutPriceOrCounter) {
    // The type and card rows are needed for the unlock below. Opening by chest ID applies the
    // rewards to the player but leaves the PVE counter alone.
    t.ResourceType(Tower, 1);
    t.Card(Card, Tower);
    t.Chest(700, Weight, {V4(Card, 1, 1, 0)});
    RewardList rewards;
    TreasureExtension::OpenTreasureChest(player, 700, 1, random, t.tables, rewards);
    EXPECT_EQ(Pairs(rewards), (RewardPairs{{Card, 1}}));
    EXPECT_TRUE(Entry(player, Card)->Unlock);
    EXPECT_EQ(player.BattleData->PveData->PveTreasureChestOpenTimes, 0);
}

TEST_F(TreasureTest, ContentListsEveryPossibleRewardWithoutDrawing) {
    // Weights and chances play no part in the listing. The nested chest's 3 cards count twice, so
    // 6, and take its place in the order. The missing chest 799 adds nothing, and a count of 0 is
    // listed as 0, not raised to 1.
    t.Chest(700, Weight, {V4(Coin, 5, 10, 0), V4(710, 2, 10, 1), V4(799, 1, 10, 1), V4(Diamond, 0, 10, 0)});
    t.Chest(710, Factor, {V4(Card, 3, 1, 0)});
    const auto content = TreasureExtension::CalculateTreasureChestContent(700, t.tables);
    std::vector<std::tuple<std::int32_t, std::int32_t, std::int32_t>> listed;
    for (const IntV3& item : content)
        listed.emplace_back(item.V1, item.V2, item.V3);
    EXPECT_EQ(listed, (std::vector<std::tuple<std::int32_t, std::int32_t, std::int32_t>>{
                          {Coin, 0, 5}, {Card, 0, 6}, {Diamond, 0, 0}}));
    EXPECT_TRUE(TreasureExtension::CalculateTreasureChestContent(999, t.tables).empty());
}

TEST(RewardCard, DealsAllCopiesOverDistinctCards) {
    struct Case {
        std::int32_t copies;
        std::int32_t kinds;
        std::size_t pool;
        std::size_t dealt;
    };
    // The number of cards dealt is the smallest of copies, kinds and pool size: 10 copies of 3
    // kinds from a pool of 2 give 2 cards.
    const Case cases[] = {
        {10, 3, 2, 2},  // the pool limits the kinds
        {10, 2, 5, 2},
        {2, 3, 3, 2},  // never more kinds than copies
        {1, 1, 1, 1},
    };
    for (const Case& c : cases) {
        // How the copies are split is random, so the rules are checked over many seeds and not
        // against one exact split.
        for (std::int32_t seed = 0; seed < 20; ++seed) {
            SCOPED_TRACE(testing::Message() << c.copies << " over " << c.kinds << " seed " << seed);
            // Dealing takes the chosen cards out of the pool, so each run needs a full one.
            TreasureExtension::CardPool pool;
            for (std::size_t i = 0; i < c.pool; ++i) {
                auto card = std::make_shared<TarvaneResourceConfig>();
                card->ID = 2000 + static_cast<std::int32_t>(i);
                pool[Common::RareType::RareType_Epic].push_back(card);
            }
            platform::random::Random source(seed);
            RewardList rewards;
            TreasureExtension::reward_card(PlayerData(), Common::RareType::RareType_Epic, c.copies, c.kinds,
                                           pool, rewards, &source);
            ASSERT_EQ(rewards.size(), c.dealt);
            std::set<std::int32_t> ids;
            std::int32_t total = 0;
            for (const auto& reward : rewards) {
                // Each dealt card must receive at least one copy, which is why there can't be more
                // kinds than copies.
                EXPECT_GE(reward->Count, 1);
                ids.insert(reward->Id);
                total += reward->Count;
            }
            EXPECT_EQ(ids.size(), c.dealt);
            EXPECT_EQ(total, c.copies);
            EXPECT_EQ(pool[Common::RareType::RareType_Epic].size(), c.pool - c.dealt);
        }
    }
}

TEST(RewardCard, NothingToDeal) {
    TreasureExtension::CardPool pool;
    RewardList rewards;
    LogCapture log;
    TreasureExtension::reward_card(PlayerData(), Common::RareType::RareType_Legend, 3, 1, pool, rewards,
                                   nullptr);
    EXPECT_TRUE(log.Contains("[W]> OpenCardPackage Error, Not Found Unlock Card, RareType: Legend"));
    TreasureExtension::reward_card(PlayerData(), Common::RareType::RareType_Legend, 0, 1, pool, rewards,
                                   nullptr);
    EXPECT_TRUE(rewards.empty());
    // Still one line after both calls: the empty pool gives a warning, while dealing zero copies
    // returns without one.
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(TreasureTest, TheBattleOpensDroppedChestsWithTheseRules) {
    t.Chest(600, Weight, {V4(Coin, 3, 1, 0)});
    RewardList list;
    const auto opener = TreasureExtension::BattleDropOpener();
    ASSERT_TRUE(opener);
    EXPECT_TRUE(opener->TryOpen(random, t.tables, 600, 2, list));
    // A chest opened through the battle's opener must give what TryOpenTreasureChest gives, here 3
    // x 2 = 6 coins.
    EXPECT_EQ(Pairs(list), Fill(600, {}, 2));
    EXPECT_FALSE(opener->TryOpen(random, t.tables, 9999, 2, list));
}

}  // namespace
