/*
 * Drives the shop and battle pass windows through taps and direct calls of their handlers, then
 * compares what they show with the player's record, the server's replies and the recorded
 * analytics. Tests that only look at shop content start the shop framework; those that buy, claim
 * or follow the pass start single mode, where requests are answered. Replies arrive in later
 * ticks, so a recorder is set up before the action and the test ticks until it holds one. Diamonds
 * are held by both the client and the server, so a purchase meant to succeed raises both.
 */
#include <gtest/gtest.h>

#include "framework/config/ConfigManager.h"
#include "framework/config/records/TarvaneBattlePassConfig.h"
#include "framework/config/records/TarvaneBattlePassSeasonConfig.h"
#include "lobby/cards/RizeMianCommonUnit.h"
#include "lobby/pass/RizeMainBattlePassItemUI.h"
#include "lobby/pass/RizeMainBattlePassMain.h"
#include "lobby/pass/RizeMainPayAdvanceUI.h"
#include "lobby/rewards/RizeMainCommonRewardCellUI.h"
#include "lobby/rewards/RizeMainCommonRewardUI.h"
#include "lobby/rewards/RizeMainOpenChestUI.h"
#include "lobby/shop/RizeMainStoreCardDetail.h"
#include "lobby/shop/RizeMainStoreConfirm.h"
#include "lobby/shop/RizeMainStoreUI.h"
#include "platform/engine/canvas/RectTransform.h"
#include "platform/engine/canvas/Selectable.h"
#include "platform/engine/canvas/Text.h"
#include "schemas/Debug.msg.h"
#include "schemas/Lobby.msg.h"
#include "schemas/Store.msg.h"
#include "tests/support/lobby_shop/ShopGame.h"

