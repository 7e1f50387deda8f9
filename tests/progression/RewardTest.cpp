/*
 * Checks how rewards are read from config values and text, and how granting them changes a
 * player's record. The parse tests start from known values to show which parts were written. The
 * ApplyRewardTest cases add table rows, prepare the player from them, grant a list and then read
 * back card entries, currencies and deck cells. A grant credits counts first, and the unlock,
 * upgrade and deck steps build on the result.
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

constexpr std::int32_t Archer = 1001;
constexpr std::int32_t Frost = 1002;
constexpr std::int32_t Essence = 3101;

TEST(RewardParse, ConfiguredPairsReadCountsBelowTwoAsOne) {
    // Counts below 2, negative ones included, become 1, so a configured reward is never empty.
    const std::pair<std::int32_t, std::int32_t> cases[] = {{0, 1}, {-5, 1}, {1, 1}, {2, 2}, {7, 7}};
    for (const auto& [configured, expected] : cases) {
        SCOPED_TRACE(configured);
        Common::RewardData from_v2;
        CommonExtension::Parse(from_v2, V2(Archer, configured));
        EXPECT_EQ(from_v2.Id, Archer);
        EXPECT_EQ(from_v2.Count, expected);
        Common::RewardData from_v4;
        // The 50 and 9 must not affect the result: only the first two values of a four-value row
        // are read here.
        CommonExtension::Parse(from_v4, V4(Archer, configured, 50, 9));
        EXPECT_EQ(from_v4.Id, Archer);
        EXPECT_EQ(from_v4.Count, expected);
    }
}

TEST(RewardParse, TextForm) {
    struct Case {
        const char* text;
        std::int32_t id;
        std::int32_t count;
        std::vector<std::string> errors;
    };
    // Id and count are read separately, so a bad half logs an error and keeps its old value while
    // the good half is still stored. Spaces around a number are accepted, and text after a second
    // separator is ignored. Unlike configured pairs, a negative count is kept.
    const Case cases[] = {
        {"1001x5", 1001, 5, {}},
        {"42", 42, 99, {}},  // no separator: the count is left as it was
        {"5x6x7", 5, 6, {}},
        {" 8 x -2", 8, -2, {}},
        {"abcx3", 77, 3, {"[E]> RewardData.Parse Error: invalid id: abcx3"}},
        {"12xq", 12, 99, {"[E]> RewardData.Parse Error: invalid count: 12xq"}},
        {"x",
         77,
         99,
         {"[E]> RewardData.Parse Error: invalid id: x", "[E]> RewardData.Parse Error: invalid count: x"}},
        {"99999999999x1", 77, 1, {"[E]> RewardData.Parse Error: invalid id: 99999999999x1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        LogCapture log;
        Common::RewardData reward;
        // Values that no case contains as text, so a field left untouched shows up as 77 or 99.
        reward.Id = 77;
        reward.Count = 99;
        CommonExtension::Parse(reward, c.text);
        EXPECT_EQ(reward.Id, c.id);
        EXPECT_EQ(reward.Count, c.count);
        EXPECT_EQ(log.Texts(), c.errors);
    }
}

TEST(RewardParse, ListFormReplacesTheList) {
    // The old entry must be gone after parsing; the list is replaced, not extended.
    RewardList list = Rewards({{9, 9}});
    CommonExtension::Parse(list, {V2(Coin, 10), V2(Archer, 0)});
    EXPECT_EQ(Pairs(list), (std::vector<std::pair<std::int32_t, std::int32_t>>{{Coin, 10}, {Archer, 1}}));
}

class ApplyRewardTest : public testing::Test {
protected:
    // Makes two decks with two tower cells each. Archer starts at level 2 and pays 5 copies for
    // the next level; Frost pays 2 copies to go from level 1 to 2. The rows come first because
    // CheckRepairPrepare reads the tables.
    ApplyRewardTest() {
        t.Game(2);
        t.ResourceType(Tower, 2);
        t.Card(Archer, Tower, {5, 5}, 2);
        t.Card(Frost, Tower, {2});
        t.Card(Essence, Common::ResourceType::ResourceType_Element);
        t.Currency(Coin);
        CommonExtension::CheckRepairPrepare(player, t.tables);
    }

    Tables t;
    PlayerData player;
};

TEST_F(ApplyRewardTest, ANewTowerTwiceUnlocksOnceAtItsBaseLevel) {
    // The first grant unlocks Archer; the second only adds copies. Unlocking costs none, so 1 + 2
    // leaves 3, still below the upgrade price of 5. Each deck receives the card once, and 0 marks
    // a free cell.
    RewardList rewards = Rewards({{Archer, 1}, {Archer, 2}});
    RewardList& applied = CommonExtension::ApplyReward(player, rewards, t.tables);
    // The caller's own list comes back by reference, not a copy.
    EXPECT_EQ(&applied, &rewards);
    const auto archer = Entry(player, Archer);
    EXPECT_TRUE(archer->Unlock);
    EXPECT_EQ(archer->Level, 2);
    EXPECT_EQ(archer->Count, 3);
    EXPECT_EQ(CellsOf(player, 0, Tower), (std::vector<std::int32_t>{Archer, 0}));
    EXPECT_EQ(CellsOf(player, 1, Tower), (std::vector<std::int32_t>{Archer, 0}));
}

TEST_F(ApplyRewardTest, CopiesRaiseTheLevelOnlyWhenTheyPayTheUpgrade) {
    // Four copies stay unspent below the price of 5. The fifth completes it, and all five are used
    // up.
    RewardList first = Rewards({{Archer, 4}});
    CommonExtension::ApplyReward(player, first, t.tables);
    EXPECT_EQ(Entry(player, Archer)->Level, 2);
    EXPECT_EQ(Entry(player, Archer)->Count, 4);
    RewardList second = Rewards({{Archer, 1}});
    CommonExtension::ApplyReward(player, second, t.tables);
    EXPECT_EQ(Entry(player, Archer)->Level, 3);  // 5 copies paid level 2 -> 3
    EXPECT_EQ(Entry(player, Archer)->Count, 0);
}

TEST_F(ApplyRewardTest, ACoinOnlyGrantStillRunsTheDeckPasses) {
    // Sets up by hand an unlocked card that has enough copies but sits in no deck. Granting only
    // coins must still upgrade it, 3 - 2 = 1 copy left, and place it in the deck.
    const auto frost = Entry(player, Frost);
    frost->Unlock = true;
    frost->Level = 1;
    frost->Count = 3;
    CommonExtension::ApplyReward(player, std::vector<IntV2>{V2(Coin, 50)}, t.tables);
    EXPECT_EQ(CurrencyExtension::GetCurrency(player, Coin), 50);
    EXPECT_EQ(frost->Level, 2);
    EXPECT_EQ(frost->Count, 1);
    EXPECT_EQ(CellsOf(player, 0, Tower), (std::vector<std::int32_t>{Frost, 0}));
}

TEST_F(ApplyRewardTest, OnlyProducersAndTowersUnlock) {
    // The returned list names all three rewards, although none of them unlocks anything.
    const RewardList applied = CommonExtension::ApplyReward(
        player, std::vector<IntV2>{V2(Essence, 2), V2(5555, 3), V2(Coin, 1)}, t.tables);
    EXPECT_EQ(Pairs(applied),
              (std::vector<std::pair<std::int32_t, std::int32_t>>{{Essence, 2}, {5555, 3}, {Coin, 1}}));
    EXPECT_FALSE(Entry(player, Essence)->Unlock);
    EXPECT_EQ(Entry(player, Essence)->Count, 2);
    EXPECT_FALSE(Entry(player, 5555)->Unlock);  // no resource row: credited, never unlocked
    EXPECT_EQ(Entry(player, 5555)->Count, 3);
    EXPECT_FALSE(Entry(player, Coin)->Unlock);
}

TEST_F(ApplyRewardTest, CountsSaturate) {
    CurrencyExtension::SetCurrency(player, Coin, std::numeric_limits<std::int32_t>::max() - 1);
    // Clamping must hold both against the stored balance (coins) and between two entries of the
    // same list (diamonds).
    RewardList rewards =
        Rewards({{Coin, 5}, {Diamond, std::numeric_limits<std::int32_t>::max()}, {Diamond, 9}});
    CommonExtension::ApplyReward(player, rewards, t.tables);
    EXPECT_EQ(CurrencyExtension::GetCurrency(player, Coin), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(CurrencyExtension::GetCurrency(player, Diamond), std::numeric_limits<std::int32_t>::max());
}

TEST_F(ApplyRewardTest, RandomRewardFiltersByExclusionAndRequirement) {
    const auto frost = Entry(player, Frost);
    // An unlocked Frost serves both filters: it excludes records naming it third and satisfies
    // records naming it fourth.
    frost->Unlock = true;
    struct Case {
        const char* name;
        std::vector<IntV4> list;
        std::vector<std::pair<std::int32_t, std::int32_t>> applied;
    };
    // A record holds item, count, a card that excludes it once unlocked, and a card that must be
    // owned; 0 sets no condition. The last case leaves a single candidate, so the pick is certain,
    // and its count of 0 is granted as 1.
    const Case cases[] = {
        {"empty list", {}, {}},
        {"every record excluded by an unlocked card", {V4(Coin, 5, Frost, 0), V4(Diamond, 5, Frost, 0)}, {}},
        {"requirement not owned", {V4(Coin, 5, 0, Archer)}, {}},
        {"one candidate left", {V4(Coin, 5, Frost, 0), V4(Diamond, 0, Archer, Frost)}, {{Diamond, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RewardList applied = CommonExtension::ApplyRandomReward(player, c.list, t.tables);
        EXPECT_EQ(Pairs(applied), c.applied);
    }
    // Balances add up over all cases, so these totals show that only the last case paid out.
    EXPECT_EQ(CurrencyExtension::GetCurrency(player, Diamond), 1);
    EXPECT_EQ(CurrencyExtension::GetCurrency(player, Coin), 0);
    // The candidate look-ups created no entry for Archer.
    EXPECT_EQ(player.ResourceDict.Find(Archer), nullptr);
}

}  // namespace
