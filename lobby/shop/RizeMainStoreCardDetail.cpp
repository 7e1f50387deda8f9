/*
 * Shows what a chest can hold in two groups of cells, with either a purchase or a confirm button
 * below. on_create collects the child references and the cells already placed in the template.
 * Init stores a shop row and passes its chest id and price to InitTreasure, which can also be
 * called directly; that method sets the buttons, gets the two lists from ChestPreview and fits the
 * cells to them. Only Init stores the row that buy_chest reads later, so purchase mode has to go
 * through Init.
 */
#include "lobby/shop/RizeMainStoreCardDetail.h"

#include <algorithm>

#include "framework/config/ConfigManager.h"
#include "framework/core/Logger.h"
#include "framework/root/Framework.h"
#include "framework/sharedata/CommonShareData.h"
#include "framework/sharedata/ShareDataManager.h"
#include "framework/ui/UIManager.h"
#include "lobby/common/CommonUtilsExtension.h"
#include "lobby/shop/ChestPreview.h"
#include "lobby/shop/StorePurchase.h"
#include "platform/engine/canvas/Graphic.h"
#include "platform/engine/canvas/LayoutGroup.h"
#include "platform/engine/canvas/RectTransform.h"
#include "platform/engine/canvas/Text.h"

namespace DIDadezazev {

namespace {
constexpr const char* kContentPath = "Content/RewardGroup/ScrollView/Viewport/Content";
}

// ---- ResourceCell ----

void RizeMainStoreCardDetail::ResourceCell::on_create() {
    _icon = find_component<platform::engine::Image>("Icon");
    _count = find_component<platform::engine::Text>("CountText");
    // The type is written with its namespace because inside the class the plain name finds the
    // inherited Framework() accessor.
    if (DIDadezazev::Framework* framework = Framework()) _config_manager = framework->ConfigManager();
}

// A count of 3 reads "3" in the certain group; in the random group it reads "x3" when V3 is 1 and
// "?-3" otherwise. V3 is not looked at when random is false.
void RizeMainStoreCardDetail::ResourceCell::Refresh(const IntV3& reward, bool random) {
    if (_count != nullptr) {
        if (!random)
            _count->SetText(std::to_string(reward.V2));
        else
            _count->SetText((reward.V3 == 1 ? "x" : "?-") + std::to_string(reward.V2));
    }
    refresh_icon(_config_manager ? _config_manager->Config<TarvaneResourceConfig>(reward.V1) : nullptr);
}

// Chooses the icon by resource type: the two known currencies have fixed atlas sprites, producers
// and towers are looked up by id. A missing row, another currency or another type leaves the image
// as it was, although the count has already been written.
void RizeMainStoreCardDetail::ResourceCell::refresh_icon(
    const std::shared_ptr<const TarvaneResourceConfig>& resource_config) {
    if (resource_config == nullptr) return;
    switch (resource_config->Type) {
        case Common::ResourceType_Currency:
            if (resource_config->ID == Common::CurrencyID_Diamond)
                set_sprite(_icon, "RizeMainCardCommonAtlas", "rize_main_diamond_icon");
            else if (resource_config->ID == Common::CurrencyID_Coin)
                set_sprite(_icon, "RizeMainCardCommonAtlas", "rize_main_gold_icon");
            break;
        case Common::ResourceType_Producer:
        case Common::ResourceType_Tower:
            CommonUtilsExtension::SetIconSprite(_icon, resource_config->ID, UIManager(), false);
            break;
        default:
            break;
    }
}

void RizeMainStoreCardDetail::ResourceCell::set_sprite(platform::engine::Image* image,
                                                       const std::string& atlas_name,
                                                       const std::string& sprite_name) {
    // A failed lookup is logged and the null sprite is still assigned, so the previous icon is not
    // kept under a new count.
    auto sprite = find_sprite(atlas_name, sprite_name, false);
    if (sprite == nullptr) Logger::Error("Not find sprite: " + sprite_name);
    if (image != nullptr) image->SetSprite(sprite);
}

// ---- the window ----

void RizeMainStoreCardDetail::on_create() {
    if (DIDadezazev::Framework* framework = Framework()) {
        _config_manager = framework->ConfigManager();
        _player_data = framework->ShareDataManager()->Data<CommonShareData>()->PlayerData();
    }
    _chest_icon = find_component<platform::engine::Image>("Content/TitleGroup/TreasureIcon");
    _content_recttransform = find_component<platform::engine::RectTransform>(kContentPath);
    _certain_group = transform().Find(std::string(kContentPath) + "/CurrencyGroup");
    _random_group = transform().Find(std::string(kContentPath) + "/CardGroup");
    collect_cells(_certain_group, _certain_list);
    collect_cells(_random_group, _random_list);
    _purchase_button = transform().Find("Content/RewardGroup/PurchaseButton");
    // Searched below the purchase button, so that button has to be looked up first.
    _price_text = find_component<platform::engine::Text>("CountText", _purchase_button);
    _pay_button = register_button("Content/RewardGroup/PurchaseButton", [this] { buy_chest(); });
    _confirm_button = transform().Find("Content/RewardGroup/ConfirmButton");
    register_button("Content/RewardGroup/ConfirmButton", [this] { Close(); });
    // Either mode can be left without buying.
    register_button("Content/TitleGroup/CloseButton", [this] { Close(); });
}

// Cells are found by name, counting up from "Cell1", and the search stops at the first gap: with
// Cell1, Cell2 and Cell4 present, only the first two are collected. Their order here is the order
// in which rewards fill them.
void RizeMainStoreCardDetail::collect_cells(platform::engine::Transform* parent,
                                            std::vector<ResourceCell*>& cells) {
    if (parent == nullptr) return;
    for (int i = 1;; ++i) {
        platform::engine::Transform* child = parent->Find("Cell" + std::to_string(i));
        if (child == nullptr) break;
        if (auto* cell = create_ui<ResourceCell>(child)) cells.push_back(cell);
    }
}

// A null row is accepted: it becomes chest id 0 and price 0, so InitTreasure sets the price and
// the buttons and then stops.
void RizeMainStoreCardDetail::Init(const std::shared_ptr<const TarvaneShopConfig>& shop_config,
                                   bool show_info_only) {
    _shop_config = shop_config;
    InitTreasure(shop_config ? shop_config->TreasureChestID : 0, show_info_only,
                 shop_config ? shop_config->CurrencyPrice : 0);
}

void RizeMainStoreCardDetail::InitTreasure(std::int32_t treasure_id, bool show_info_only,
                                           std::int32_t price) {
    // Price and buttons are set before the chest is looked up, so the window has the right button
    // even when the chest cannot be shown. Exactly one of the two is active. An id of 0 or less,
    // or one without a row, leaves cells and picture untouched.
    if (_price_text != nullptr) _price_text->SetText(std::to_string(price));
    if (_confirm_button != nullptr) _confirm_button->gameObject().SetActive(show_info_only);
    if (_purchase_button != nullptr) _purchase_button->gameObject().SetActive(!show_info_only);
    if (treasure_id <= 0) return;
    const auto chest =
        _config_manager ? _config_manager->Config<TarvaneTreasureChestConfig>(treasure_id) : nullptr;
    if (chest == nullptr) {
        Logger::Error("RizeMainStoreCardDetail InitTreasure: no TarvaneTreasureChestConfig " +
                      std::to_string(treasure_id));
        return;
    }
    std::vector<IntV3> certain_list;
    std::vector<IntV3> random_list;
    preiview_chest(*chest, 1, certain_list, random_list);
    refresh_cell_list(_certain_list, certain_list, _certain_group, false);
    refresh_cell_list(_random_list, random_list, _random_group, true);
    // The certain group is hidden when it has no entries; the random group's own object is not
    // switched.
    if (_certain_group != nullptr) _certain_group->gameObject().SetActive(!certain_list.empty());
    // Has to follow the cell updates and the group switch, otherwise the content would be laid out
    // from their earlier state.
    if (_content_recttransform != nullptr)
        platform::engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*_content_recttransform);
    // Sprite names count from one above the chest level: level 0 uses "reward_box_1".
    if (_chest_icon != nullptr)
        _chest_icon->SetSprite(find_sprite("CommonAtlas", "reward_box_" + std::to_string(chest->Level + 1)));
}