namespace tarvane_shop_test {
namespace {

constexpr std::int32_t kChestRow = 201;  // "Legend Chest", 150 diamonds, chest 301
constexpr std::int32_t kCoinRow = 101;   // 1000 coins for 20 diamonds

std::string TextOf(const platform::engine::Text* text) {
    return text ? text->GetText() : std::string("<none>");
}

// Gives null both when the path leads nowhere and when the node there carries no button.
platform::engine::Button* ButtonAt(BaseUI& ui, const std::string& path) {
    platform::engine::Transform* node = ui.transform().Find(path);
    return node ? node->gameObject().GetComponent<platform::engine::Button>() : nullptr;
}

class ShopWindowsTest : public ShopGame {
protected:
    std::shared_ptr<const TarvaneShopConfig> ShopRow(std::int32_t id) {
        return framework->ConfigManager()->Config<TarvaneShopConfig>(id);
    }
    // The row has to be set through Init before a test calls buy_chest. Init is left out if the
    // window did not open, so callers check the pointer.
    RizeMainStoreCardDetail* OpenChestDetail(std::int32_t row) {
        auto* window = UI().OpenWindow<RizeMainStoreCardDetail>(RizeMainStoreCardDetail::WindowPath);
        if (window != nullptr) window->Init(ShopRow(row), false);
        return window;
    }
};

TEST_F(ShopWindowsTest, ThePanelPlacesItsChestAndCoinBlocksAndLeavesTheGiftPackSlot) {
    StartShopFramework();
    // The main window hands the panel a bare node of its own template; the shop's content comes
    // with the panel.
    auto& node = world.CreateGameObject("ShopPanel");
    EnsureRectTransform(node);
    node.transform().SetParent(UI().LayerRoot(UILayer::Common));
    auto* panel = UI().CreateUI<RizeMainStoreUI>(&node.transform());
    ASSERT_NE(panel, nullptr);
    EXPECT_NE(panel->GiftPackSlot(), nullptr);
    ASSERT_NE(panel->CoinGroup(), nullptr);
    ASSERT_NE(panel->TreasureGroup(), nullptr);
    const auto& coins = panel->CoinGroup()->Cells();
    // The count is asserted and not just expected, because the lines below index cells 0 to 3.
    ASSERT_EQ(coins.size(), 4u);
    // Two coin rows: two cells shown, two hidden.
    EXPECT_TRUE(coins[0]->InShow());
    EXPECT_TRUE(coins[1]->InShow());
    EXPECT_FALSE(coins[2]->InShow());
    EXPECT_FALSE(coins[3]->InShow());
    EXPECT_EQ(TextOf(coins[0]->NameText()), "1000");
    EXPECT_EQ(TextOf(coins[0]->PriceText()), "20");
    // The chest cell's name label stands under "Image" in this template.
    const auto& chests = panel->TreasureGroup()->Cells();
    ASSERT_FALSE(chests.empty());
    EXPECT_EQ(TextOf(chests[0]->NameText()), "Legend Chest");
    EXPECT_EQ(TextOf(chests[0]->PriceText()), "150");

    // The list is first moved away from the top. Without that, the 0 checked below would hold even
    // if ScrollTo did nothing.
    panel->Content()->SetAnchoredPosition({0, 500});
    panel->ScrollTo(Common::CurrencyID_PVEStone);
    EXPECT_EQ(panel->Content()->AnchoredPosition().y, 0.0f);

    // A tap on a coin pack opens its confirmation, on a chest its detail in purchase mode. The
    // coin block lies below the fold: the list is dragged up first.
    tarvane_test_support::PointerDriver(world).Drag({270.0f, 200.0f}, {270.0f, 700.0f});
    ASSERT_TRUE(Tap(coins[1]));
    auto* confirm = UI().FindWindow<RizeMainStoreConfirm>();
    ASSERT_NE(confirm, nullptr);
    // The second pack was tapped, so the cost is its own 90 and not the 20 of the first.
    EXPECT_EQ(TextOf(confirm->CostText()), "90");
    ASSERT_TRUE(Tap(ButtonAt(*confirm, "Content/TitleGroup/CloseButton")));
    // Closing takes some frames. The search below must come after it, and the chest can be tapped
    // only when the confirmation no longer lies over it.
    ASSERT_TRUE(SettleWindows());
    EXPECT_EQ(UI().FindWindow<RizeMainStoreConfirm>(), nullptr);
    ASSERT_TRUE(Tap(chests[0]));
    auto* detail = UI().FindWindow<RizeMainStoreCardDetail>();
    ASSERT_NE(detail, nullptr);
    EXPECT_TRUE(detail->PurchaseButton()->gameObject().IsActiveSelf());
}

TEST_F(ShopWindowsTest, TheConfirmationShowsCardsAsTilesAndCurrenciesAsCells) {
    StartShopFramework();
    auto* confirm = UI().OpenWindow<RizeMainStoreConfirm>(RizeMainStoreConfirm::WindowPath);
    ASSERT_NE(confirm, nullptr);
    // Row 301: five frost-tower cards and 2000 coins for 60 diamonds.
    confirm->Init(ShopRow(301));
    EXPECT_EQ(TextOf(confirm->CostText()), "60");
    std::vector<std::string> shown;
    // Children are read in display order, so the card comes first and the coins second. A child
    // that is neither a tile nor a cell is left out, and the size check below would still hold.
    for (const auto& child : confirm->RewardBox()->Children()) {
        if (auto* tile = child->gameObject().GetComponent<RizeMianCommonUnit>()) {
            const auto size = EnsureRectTransform(child->gameObject()).SizeDelta();
            EXPECT_EQ(size.x, 212.0f);
            EXPECT_EQ(size.y, 239.0f);
            // A tile without a config row is written as "tile 0", which matches neither accepted
            // text.
            shown.push_back("tile " +
                            std::to_string(tile->ResourceConfig() ? tile->ResourceConfig()->ID : 0));
        } else if (auto* cell = child->gameObject().GetComponent<RizeMainStoreCardDetail::ResourceCell>()) {
            shown.push_back("cell " + TextOf(cell->CountText()));
        }
    }
    // The card is a tile where the tile's template ships, else a cell with its count.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_TRUE(shown[0] == "tile 1002" || shown[0] == "cell x5") << shown[0];
    EXPECT_EQ(shown[1], "cell 2000");
}

TEST_F(ShopWindowsTest, TheChestDetailListsCertainAndPossibleRewards) {
    StartShopFramework();
    auto* window = UI().OpenWindow<RizeMainStoreCardDetail>(RizeMainStoreCardDetail::WindowPath);
    ASSERT_NE(window, nullptr);
    // Chest 102: 300 coins for certain, two nested PVE chests, 5 diamonds at 30 %.
    window->InitTreasure(102, true, 0);
    // Opened by chest id with this flag, the window only informs: it offers the confirm button and
    // hides the purchase button.
    EXPECT_TRUE(window->ConfirmButton()->gameObject().IsActiveSelf());
    EXPECT_FALSE(window->PurchaseButton()->gameObject().IsActiveSelf());
    ASSERT_FALSE(window->CertainCells().empty());
    EXPECT_TRUE(window->CertainGroup()->gameObject().IsActiveSelf());
    EXPECT_EQ(TextOf(window->CertainCells()[0]->CountText()), "300");
    // Fourteen possible entries: the template's three cells and eleven more from the cell template.
    EXPECT_EQ(window->RandomCells().size(), 14u);
    bool possible = false;
    // The rfind call with position 0 tests whether the text starts with "?-", the form of a count
    // that may also turn out as nothing. Hidden cells are skipped, since their text is not on
    // screen.
    for (const auto* cell : window->RandomCells())
        if (cell->InShow() && TextOf(cell->CountText()).rfind("?-", 0) == 0) possible = true;
    EXPECT_TRUE(possible);
}

TEST_F(ShopWindowsTest, APurchaseWithTooFewDiamondsSendsNothingAndToasts) {
    StartSingleMode();
    auto replies = Record<Protocol::S2C_Purchase>();
    // One diamond short of the chest's price of 150, the closest amount that must still be
    // refused.
    Currency(Common::CurrencyID_Diamond) = 149;
    auto* window = OpenChestDetail(kChestRow);
    ASSERT_NE(window, nullptr);
    window->buy_chest();
    // The wait gives a reply time to arrive, so an empty record below means that no purchase was
    // answered, not that the test looked too early.
    Ticks(30);
    EXPECT_TRUE(replies->empty());
    EXPECT_TRUE(Toasted("You need more diamonds!"));
    // The refusal closes the detail window as well.
    EXPECT_EQ(UI().FindWindow<RizeMainStoreCardDetail>(), nullptr);
    EXPECT_EQ(Currency(Common::CurrencyID_Diamond), 149);

    // The coin confirmation refuses the same way.
    Currency(Common::CurrencyID_Diamond) = 19;
    auto* confirm = UI().OpenWindow<RizeMainStoreConfirm>(RizeMainStoreConfirm::WindowPath);
    ASSERT_NE(confirm, nullptr);
    confirm->Init(ShopRow(kCoinRow));
    confirm->confirm_purchase();
    Ticks(30);
    EXPECT_TRUE(replies->empty());
    EXPECT_EQ(UI().FindWindow<RizeMainStoreConfirm>(), nullptr);
}

TEST_F(ShopWindowsTest, AChestPurchaseAgainstTheServerPaysAndRevealsAfterTheWindowClosed) {
    StartSingleMode();
    auto replies = Record<Protocol::S2C_Purchase>();
    // The server's record holds the diamonds: give them through its debug rule.
    auto debug = std::make_shared<Protocol::C2S_DebugResource>();
    auto diamonds = std::make_shared<Common::ResourceData>();
    diamonds->Id = Common::CurrencyID_Diamond;
    diamonds->Count = 400;
    debug->ResourceDict.Set(Common::CurrencyID_Diamond, diamonds);
    Dispatcher().Send(debug);
    Ticks(5);
    // The client's own count is set to the same 400, because the purchase checks it locally before
    // anything is sent.
    Currency(Common::CurrencyID_Diamond) = 400;
    auto* window = OpenChestDetail(kChestRow);
    ASSERT_NE(window, nullptr);
    window->buy_chest();
    ASSERT_TRUE(TicksUntil([&] { return !replies->empty(); }));
    // The recorder may see the reply before the other listeners have dealt with it; a few more
    // ticks let the payment and the reveal follow.
    Ticks(3);
    EXPECT_EQ(replies->back()->Result, Common::Result_Success);
    // 400 minus the price of 150.
    EXPECT_EQ(Currency(Common::CurrencyID_Diamond), 250);
    auto* reveal = ChestReveal();
    ASSERT_NE(reveal, nullptr);
    ASSERT_FALSE(reveal->RewardList().empty());
    ASSERT_EQ(analytics->ItemChanges.size(), 1u);
    EXPECT_EQ(analytics->ItemChanges[0].Reason, ItemChangeReason::IAP);
    // The reveal holds the player as he was before the purchase: 400 here while the live record
    // already says 250. It can therefore not share its resources with the live record.
    EXPECT_EQ(reveal->OriginPlayerData()->ResourceDict.Find(Common::CurrencyID_Diamond)->get()->Count, 400);
    // The reveal gets its own copies of the rewards.
    for (const auto& shown : reveal->RewardList())
        for (const auto& sent : replies->back()->RewardList)
            EXPECT_NE(shown, sent);
    reveal->Close();
    ASSERT_TRUE(TicksUntil([&] { return ChestReveal() == nullptr; }));

    // A coin pack buys without a reveal.
    const std::int32_t coins = Currency(Common::CurrencyID_Coin);
    auto* confirm = UI().OpenWindow<RizeMainStoreConfirm>(RizeMainStoreConfirm::WindowPath);
    confirm->Init(ShopRow(kCoinRow));
    confirm->confirm_purchase();
    // The recorder still holds the chest's reply, so the coin pack's reply is the second.
    ASSERT_TRUE(TicksUntil([&] { return replies->size() == 2; }));
    Ticks(3);
    EXPECT_EQ(Currency(Common::CurrencyID_Coin), coins + 1000);
    // The 250 left after the chest minus 20.
    EXPECT_EQ(Currency(Common::CurrencyID_Diamond), 230);
    EXPECT_EQ(ChestReveal(), nullptr);
    // The count stays at the one entry of the chest: the coin pack adds no item change.
    EXPECT_EQ(analytics->ItemChanges.size(), 1u);
}

class BattlePassWindowTest : public ShopGame {
protected:
    RizeMainBattlePassMain* OpenPass() {
        auto* window = RizeMainBattlePassMain::Open(&UI());
        Ticks(2);
        return window;
    }
    // Returns a reference into the player's own record, so a status assigned through it is what
    // the windows read.
    Common::BattlePassRewardData& Entry(std::int32_t id) {
        return BattlePassExtension::EnsureReward(*Player().BattlePassData, id);
    }
};

TEST_F(BattlePassWindowTest, ProgressOf150Towards200FillsThreeQuarters) {
    StartSingleMode();
    // Row 2 is the next free reward once row 1 is claimed; its price is made 200 for this case.
    const auto row2 = framework->ConfigManager()->Config<TarvaneBattlePassConfig>(2);
    ASSERT_NE(row2, nullptr);
    // Config rows are handed out as const and shared, so the cast changes the very row the window
    // reads. It has to happen before the window opens and works out its progress.
    const_cast<TarvaneBattlePassConfig&>(*row2).UnlockMedalCount = 200;
    Entry(1).Status = Common::RewardStatus_Claim;
    Player().BattlePassData->BpCoin = 150;
    Player().BattlePassData->VipLevel = 0;
    auto* window = OpenPass();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->Usable());
    EXPECT_EQ(TextOf(window->ProgressText()), "150/200");
    // With a width of 0 the check below would compare 0 with 0 and pass on an empty bar.
    ASSERT_GT(window->ProgressTotalWidth(), 0.0f);
    // 150 of 200 is 0.75 of the full width.
    EXPECT_FLOAT_EQ(window->ProgressFill()->SizeDelta().x, 0.75f * window->ProgressTotalWidth());
}

TEST_F(BattlePassWindowTest, TheEarlyUnlockSequenceBlocksClaimsWhileItRuns) {
    StartSingleMode();
    auto claims = Record<Protocol::S2C_BattlePassClaimReward>();
    auto* window = OpenPass();
    ASSERT_NE(window, nullptr);
    // Called directly, this starts the sequence without a payment, so the test needs no diamonds.
    window->unlock_callback();
    EXPECT_TRUE(window->InAnimation());
    window->on_claim_clicked();
    window->on_bonus_click();
    ASSERT_NE(ButtonAt(*window, "Content/BottomBox/Close"), nullptr);
    ASSERT_TRUE(Tap(ButtonAt(*window, "Content/BottomBox/Close")));
    Ticks(20);
    // Neither of the two claim handlers got a reply in the twenty ticks, which shows that no claim
    // went out during the sequence.
    EXPECT_TRUE(claims->empty());
    // The tap on the close button was ignored too: the same window is still open.
    EXPECT_EQ(UI().FindWindow<RizeMainBattlePassMain>(), window);
    // 1000 ms to the notice, 2200 ms of notice, 500 ms after it.
    ASSERT_TRUE(TicksUntil([&] { return !window->InAnimation(); }, 400));
    EXPECT_TRUE(UI().FindWindow<RizeMainPayAdvanceUnlockUI>() == nullptr);
    // The same call that was ignored above now brings a reply, so it was the running sequence that
    // held it back and not the state of the row.
    window->on_claim_clicked();
    ASSERT_TRUE(TicksUntil([&] { return !claims->empty(); }));
}

TEST_F(BattlePassWindowTest, AClaimAgainstTheServerLandsEvenAfterTheWindowClosed) {
    StartSingleMode();
    auto claims = Record<Protocol::S2C_BattlePassClaimReward>();
    const std::int32_t coins = Currency(Common::CurrencyID_Coin);
    auto* window = OpenPass();
    ASSERT_NE(window, nullptr);
    // Row 1 is open for claiming from the start in single mode; other pass tests build on this as
    // well.
    EXPECT_EQ(Entry(1).Status, Common::RewardStatus_Unlock);
    window->on_claim_clicked();
    // The window closes before the reply can arrive, so the new status, the coins and the reward
    // window must not depend on it.
    window->Close();
    ASSERT_TRUE(TicksUntil([&] { return !claims->empty(); }));
    Ticks(3);
    EXPECT_EQ(claims->back()->Result, Common::Result_Success);
    EXPECT_EQ(UI().FindWindow<RizeMainBattlePassMain>(), nullptr);
    EXPECT_EQ(Entry(1).Status, Common::RewardStatus_Claim);
    EXPECT_EQ(Currency(Common::CurrencyID_Coin), coins + 200);
    auto* single = SingleReward();
    ASSERT_NE(single, nullptr);
    ASSERT_NE(single->Cell(), nullptr);
    ASSERT_NE(single->Cell()->Reward(), nullptr);
    EXPECT_EQ(single->Cell()->Reward()->Count, 200);

    // Claiming again is refused locally.
    auto* again = OpenPass();
    ASSERT_NE(again, nullptr);
    // Row 1 is already claimed in the local record, so the request ends in a toast and the number
    // of replies stays at 1.
    again->claim_reward(0, true);
    Ticks(5);
    EXPECT_TRUE(Toasted("StateError"));
    EXPECT_EQ(claims->size(), 1u);
}

TEST_F(BattlePassWindowTest, ARowThatIsNotNextToastsAndAVipCellOfANonVipIsLocked) {
    StartSingleMode();
    // Rows 1 and 2 are now both unlocked while row 1 is still unclaimed, which makes row 2
    // claimable by status but not next in turn.
    Entry(2).Status = Common::RewardStatus_Unlock;
    Entry(2).VipRewardStatus = Common::RewardStatus_Unlock;
    Player().BattlePassData->VipLevel = 0;
    auto* window = OpenPass();
    ASSERT_NE(window, nullptr);
    const auto& items = window->Items();
    // An entry may exist without a built item, so both are checked before the reference is taken.
    ASSERT_TRUE(items.count(2) && items.at(2).Item);
    RizeMainBattlePassItemUI& row2 = *items.at(2).Item;
    EXPECT_FALSE(row2.RewardToClaim());
    // The button stays usable on a row that is not next, because the tap has to reach the handler
    // that shows the toast.
    EXPECT_TRUE(row2.FreeButton()->Interactable());
    row2.on_free_reward_click();
    Ticks(2);
    EXPECT_TRUE(Toasted(RizeMainBattlePassItemUI::ClaimPreviousText));
    // The lock shows although the VIP reward itself is unlocked, since the player's VIP level is
    // 0.
    EXPECT_TRUE(row2.VipLock()->IsActiveSelf());
    EXPECT_TRUE(items.at(1).Item->RewardToClaim());
    EXPECT_FALSE(items.at(1).Item->VipRewardToClaim());
}

}  // namespace
}  // namespace tarvane_shop_test

