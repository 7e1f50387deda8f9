/*
 * Asks for confirmation before a shop row is bought. Init keeps the row, writes its price on the
 * button and adds one tile or cell per reward under the reward box; confirm_purchase hands the
 * kept row's id to StorePurchase and closes the window. Init only adds children and removes none,
 * so it is meant to run once per opened window, after on_create has found the box.
 */
#include "lobby/shop/RizeMainStoreConfirm.h"

#include "framework/config/ConfigManager.h"
#include "framework/config/records/TarvaneResourceConfig.h"
#include "framework/root/Framework.h"
#include "lobby/cards/RizeMianCommonUnit.h"
#include "lobby/shop/RizeMainStoreCardDetail.h"
#include "lobby/shop/StorePurchase.h"
#include "platform/engine/canvas/RectTransform.h"
#include "platform/engine/canvas/Text.h"
#include "progression/CommonExtension.h"

namespace DIDadezazev {

void RizeMainStoreConfirm::on_create() {
    if (DIDadezazev::Framework* framework = Framework()) _config_manager = framework->ConfigManager();
    _cost_text = find_component<platform::engine::Text>("Content/BottomGroup/ConfirmButton/QuantityText");
    _reward_box = transform().Find("Content/MainGroup");
    register_button("Content/TitleGroup/CloseButton", [this] { Close(); });
    register_button("Content/BottomGroup/ConfirmButton", [this] { confirm_purchase(); });
}

void RizeMainStoreConfirm::Init(const std::shared_ptr<const TarvaneShopConfig>& shop_config) {
    // Stored before the null check, so a null row also replaces an earlier one and
    // confirm_purchase then passes id 0.
    _shop_config = shop_config;
    if (shop_config == nullptr) return;
    if (_cost_text != nullptr) _cost_text->SetText(std::to_string(shop_config->CurrencyPrice));
    // Without the box the price is still shown, only the rewards are left out.
    if (_reward_box == nullptr) return;
    Progression::RewardList rewards;
    Progression::CommonExtension::Parse(rewards, shop_config->RewardList);
    for (const auto& reward : rewards) {
        const auto resource =
            _config_manager ? _config_manager->Config<TarvaneResourceConfig>(reward->Id) : nullptr;
        // Anything with a resource row that is not a currency gets a card tile. Currencies, and
        // ids without a row, take the plain cell at the end of the loop.
        if (resource != nullptr && resource->Type != Common::ResourceType_Currency) {
            if (auto* tile = create_ui<RizeMianCommonUnit>(RizeMianCommonUnit::TemplatePath, _reward_box)) {
                tile->Refresh(resource, true, reward->Count);
                EnsureRectTransform(tile->gameObject()).SetSizeDelta({212, 239});
                continue;
            }
            // Without the card tile's template the card still shows, as a cell with its count.
            auto* cell = create_ui<RizeMainStoreCardDetail::ResourceCell>(
                RizeMainStoreCardDetail::CellTemplate, _reward_box);
            // The flag 1 together with random = true selects the "x" form, so a count of 5 reads
            // "x5".
            if (cell != nullptr) cell->Refresh(IntV3{reward->Id, reward->Count, 1}, true);
            continue;
        }
        auto* cell = create_ui<RizeMainStoreCardDetail::ResourceCell>(RizeMainStoreCardDetail::CellTemplate,
                                                                      _reward_box);
        // With random = false the count stands alone, so 5 reads "5" and the flag is not used.
        if (cell != nullptr) cell->Refresh(IntV3{reward->Id, reward->Count, 0}, false);
    }
}

// Without a framework nothing is bought, but the window still closes. The last argument to Buy is
// false here, while the chest detail window passes true.
void RizeMainStoreConfirm::confirm_purchase() {
    if (DIDadezazev::Framework* framework = Framework())
        StorePurchase::Buy(*framework, _shop_config ? _shop_config->ID : 0, false);
    Close();
}

}  // namespace DIDadezazev
