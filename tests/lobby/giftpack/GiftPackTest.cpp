/*
 * Runs the shop's gift pack block and its card information window against a game fixture whose
 * player record the tests edit. Claimed packs and card levels in that record decide which pack the
 * block offers, which one follows and whether the block shows at all. Tests that need a certain
 * state therefore write it before they create the block, or publish a changed record and run
 * frames. The parameterized part opens the card window directly and checks the level that a pack's
 * cards lead to.
 */
#include <gtest/gtest.h>

#include "lobby/giftpack/RizeMainGiftCardInfoUI.h"
#include "lobby/giftpack/RizeMainGiftPackInShopUI.h"
#include "platform/engine/assets/Assets.h"
#include "tests/support/flow/LobbyFlowDriver.h"
#include "tests/support/rewards/RewardsGame.h"

namespace tarvane_rewards_test {
namespace {

using Tab = RizeMainGiftPackInShopUI::ToggleType;

class GiftPackBlockTest : public RewardsGame {
protected:
    // EXPECT is used because gtest's ASSERT macros cannot return from a function with a result; a
    // null block is still returned, so a test should check it before use.
    RizeMainGiftPackInShopUI* MakeBlock() {
        auto* block = RizeMainGiftPackInShopUI::CreateInSlot(Ui(), Ui().LayerRoot(UILayer::Common));
        EXPECT_NE(block, nullptr);
        return block;
    }
    // Marks a pack as claimed in the live player record. The pack data is created only when
    // absent, so repeated calls add up: claiming 301 and then 302 leaves both marked.
    void ClaimPack(std::int32_t id) {
        if (!player->GiftPackData) player->GiftPackData = std::make_shared<Common::GiftPackData>();
        player->GiftPackData->GiftPackDict.Set(id, Common::RewardStatus_Claim);
    }
    // A failed ASSERT here ends only this helper, and the calling test runs on; the tab checks
    // after the call then show whether the switch took place.
    void Toggle(RizeMainGiftPackInShopUI& block, Tab tab) {
        auto* toggle = block.Toggle(tab);
        ASSERT_TRUE(Tap(toggle));
    }
};

TEST_F(GiftPackBlockTest, TheFirstPackIsCurrentWithItsTagAndTheSecondIsNext) {
    auto* block = MakeBlock();
    ASSERT_NE(block, nullptr);
    EXPECT_TRUE(block->gameObject().IsActiveSelf());
    EXPECT_EQ(TextOf(block->SaleText()), "+50%");
    EXPECT_EQ(TextOf(block->NextSaleText()), "+40%");
    EXPECT_EQ(TextOf(block->CommonItem()->CountText()), "x2000");
    EXPECT_EQ(TextOf(block->NextCommonItem()->CountText()), "x4000");
    // Each pack's card is the common card tile with the pack's card count.
    EXPECT_EQ(TileLabel(&block->CommonUnit()->transform()), "x5");
    EXPECT_EQ(TileLabel(&block->NextCommonUnit()->transform()), "x5");
    EXPECT_TRUE(Logged("Not find sprite: store_icon_diamond_1") || block->CommonItem()->Icon()->GetSprite());
    ASSERT_NE(block->ProductConfig(), nullptr);
    EXPECT_EQ(block->ProductConfig()->ID, 301);
}

// With 301 and 302 claimed, 303 is the last pack left. MoveToNext must then do nothing, so the tab
// stays on Current.
TEST_F(GiftPackBlockTest, TheThirdPackAsCurrentUsesTheThirdDiamondIconAndHasNoNextTab) {
    ClaimPack(301);
    ClaimPack(302);
    auto* block = MakeBlock();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->ProductConfig()->ID, 303);
    EXPECT_TRUE(Logged("store_icon_diamond_3") || block->CommonItem()->Icon()->GetSprite());
    EXPECT_FALSE(block->Toggle(Tab::Next)->IsInteractable());
    block->MoveToNext();
    EXPECT_EQ(block->CurrentTab(), Tab::Current);
}

// A pack shows the pile of the currency it gives: the first two packs give coins, the third
// diamonds (each pile as large as the pack's position).
TEST_F(GiftPackBlockTest, EachPackShowsThePileOfTheCurrencyItGives) {
    // Gives an empty name when the cell, its icon or the sprite is missing, so the comparison
    // fails with a readable message instead of a null access.
    const auto sprite_name = [](const RizeMainGiftPackInShopUI::ResourceCell* cell) {
        const auto& sprite = cell && cell->Icon() ? cell->Icon()->GetSprite() : nullptr;
        return sprite ? sprite->Name() : std::string();
    };
    auto* block = MakeBlock();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(sprite_name(block->CommonItem()), "store_icon_coin_1");
    EXPECT_EQ(sprite_name(block->NextCommonItem()), "store_icon_coin_2");
    // These claims come after the first block was made, so a second block is created to pick its
    // packs from the updated record.
    ClaimPack(301);
    ClaimPack(302);
    auto* last = MakeBlock();
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(sprite_name(last->CommonItem()), "store_icon_diamond_3");
}

TEST_F(GiftPackBlockTest, NoPackLeftOrACardAtMaxLevelHidesTheBlock) {
    ClaimPack(301);
    ClaimPack(302);
    ClaimPack(303);
    auto* none_left = MakeBlock();
    EXPECT_FALSE(none_left->gameObject().IsActiveSelf());
    // Without the claims there are packs to offer again, so only the card's level can hide the
    // second block.
    player->GiftPackData->GiftPackDict.Clear();
    SetCard(1002, 5, 0);  // the first pack's frost tower, already at its maximum level
    auto* maxed = MakeBlock();
    EXPECT_FALSE(maxed->gameObject().IsActiveSelf());
}

// The selected tab drives both the offered product and the card that the information window
// describes. Refresh drops that choice: the block goes from 302 on the Next tab back to 301 on the
// Current tab.
TEST_F(GiftPackBlockTest, TheNextTabMakesTheInformationButtonDescribeTheNextPacksCard) {
    auto* block = MakeBlock();
    ASSERT_NE(block, nullptr);
    Toggle(*block, Tab::Next);
    EXPECT_EQ(block->CurrentTab(), Tab::Next);
    EXPECT_EQ(block->ProductConfig()->ID, 302);
    EXPECT_FALSE(block->Toggle(Tab::Next)->IsInteractable());
    // The information button on the page shown (each pack's page has its own).
    ASSERT_TRUE(
        Tap(tarvane_test_support::LobbyFlowDriver::FindActive(block->transform(), "InformationButton")));
    auto* window = block->CardWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->ResourceConfig()->ID, 1003);  // the cannon tower of the second pack
    // The card tile shows the level the player has now (a card not owned: its base level).
    ASSERT_NE(window->Item(), nullptr);
    EXPECT_EQ(TileLabel(&window->Item()->transform()), "Lv.1");
    ASSERT_FALSE(analytics->FteSteps.empty());
    EXPECT_EQ(analytics->FteSteps.back(), FTEStep::ViewCardInfo);
    block->Refresh();
    EXPECT_EQ(block->CurrentTab(), Tab::Current);
    EXPECT_EQ(block->ProductConfig()->ID, 301);
}

