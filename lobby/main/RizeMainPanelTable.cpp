#include "lobby/main/RizeMainPanelTable.h"

#include "lobby/idle/RizeMainPveIdleUI.h"
#include "lobby/main/RizeMainBattleUI.h"

namespace DIDadezazev {

namespace {

using Tab = RizeMainUI::BottomTabType;

template <class T>
RizeMainUI::PanelUI* make(RizeMainUI& window, platform::engine::Transform* t) {
    return window.CreatePanel<T>(t);
}

}  // namespace

const std::vector<RizeMainPanelEntry>& RizeMainPanelTable() {
    // Shop: RizeMainStoreUI (ScrollTo = its ScrollTo); Card: RizeMainCardUI (InitWithTabHeight =
    // its Init). Both stand in as placeholders until their panels are linked in.
    static const std::vector<RizeMainPanelEntry> table = {
        {Tab::Shop, "ShopTab", "ShopPanel", make<RizeMainPlaceholderPanelUI>, nullptr, nullptr},
        {Tab::Card, "CardTab", "CardPanel", make<RizeMainPlaceholderPanelUI>, nullptr, nullptr},
        {Tab::PveIdle, "PveTab", "PvePanel", make<RizeMainPveIdleUI>, nullptr, nullptr},
        {Tab::Battle, "BattleTab", "BattlePanel", make<RizeMainBattleUI>, nullptr, nullptr},
        {Tab::Activity, "ActivityTab", "ActivityPanel", make<RizeMainActivityUI>, nullptr, nullptr},
    };
    return table;
}

}  // namespace DIDadezazev
