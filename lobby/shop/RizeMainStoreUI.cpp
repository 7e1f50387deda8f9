/*
 * Builds the shop tab once, in on_create: it picks the root, fills the gift-pack slot, sorts the
 * shop rows by product type and hands each group its list. Later Refresh calls reach only the gift
 * pack, so the coin and chest cells keep the rows read at creation.
 */
#include "lobby/shop/RizeMainStoreUI.h"

#include "framework/config/ConfigManager.h"
#include "framework/root/Framework.h"
#include "framework/ui/UIManager.h"
#include "platform/engine/canvas/LayoutGroup.h"
#include "platform/engine/canvas/RectTransform.h"
#include "platform/engine/canvas/ScrollRect.h"

namespace DIDadezazev {

// Without a UI manager, or when the spawn fails, the panel's own transform is returned, so
// on_create has a root to search in every case; the lookups under it can still find nothing, hence
// the null tests there.
platform::engine::Transform& RizeMainStoreUI::content_root() {
    if (transform().Find("ScrollView") != nullptr || UIManager() == nullptr) return transform();
    platform::engine::GameObject* spawned = UIManager()->LoadUIGameObject(ContentTemplatePath, &transform());
    return spawned ? spawned->transform() : transform();
}

void RizeMainStoreUI::on_create() {
    platform::engine::Transform& root = content_root();
    _scroll_view = find_component<platform::engine::ScrollRect>("ScrollView", &root);
    _content = find_component<platform::engine::RectTransform>(ContentPath, &root);
    _gift_pack_slot = root.Find(GiftPackSlotPath);
    if (_gift_pack_slot != nullptr && UIManager() != nullptr)
        _gift_pack = RizeMainGiftPackInShopUI::CreateInSlot(*UIManager(), _gift_pack_slot);
    ShopConfigList coin_list;
    ShopConfigList chest_list;
    if (DIDadezazev::Framework* framework = Framework())
        if (ConfigManager* config = framework->ConfigManager())
            for (const auto& row : config->ConfigList<TarvaneShopConfig>()) {
                if (row == nullptr) continue;
                if (row->ProductType == Common::ShopProductType_Coin) coin_list.push_back(row);
                if (row->ProductType == Common::ShopProductType_TreasureChest) chest_list.push_back(row);
            }
    _treasure_group =
        create_ui<RizeMainStoreTreasureGroup>(root.Find(std::string(ContentPath) + "/TreasureGroup"));
    if (_treasure_group != nullptr) _treasure_group->Init(chest_list);
    _coin_group = create_ui<RizeMainStoreCoinGroup>(root.Find(std::string(ContentPath) + "/CoinGroup"));
    if (_coin_group != nullptr) _coin_group->Init(coin_list);
    // Must follow both Init calls, since they show or hide cells and so change the height the
    // layout has to measure.
    if (_content != nullptr) platform::engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*_content);
}

void RizeMainStoreUI::Refresh() {
    if (_gift_pack != nullptr) _gift_pack->Refresh();
}

void RizeMainStoreUI::ScrollTo(Common::CurrencyID currency) {
    (void)currency;
    // Only y is reset: content at (12, 340) moves to (12, 0).
    if (_content != nullptr) _content->SetAnchoredPosition({_content->AnchoredPosition().x, 0.0f});
}

}  // namespace DIDadezazev
