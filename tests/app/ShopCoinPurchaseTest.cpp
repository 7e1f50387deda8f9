// Coins bought in the lobby's shop as a player buys them: the shop tab, the coin block beside the
// chest block (scrolled to with the wheel), a coin pack, its confirmation; the lobby takes the
// diamonds and grants the coins, and the top bar shows the diamonds left.
#include <gtest/gtest.h>

#include "lobby/main/RizeMainUI.h"
#include "lobby/shop/RizeMainStoreConfirm.h"
#include "lobby/shop/RizeMainStoreGroups.h"
#include "lobby/shop/RizeMainStoreUI.h"
#include "platform/engine/canvas/Text.h"
#include "tests/support/player/PlayerGame.h"

namespace DIDadezazev {
namespace {

using Tab = RizeMainUI::BottomTabType;

// Adds the shop's own steps to the player fixture. OpenShop and TopBarDiamonds work through the
// lobby main window, so the game must be started and the lobby entered before either is called.
class ShopCoinPurchaseTest : public tarvane_test_support::PlayerGame {
public:
    // A missing id and an empty entry both count as 0, so a player who holds none of a currency
    // can still be compared by plain arithmetic.
    std::int32_t Count(const Common::PlayerData& player, std::int32_t id) const {
        const auto* entry = player.ResourceDict.Find(id);
        return entry != nullptr && *entry ? (*entry)->Count : 0;
    }
    // Null stands for every way this can fail: no main window, a tab without a toggle, a tap that
    // did not land, another tab still current after ten frames, or a panel of another type.
    RizeMainStoreUI* OpenShop() {
        RizeMainUI* main = Main();
        const RizeMainUI::BottomTab* tab = main ? main->FindTab(Tab::Shop) : nullptr;
        if (tab == nullptr || tab->TabToggle == nullptr || !Tap(tab->TabToggle)) return nullptr;
        Frames(10);
        return main->CurrentBottomTab() == Tab::Shop ? dynamic_cast<RizeMainStoreUI*>(tab->TabPanelUI)
                                                     : nullptr;
    }
    std::string TopBarDiamonds() const {
        platform::engine::Transform* label =
            Main()->transform().Find("Content/TopBox/DiamondAmount/Progress/ProgressText");
        auto* text = label ? label->gameObject().GetComponent<platform::engine::Text>() : nullptr;
        return text ? text->GetText() : std::string("<none>");
    }
};

TEST_F(ShopCoinPurchaseTest, ACoinPackIsBoughtFromTheShopTabThroughItsConfirmation) {
    ASSERT_NO_FATAL_FAILURE(StartGame(false));
    ASSERT_NO_FATAL_FAILURE(EnterLobbyAsSeasonedPlayer());
    RizeMainStoreUI* shop = OpenShop();
    ASSERT_NE(shop, nullptr) << "the shop tab did not open";
    ASSERT_NE(shop->CoinGroup(), nullptr) << "the shop has no coin block";
    ASSERT_NE(shop->TreasureGroup(), nullptr);
    // Beside the chest block, with the table's two coin packs.
    EXPECT_EQ(shop->CoinGroup()->transform().Parent(), shop->TreasureGroup()->transform().Parent());
    const auto& cells = shop->CoinGroup()->Cells();
    ASSERT_GE(cells.size(), 2u);
    RizeMainStoreCoinCellUI* pack = cells[1];  // 5000 coins
    ASSERT_TRUE(pack->Config());
    // Price and amount come from the pack's own config, so the checks below follow the table when
    // its numbers change.
    const std::int32_t price = pack->Config()->CurrencyPrice;
    const std::int32_t coins = pack->Config()->RewardList.at(0).V2;
    ASSERT_TRUE(Pointer().ScrollTo(shop->Content()->transform(), pack->transform()))
        << "the coin pack cannot be scrolled to where a tap reaches it";

    // A copy, taken before the first tap, because the server's player is changed by the purchase
    // and could not serve as its own starting point.
    const auto before = server_player()->Clone();
    ASSERT_TRUE(Tap(pack));
    RizeMainStoreConfirm* confirm = nullptr;
    // The condition also stores the window it finds, so confirm is valid once this wait succeeds.
    ASSERT_TRUE(FramesUntil(
        [&] { return (confirm = Opened<RizeMainStoreConfirm>(RizeMainStoreConfirm::WindowPath)) != nullptr; },
        120))
        << "the coin pack opened no confirmation";
    EXPECT_EQ(confirm->CostText()->GetText(), std::to_string(price));
    ASSERT_TRUE(TapIn(confirm, "Content/BottomGroup/ConfirmButton"));
    ASSERT_TRUE(FramesUntil(
        [&] {
            return Count(*server_player(), Common::CurrencyID_Coin) ==
                   Count(*before, Common::CurrencyID_Coin) + coins;
        },
        300))
        << "the lobby did not grant the coins";
    EXPECT_EQ(Count(*server_player(), Common::CurrencyID_Diamond),
              Count(*before, Common::CurrencyID_Diamond) - price);
    // The client holds its own player data, which catches up after the server's. The wait is on
    // the coins alone; the diamonds are compared straight after, so they must have arrived by the
    // same frame.
    ASSERT_TRUE(FramesUntil(
        [&] {
            return Count(*Common()->PlayerData(), Common::CurrencyID_Coin) ==
                   Count(*server_player(), Common::CurrencyID_Coin);
        },
        120));
    EXPECT_EQ(Count(*Common()->PlayerData(), Common::CurrencyID_Diamond),
              Count(*server_player(), Common::CurrencyID_Diamond));
    EXPECT_TRUE(FramesUntil(
        [&] { return UI().FindWindow<RizeMainStoreConfirm>(RizeMainStoreConfirm::WindowPath) == nullptr; },
        120));
    EXPECT_EQ(TopBarDiamonds(), std::to_string(Count(*server_player(), Common::CurrencyID_Diamond)));
}

}  // namespace
}  // namespace DIDadezazev