namespace tarvane_shop_test {
namespace {

// A claim that grants no chest shows its one reward in the single-reward window.
TEST_F(BattlePassWindowTest, ASingleClaimShowsTheSingleRewardWindow) {
    StartSingleMode();
    auto claims = Record<Protocol::S2C_BattlePassClaimReward>();
    auto* window = OpenPass();
    ASSERT_NE(window, nullptr);
    window->on_claim_clicked();
    ASSERT_TRUE(TicksUntil([&] { return !claims->empty(); }));
    Ticks(3);
    // No chest window may be open, since the first row grants only coins.
    EXPECT_EQ(UI().FindWindow<RizeMainOpenChestUI>(RizeMainOpenChestUI::WindowPath), nullptr);
    auto* single = UI().FindWindow<RizeMainCommonRewardUI>(RizeMainCommonRewardUI::WindowPath);
    ASSERT_NE(single, nullptr);
    ASSERT_NE(single->Cell(), nullptr);
    ASSERT_NE(single->Cell()->Reward(), nullptr);
    EXPECT_EQ(single->Cell()->Reward()->Id, Common::CurrencyID_Coin);
    EXPECT_EQ(TextOf(single->Cell()->CountText()), "x200");
}

}  // namespace
}  // namespace tarvane_shop_test