void RizeMainStoreCardDetail::preiview_chest(const TarvaneTreasureChestConfig& chest,
                                             std::int32_t reward_multiple, std::vector<IntV3>& certain_list,
                                             std::vector<IntV3>& random_list) const {
    if (_config_manager == nullptr) return;
    ChestPreview::Preview(chest, reward_multiple, _config_manager->Tables(), certain_list, random_list);
}

// Fits the cells to the rewards by reusing, hiding or creating them. With 5 cells and 3 rewards,
// the first three are refreshed and the last two hidden; with 3 cells and 5 rewards, two are
// created and appended, so a later call can reuse them. Hidden cells stay in the vector, so its
// size is not the number of visible rewards.
void RizeMainStoreCardDetail::refresh_cell_list(std::vector<ResourceCell*>& cells,
                                                const std::vector<IntV3>& rewards,
                                                platform::engine::Transform* parent, bool random) {
    // Taken once, before the vector grows. Whenever a cell has to be created, i equals
    // cells.size(), so the push_back puts it at the index of its reward.
    const std::size_t count = std::max(cells.size(), rewards.size());
    for (std::size_t i = 0; i < count; ++i) {
        if (i >= rewards.size()) {
            cells[i]->Hide();
            continue;
        }
        if (i < cells.size()) {
            // An earlier, shorter list may have hidden this cell.
            cells[i]->Show();
            cells[i]->Refresh(rewards[i], random);
            continue;
        }
        auto* cell = parent ? create_ui<ResourceCell>(CellTemplate, parent) : nullptr;
        // Stopping here cannot leave stale cells visible: creation is reached only once all
        // existing cells have been used, so just the remaining rewards go unshown.
        if (cell == nullptr) break;
        cell->Refresh(rewards[i], random);
        cells.push_back(cell);
    }
}

// Passes the id of the row from the last Init, or 0 without a row. The window closes in either
// case, even when no framework is there to buy through.
void RizeMainStoreCardDetail::buy_chest() {
    DIDadezazev::Framework* framework = Framework();
    if (framework != nullptr) StorePurchase::Buy(*framework, _shop_config ? _shop_config->ID : 0, true);
    Close();
}

}  // namespace DIDadezazev
