/*
 * Drives the shop and battle pass windows as a player would: open a window, run frames, tap an
 * image, then check both the window objects and the pixels on screen. The shop test follows a
 * chest from its cell to its detail and on to the purchase, while the pass test follows a claim to
 * the reward window. Frames run between a tap and the checks on its result, and named screenshots
 * are saved along the way.
 */
#include <gtest/gtest.h>

#include "lobby/pass/RizeMainBattlePassMain.h"
#include "lobby/rewards/RizeMainCommonRewardCellUI.h"
#include "lobby/rewards/RizeMainCommonRewardUI.h"
#include "lobby/shop/RizeMainStoreCardDetail.h"
#include "lobby/shop/RizeMainStoreUI.h"
#include "platform/engine/canvas/Graphic.h"
#include "schemas/Debug.msg.h"
#include "schemas/Lobby.msg.h"
#include "tests/support/lobby_shop/ShopScreen.h"

namespace tarvane_shop_test {
namespace {

class ShopScreenTest : public ShopScreen {};

TEST_F(ShopScreenTest, TheShopTabAndTheChestDetailReadOnScreen) {
    StartSingleMode();
    auto* panel = UI().CreateRootUI<RizeMainStoreUI>("RizeMain/RizeMain_StorePanel", UILayer::Common);
    ASSERT_NE(panel, nullptr);
    Run(3, true);
    screen.Save("shop_tab");
    ASSERT_GT(window->LastCapture().Width, 0);
    const auto& chests = panel->TreasureGroup()->Cells();
    // This has to be an ASSERT: chests[0] is read next, and an EXPECT would carry on into an empty
    // list.
    ASSERT_FALSE(chests.empty());
    // The chest cell's price plate is green.
    const auto price_at = screen.WindowPoint(*chests[0]->PriceText()->transform().Parent());
    EXPECT_TRUE(tarvane_test_support::TestScreen::Near(screen.Pixel({price_at.x + 40.0f, price_at.y}),
                                                       {0x3c, 0x9a, 0x4a}));

    // A tap on the chest opens its detail in purchase mode.
    Tap(chests[0]->gameObject().GetComponent<platform::engine::Image>());
    Run(10, true);
    auto* detail = UI().FindWindow<RizeMainStoreCardDetail>();
    ASSERT_NE(detail, nullptr);
    screen.Save("chest_detail");
    const auto buy_at = screen.WindowPoint(*detail->PurchaseButton());
    EXPECT_TRUE(tarvane_test_support::TestScreen::Near(screen.Pixel({buy_at.x + 70.0f, buy_at.y + 15.0f}),
                                                       {0x3c, 0x9a, 0x4a}));

    // With diamonds on the server, the purchase reveals the chest.
    auto debug = std::make_shared<Protocol::C2S_DebugResource>();
    auto diamonds = std::make_shared<Common::ResourceData>();
    diamonds->Id = Common::CurrencyID_Diamond;
    diamonds->Count = 500;
    debug->ResourceDict.Set(Common::CurrencyID_Diamond, diamonds);
    Dispatcher().Send(debug);
    Run(3);
    // The local balance is set to the same 500 that the debug message asks for, so the purchase
    // starts from a known figure. The 350 expected at the end then means a price of 150.
    Currency(Common::CurrencyID_Diamond) = 500;
    Tap(detail->PurchaseButton()->gameObject().GetComponent<platform::engine::Image>());
    Run(20, true);
    screen.Save("chest_reveal");
    EXPECT_EQ(UI().FindWindow<RizeMainStoreCardDetail>(), nullptr);
    EXPECT_EQ(Currency(Common::CurrencyID_Diamond), 350);
}

TEST_F(ShopScreenTest, TheBattlePassShowsItsRowsAndClaimsByTap) {
    StartSingleMode();
    // Recording starts before the tap, so the reply to the claim is caught.
    auto claims = Record<Protocol::S2C_BattlePassClaimReward>();
    auto* pass = UI().OpenWindow<RizeMainBattlePassMain>(RizeMainBattlePassMain::WindowPath);
    ASSERT_NE(pass, nullptr);
    Run(10, true);
    screen.Save("battle_pass");
    ASSERT_TRUE(pass->Usable());
    ASSERT_FALSE(pass->Items().empty());
    // The path follows object names down the hierarchy, so renaming one of them makes this null
    // and stops the test at the next line.
    auto* claim = pass->transform().Find("Content/BattleBox/ScrollView/Viewport/Content/Claim");
    ASSERT_NE(claim, nullptr);
    ASSERT_TRUE(claim->gameObject().IsActiveInHierarchy());
    Tap(claim->gameObject().GetComponent<platform::engine::Image>());
    Run(10, true);
    screen.Save("battle_pass_claimed");
    EXPECT_FALSE(claims->empty());
    // The first free row grants coins: the single-reward window shows them over the pass.
    auto* single = UI().FindWindow<RizeMainCommonRewardUI>(RizeMainCommonRewardUI::WindowPath);
    ASSERT_NE(single, nullptr);
    Run(4, true);
    screen.Save("battle_pass_single_reward");
    EXPECT_EQ(single->Cell()->CountText()->GetText(), "x200");
    // The reward's panel (760 units wide, half that on the 540-pixel screen) stands in the middle.
    const auto cell_at = screen.WindowPoint(*single->Cell());
    // At half scale the panel is 380 pixels wide and its left edge lies 190 from its middle. With
    // the cell in that middle, 170 to the left lands 20 pixels inside the edge.
    EXPECT_TRUE(tarvane_test_support::TestScreen::Near(screen.Pixel({cell_at.x - 170.0f, cell_at.y}),
                                                       {0x2c, 0x35, 0x50}, 12));
}

}  // namespace
}  // namespace tarvane_shop_test
