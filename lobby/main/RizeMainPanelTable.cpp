#include "lobby/main/RizeMainPanelTable.h"

#include "lobby/idle/RizeMainPveIdleUI.h"
#include "lobby/main/RizeMainBattleUI.h"

// The shop and card panels live in their own folders; until those are part of the build their tabs
// hold placeholders.
#if __has_include("lobby/shop/RizeMainStoreUI.h")
#include "lobby/shop/RizeMainStoreUI.h"
#define TARVANE_LOBBY_HAS_STORE_PANEL 1
#endif
#if __has_include("lobby/cards/RizeMainCardUI.h")
#include "lobby/cards/RizeMainCardUI.h"
#define TARVANE_LOBBY_HAS_CARD_PANEL 1
#endif

namespace DIDadezazev {

namespace {

using Tab = RizeMainUI::BottomTabType;

template <class T>
RizeMainUI::PanelUI* make(RizeMainUI& window, platform::engine::Transform* t) {
    return window.CreatePanel<T>(t);
}

RizeMainPanelEntry shop_entry() {
#ifdef TARVANE_LOBBY_HAS_STORE_PANEL
    return {Tab::Shop,
            "ShopTab",
            "ShopPanel",
            make<RizeMainStoreUI>,
            nullptr,
            [](RizeMainUI::PanelUI& panel, std::int32_t currency) {
                static_cast<RizeMainStoreUI&>(panel).ScrollTo(static_cast<Common::CurrencyID>(currency));
            }};
#else
    return {Tab::Shop, "ShopTab", "ShopPanel", make<RizeMainPlaceholderPanelUI>, nullptr, nullptr};
#endif
}

RizeMainPanelEntry card_entry() {
#ifdef TARVANE_LOBBY_HAS_CARD_PANEL
    return {Tab::Card,
            "CardTab",
            "CardPanel",
            make<RizeMainCardUI>,
            [](RizeMainUI::PanelUI& panel, float tab_row_height) {
                static_cast<RizeMainCardUI&>(panel).Init(tab_row_height);
            },
            nullptr};
#else
    return {Tab::Card, "CardTab", "CardPanel", make<RizeMainPlaceholderPanelUI>, nullptr, nullptr};
#endif
}

}  // namespace

const std::vector<RizeMainPanelEntry>& RizeMainPanelTable() {
    static const std::vector<RizeMainPanelEntry> table = {
        shop_entry(),
        card_entry(),
        {Tab::PveIdle, "PveTab", "PvePanel", make<RizeMainPveIdleUI>, nullptr, nullptr},
        {Tab::Battle, "BattleTab", "BattlePanel", make<RizeMainBattleUI>, nullptr, nullptr},
        {Tab::Activity, "ActivityTab", "ActivityPanel", make<RizeMainActivityUI>, nullptr, nullptr},
    };
    return table;
}

}  // namespace DIDadezazev