namespace tarvane_shop_test {
namespace {

// A season of one row has no bonus row: the window opens with its header, builds no rows and its
// buttons do nothing.
TEST_F(BattlePassWindowTest, ASeasonWithFewerThanTwoRowsOpensAndOffersNothing) {
    StartSingleMode();
    // Moves all rows but row 1 to season 99, which leaves season 1 with a single row. The shared
    // rows are changed in place, so this comes before the window opens.
    for (const auto& row : framework->ConfigManager()->ConfigList<TarvaneBattlePassConfig>())
        if (row->ID != 1) const_cast<TarvaneBattlePassConfig&>(*row).SeasonID = 99;
    Player().BattlePassData->CurrentSeasonId = 1;
    auto claims = Record<Protocol::S2C_BattlePassClaimReward>();
    auto* window = OpenPass();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->Usable());
    EXPECT_TRUE(window->Items().empty());
    // All four handlers are called on a window without rows: they must return before they look up
    // an entry, send a claim or open the payment window.
    window->on_claim_clicked();
    window->on_vip_claim_clicked();
    window->on_bonus_click();
    window->on_current_index_click();
    Ticks(20);
    EXPECT_TRUE(claims->empty());
    EXPECT_EQ(UI().FindWindow<RizeMainPayAdvanceUI>(), nullptr);
    // Closing still works here, unlike during the unlock sequence.
    ASSERT_TRUE(Tap(ButtonAt(*window, "Content/BottomBox/Close")));
    Ticks(20);
    EXPECT_EQ(UI().FindWindow<RizeMainBattlePassMain>(), nullptr);
}

}  // namespace
}  // namespace tarvane_shop_test