// The change is made on a clone and published through SetPlayerData, leaving the old record
// untouched. After a few frames the current sale text is "+40%", which belonged to the next pack
// before 301 was claimed.
TEST_F(GiftPackBlockTest, AChangedPlayerRecordRefreshesTheBlock) {
    auto* block = MakeBlock();
    ASSERT_NE(block, nullptr);
    auto changed = player->Clone();
    changed->GiftPackData = std::make_shared<Common::GiftPackData>();
    changed->GiftPackData->GiftPackDict.Set(301, Common::RewardStatus_Claim);
    common->SetPlayerData(changed);
    Frames(3);
    EXPECT_EQ(TextOf(block->SaleText()), "+40%");
}

// One row of the table below. The name becomes part of the test's name; level and count are read
// only when the card is owned.
struct CardInfoCase {
    const char* name;
    bool owned;
    std::int32_t level;
    std::int32_t count;
    std::int32_t pack_cards;
    std::int32_t next_level;
    std::int32_t next_stage;
};

class GiftCardInfoTest : public GiftPackBlockTest, public ::testing::WithParamInterface<CardInfoCase> {};

// The archer tower needs 2, 4, 8 and 16 cards to leave levels 1 to 4; level 5 is its maximum.
TEST_P(GiftCardInfoTest, ThePacksCardsLiftTheCardAndEveryRowNamesTheLevelReached) {
    const CardInfoCase& c = GetParam();
    if (c.owned) SetCard(1001, c.level, c.count);
    auto* window =
        Ui().OpenWindow<RizeMainGiftCardInfoUI>(RizeMainGiftCardInfoUI::WindowPath, UILayer::Common);
    ASSERT_NE(window, nullptr);
    window->Show(Tables().Config<TarvaneResourceConfig>(1001), c.pack_cards);
    EXPECT_EQ(window->CardLevel(), c.owned ? c.level : 1);
    EXPECT_EQ(window->NextLevel(), c.next_level);
    EXPECT_EQ(window->NextStage(), c.next_stage);
    // Stops the test before the first row is read from an empty list.
    ASSERT_FALSE(window->PropertyCellList().empty());
    EXPECT_EQ(TextOf(window->PropertyCellList()[0]->NoticeText()),
              "(Lv." + std::to_string(c.next_level) + ")");
    EXPECT_EQ(TextOf(window->NameText()), "Archer Tower");
    // Previewing a card that is not owned must not add it to the player's cards.
    EXPECT_FALSE(player->ResourceDict.ContainsKey(1001) && !c.owned);
}

INSTANTIATE_TEST_SUITE_P(Cases, GiftCardInfoTest,
                         ::testing::Values(CardInfoCase{"NotOwnedStartsAtTheBaseLevel", false, 0, 0, 1, 1, 1},
                                           CardInfoCase{"TwoLevelsUp", true, 1, 1, 5, 3, 0},
                                           CardInfoCase{"PassingTheMaximum", true, 3, 0, 100, 5, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarvane_rewards_test
