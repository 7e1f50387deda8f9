/*
 * Holds the fixed list that ties each bottom tab to its node paths, to the function that makes its
 * panel, and to the optional calls of the shop and card panels.
 */
#include "lobby/main/RizeMainPanelTable.h"

#include "lobby/cards/RizeMainCardUI.h"
#include "lobby/idle/RizeMainPveIdleUI.h"
#include "lobby/main/RizeMainBattleUI.h"
#include "lobby/shop/RizeMainStoreUI.h"

namespace DIDadezazev {

namespace {

using Tab = RizeMainUI::BottomTabType;

// Gives every panel type the same function signature, so that it fits the entry's Create field.
template <class T>
RizeMainUI::PanelUI* make(RizeMainUI& window, platform::engine::Transform* t) {
    return window.CreatePanel<T>(t);
}

// The casts here and in card_entry hold because the same entry's Create makes exactly that panel
// type.
RizeMainPanelEntry shop_entry() {
    return {Tab::Shop,
            "ShopTab",
            "ShopPanel",
            make<RizeMainStoreUI>,
            nullptr,
            [](RizeMainUI::PanelUI& panel, std::int32_t currency) {
                static_cast<RizeMainStoreUI&>(panel).ScrollTo(static_cast<Common::CurrencyID>(currency));
            }};
}

RizeMainPanelEntry card_entry() {
    return {Tab::Card,
            "CardTab",
            "CardPanel",
            make<RizeMainCardUI>,
            [](RizeMainUI::PanelUI& panel, float tab_row_height) {
                static_cast<RizeMainCardUI&>(panel).Init(tab_row_height);
            },
            nullptr};
}

}  // namespace

// Built on the first call and kept until the program ends, so callers may hold pointers to its
// entries.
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
