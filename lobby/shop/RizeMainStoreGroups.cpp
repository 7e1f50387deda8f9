/*
 * Turns shop rows into offer cells and sends a tap to the window for that kind of goods. The group
 * hands each cell a row and a callback; the cell keeps both, and Click gives the kept row back to
 * the group's on_shop_item_clicked, which opens a window and passes the row on through Init.
 */
#include "lobby/shop/RizeMainStoreGroups.h"

#include "framework/ui/UIManager.h"
#include "lobby/shop/RizeMainStoreCardDetail.h"
#include "lobby/shop/RizeMainStoreConfirm.h"
#include "platform/engine/canvas/Text.h"

namespace DIDadezazev {

void StoreCellUI::on_create() {
    _price_text = find_component<platform::engine::Text>("PriceGroup/PriceText");
    register_button([this] { Click(); });
}

void StoreCellUI::Refresh(const ShopConfigPtr& config,
                          std::function<void(const ShopConfigPtr&)> click_callback) {
    _config = config;
    _click_callback = std::move(click_callback);
    // The row and callback are already replaced here, so a null row changes what Click passes on
    // but leaves the previous texts standing.
    if (config == nullptr) return;
    if (_name_text != nullptr) _name_text->SetText(name_of(*config));
    if (_price_text != nullptr) _price_text->SetText(std::to_string(config->CurrencyPrice));
}

void StoreCellUI::Click() {
    if (_click_callback) _click_callback(_config);
}

void RizeMainStoreCoinCellUI::on_create() {
    StoreCellUI::on_create();
    _name_text = find_component<platform::engine::Text>("NameText");
}

// A first reward with V2 of 500 gives "500"; further rewards are ignored, and a row without
// rewards gives an empty name.
std::string RizeMainStoreCoinCellUI::name_of(const TarvaneShopConfig& config) const {
    return config.RewardList.empty() ? std::string() : std::to_string(config.RewardList.front().V2);
}

void RizeMainStoreTreasureCellUI::on_create() {
    StoreCellUI::on_create();
    _name_text = find_component<platform::engine::Text>(
        "NameText", static_cast<platform::engine::Transform*>(nullptr), false);
    // The second path is tried only when the first finds nothing, so a cell prefab may hold its
    // name in either place.
    if (_name_text == nullptr)
        _name_text = find_component<platform::engine::Text>(
            "Image/NameText", static_cast<platform::engine::Transform*>(nullptr), false);
}

std::string RizeMainStoreTreasureCellUI::name_of(const TarvaneShopConfig& config) const {
    return config.Name;
}

void RizeMainStoreCoinGroup::on_shop_item_clicked(const ShopConfigPtr& config) {
    if (UIManager() == nullptr) return;
    if (auto* window = UIManager()->OpenWindow<RizeMainStoreConfirm>(RizeMainStoreConfirm::WindowPath))
        window->Init(config);
}

void RizeMainStoreTreasureGroup::on_shop_item_clicked(const ShopConfigPtr& config) {
    if (UIManager() == nullptr) return;
    if (auto* window = UIManager()->OpenWindow<RizeMainStoreCardDetail>(RizeMainStoreCardDetail::WindowPath))
        window->Init(config, false);
}

}  // namespace DIDadezazev