namespace tarvane_shop_test {
namespace {

TEST_F(BattlePassWindowTest, AnEarlyUnlockPaysTheExactPriceAndRunsTheSequence) {
    StartSingleMode();
    auto payments = Record<Protocol::S2C_PayUnlockBattlePassReward>();
    auto* window = OpenPass();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->PayAdvanceId(), 2);  // row 1 is unlocked; row 2 costs 30 diamonds

    // One diamond below the price of 30, to meet the refusal at its edge.
    Currency(Common::CurrencyID_Diamond) = 29;
    window->on_current_index_click();
    auto* pay = UI().FindWindow<RizeMainPayAdvanceUI>();
    ASSERT_NE(pay, nullptr);
    EXPECT_EQ(TextOf(pay->PriceText()), "30");
    // False means that nothing was sent. The payment window closes all the same, as the search
    // below shows.
    EXPECT_FALSE(pay->pay_unlock_advance());
    Ticks(20);
    EXPECT_TRUE(Toasted("You need more diamonds!"));
    EXPECT_TRUE(payments->empty());
    EXPECT_EQ(UI().FindWindow<RizeMainPayAdvanceUI>(), nullptr);

    auto debug = std::make_shared<Protocol::C2S_DebugResource>();
    auto diamonds = std::make_shared<Common::ResourceData>();
    diamonds->Id = Common::CurrencyID_Diamond;
    // Exactly the price, so that the success below also proves that an amount equal to the price
    // is enough.
    diamonds->Count = 30;
    debug->ResourceDict.Set(Common::CurrencyID_Diamond, diamonds);
    Dispatcher().Send(debug);
    Ticks(5);
    Currency(Common::CurrencyID_Diamond) = 30;
    window->on_current_index_click();
    // The first payment window has closed, so its pointer is replaced by that of the newly opened
    // one before it is used again.
    pay = UI().FindWindow<RizeMainPayAdvanceUI>();
    ASSERT_NE(pay, nullptr);
    // True tells only that the request went out; whether the payment succeeded is read from the
    // reply.
    EXPECT_TRUE(pay->pay_unlock_advance());
    ASSERT_TRUE(TicksUntil([&] { return !payments->empty(); }));
    Ticks(2);
    EXPECT_EQ(payments->back()->Result, Common::Result_Success);
    // The row is unlocked as soon as the reply is handled, while the sequence is still running.
    EXPECT_EQ(Entry(2).Status, Common::RewardStatus_Unlock);
    EXPECT_EQ(Currency(Common::CurrencyID_Diamond), 0);
    EXPECT_TRUE(window->InAnimation());
    // The notice comes after the first stage of 1000 ms, so it is waited for on its own before the
    // end of the sequence.
    ASSERT_TRUE(TicksUntil([&] { return UI().FindWindow<RizeMainPayAdvanceUnlockUI>() != nullptr; }, 100));
    ASSERT_TRUE(TicksUntil([&] { return !window->InAnimation(); }, 400));
    Ticks(3);
    // After the sequence the marker state has moved on by one: row 2 is the last unlocked row and
    // row 3 the next one on offer.
    EXPECT_EQ(window->UnlockId(), 2);
    EXPECT_EQ(window->PayAdvanceId(), 3);
}

}  // namespace
}  // namespace tarvane_shop_test

