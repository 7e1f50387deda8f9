/*
 * Covers reading, adding, setting and spending currency in a player's ResourceDict, then two
 * helpers that create prepare data on first use. Even a read adds a zero entry for an unknown id,
 * so these calls can change the player. Invalid counts are the exception: they throw before any
 * entry is made. Each test starts from its own empty player.
 */
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

#include "progression/CurrencyExtension.h"
#include "tests/progression/ProgressionTestSupport.h"

namespace {

using namespace tarvane_test_support;
namespace CommonExtension = Progression::CommonExtension;
using Progression::CurrencyExtension;

TEST(CurrencyExtension, GetCurrencyOnAnEmptyTableAddsOneZeroEntry) {
    PlayerData player;
    EXPECT_EQ(CurrencyExtension::GetCurrency(player, Diamond), 0);
    // Fatal on purpose: the next line dereferences the result of Find.
    ASSERT_EQ(player.ResourceDict.size(), 1u);
    const auto entry = *player.ResourceDict.Find(Diamond);
    EXPECT_EQ(entry->Id, Diamond);
    EXPECT_EQ(entry->Count, 0);
    EXPECT_EQ(entry->Level, 0);
    EXPECT_FALSE(entry->Unlock);
    EXPECT_FALSE(entry->UnlockFunction);
}

TEST(CurrencyExtension, NewEntriesComeAfterEarlierOnes) {
    PlayerData player;
    CurrencyExtension::AddCurrency(player, 1002, 1);
    CurrencyExtension::GetCurrency(player, Coin);
    CurrencyExtension::SetCurrency(player, PveStone, 9);
    CurrencyExtension::AddCurrency(player, 1002, 1);
    // Order follows first touch, whichever call made the entry; adding to 1002 again does not move
    // it.
    EXPECT_EQ(KeysOf(player.ResourceDict), (std::vector<std::int32_t>{1002, Coin, PveStone}));
}

TEST(CurrencyExtension, AddAndSetReturnTheBalance) {
    PlayerData player;
    // Zero is a valid amount to add and still creates the entry, whereas a cost of zero throws.
    EXPECT_EQ(CurrencyExtension::AddCurrency(player, Coin, 0), 0);
    EXPECT_EQ(player.ResourceDict.size(), 1u);
    EXPECT_EQ(CurrencyExtension::AddCurrency(player, Coin, 40), 40);
    EXPECT_EQ(CurrencyExtension::SetCurrency(player, Coin, 7), 7);
    EXPECT_EQ(CurrencyExtension::AddCurrency(player, Coin, 0), 7);
}

TEST(CurrencyExtension, BalancesSaturateInsteadOfWrapping) {
    PlayerData player;
    // Five below the maximum plus 100 would overflow int32; the balance stops at the maximum, and
    // adding the maximum again keeps it there.
    CurrencyExtension::SetCurrency(player, Coin, std::numeric_limits<std::int32_t>::max() - 5);
    EXPECT_EQ(CurrencyExtension::AddCurrency(player, Coin, 100), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(CurrencyExtension::AddCurrency(player, Coin, std::numeric_limits<std::int32_t>::max()),
              std::numeric_limits<std::int32_t>::max());
}

TEST(CurrencyExtension, CostCurrencyCases) {
    struct Case {
        std::int32_t held;
        std::int32_t cost;
        bool paid;
        std::int32_t balance_after;
        // The balance left after the call, whether or not it paid: 10 held against a cost of 11
        // reports 10.
        std::int32_t least_count;
    };
    const Case cases[] = {
        {10, 10, true, 0, 0},     // exactly the held amount
        {10, 11, false, 10, 10},  // one more: nothing changes, the held amount is reported
        {10, 3, true, 7, 7},
        {0, 1, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "held " << c.held << " cost " << c.cost);
        PlayerData player;
        CurrencyExtension::SetCurrency(player, Diamond, c.held);
        // A value no case expects, so the check fails if a refused payment leaves the out value
        // unwritten.
        std::int32_t least_count = -99;
        EXPECT_EQ(CurrencyExtension::CostCurrency(player, Diamond, c.cost, least_count), c.paid);
        EXPECT_EQ(least_count, c.least_count);
        EXPECT_EQ(CurrencyExtension::GetCurrency(player, Diamond), c.balance_after);
    }
}

TEST(CurrencyExtension, CostWithoutOutValueCreatesTheEntry) {
    PlayerData player;
    // The refused payment still leaves an entry for the currency behind.
    EXPECT_FALSE(CurrencyExtension::CostCurrency(player, PveStone, 1));
    EXPECT_NE(player.ResourceDict.Find(PveStone), nullptr);
}

TEST(CurrencyExtension, CallerErrorsThrowAndChangeNothing) {
    struct Case {
        bool add;
        std::int32_t id;
        std::int32_t count;
        const char* message;
    };
    // Known ids print as names, 0 as None and an unnamed id such as 1001 as its number. Both
    // messages have the same wording, but adding rejects only negative counts while spending
    // rejects zero as well.
    const Case cases[] = {
        {true, Coin, -1, "AddCurrency[Coin]: count must big than 0, now: count=-1"},
        {true, PveStone, -20, "AddCurrency[Pvestone]: count must big than 0, now: count=-20"},
        {false, Diamond, 0, "CostCurrency[Diamond]: count must big than 0, now: count=0"},
        {false, 1001, -3, "CostCurrency[1001]: count must big than 0, now: count=-3"},
        {false, 0, 0, "CostCurrency[None]: count must big than 0, now: count=0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        PlayerData player;
        try {
            if (c.add)
                CurrencyExtension::AddCurrency(player, c.id, c.count);
            else
                CurrencyExtension::CostCurrency(player, c.id, c.count);
            // Reached only when the call did not throw; it records the failure and lets the
            // remaining cases run.
            ADD_FAILURE() << "no exception";
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
        // An empty dictionary proves that the count is checked before the entry is created.
        EXPECT_TRUE(player.ResourceDict.empty());
    }
}

TEST(CommonExtension, GetCurrentPrepareGroupCreatesTheActiveGroupOnce) {
    PlayerData player;
    player.ActivePrepareGroupId = 2;
    const auto group = CommonExtension::GetCurrentPrepareGroup(player);
    ASSERT_NE(group, nullptr);
    // GroupId stays 0 although the active id is 2, so a new group cannot be recognised by that
    // field.
    EXPECT_EQ(group->GroupId, 0);
    EXPECT_TRUE(group->PrepareDict.empty());
    EXPECT_EQ(player.PrepareGroupDict.size(), 1u);
    // Compares pointers: the second call returns the same object, not an equal copy.
    EXPECT_EQ(CommonExtension::GetCurrentPrepareGroup(player), group);
    EXPECT_EQ(player.PrepareGroupDict.size(), 1u);
}

TEST(CommonExtension, EnsureGetValueOfThePrepareTableSetsTheType) {
    Common::PrepareGroup group;
    const auto data = CommonExtension::EnsureGetValue(group.PrepareDict, Tower);
    // The type comes from the key passed in; the caller does not set it.
    EXPECT_EQ(static_cast<std::int32_t>(data->Type), Tower);
    EXPECT_TRUE(data->CellDict.empty());
    EXPECT_EQ(CommonExtension::EnsureGetValue(group.PrepareDict, Tower), data);
}

}  // namespace