namespace tarvane_shop_test {
namespace {

TEST_F(BattlePassWindowTest, TheSeasonEndHidesTheCountdownAndTheVipArea) {
    StartSingleMode();
    auto* window = OpenPass();
    ASSERT_NE(window, nullptr);
    // The window refreshes its countdown over time, so it gets some ticks before the first look
    // and again after the clock is moved.
    Ticks(20);
    EXPECT_TRUE(window->CountDown()->IsActiveSelf());
    EXPECT_FALSE(window->EndText()->IsActiveSelf());
    const auto season = framework->ConfigManager()->Config<TarvaneBattlePassSeasonConfig>(1);
    ASSERT_NE(season, nullptr);
    // EndTime is in seconds and the clock takes milliseconds. The clock is set to the very moment
    // of the end, which already counts as over.
    Common()->OnReceivedServerTimestamp(static_cast<std::int64_t>(season->EndTime) * 1000);
    Ticks(20);
    EXPECT_FALSE(window->CountDown()->IsActiveSelf());
    EXPECT_TRUE(window->EndText()->IsActiveSelf());
    EXPECT_FALSE(window->VipArea()->IsActiveSelf());
}

TEST_F(BattlePassWindowTest, WithTheFirstRowLockedTheMarkerSitsAboveTheRowsAndOffersTheFirstRow) {
    StartSingleMode();
    // Row 1 starts unlocked, so both of its rewards are locked by hand before the window works out
    // its marker.
    Entry(1).Status = Common::RewardStatus_Lock;
    Entry(1).VipRewardStatus = Common::RewardStatus_Lock;
    auto* window = OpenPass();
    ASSERT_NE(window, nullptr);
    // With no row unlocked the id is -1, and the row on offer is the first, at its own price of
    // 25.
    EXPECT_EQ(window->UnlockId(), -1);
    EXPECT_EQ(window->PayAdvanceId(), 1);
    EXPECT_EQ(TextOf(window->PriceText()), "25");
    // Positions below the top edge are negative here, so the marker sits right under the top part,
    // where the first row begins.
    EXPECT_FLOAT_EQ(window->Marker()->AnchoredPosition().y, -window->TopHeight());
}

}  // namespace
}  // namespace tarvane_shop_test
