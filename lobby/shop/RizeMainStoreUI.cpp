#include "lobby/shop/RizeMainStoreUI.h"

#include "framework/config/ConfigManager.h"
#include "framework/root/Framework.h"
#include "platform/engine/canvas/LayoutGroup.h"
#include "platform/engine/canvas/RectTransform.h"
#include "platform/engine/canvas/ScrollRect.h"

namespace DIDadezazev {

void RizeMainStoreUI::on_create() {
    _scroll_view = find_component<platform::engine::ScrollRect>("ScrollView");
    _content = find_component<platform::engine::RectTransform>(ContentPath);
    _gift_pack_slot = transform().Find(GiftPackSlotPath);
    ShopConfigList coin_list;
    ShopConfigList chest_list;
    if (DIDadezazev::Framework* framework = Framework())
        if (ConfigManager* config = framework->ConfigManager())
            for (const auto& row : config->ConfigList<TarvaneShopConfig>()) {
                if (row == nullptr) continue;
                if (row->ProductType == Common::ShopProductType_Coin) coin_list.push_back(row);
                if (row->ProductType == Common::ShopProductType_TreasureChest) chest_list.push_back(row);
            }
    _treasure_group = create_ui<RizeMainStoreTreasureGroup>(std::string(ContentPath) + "/TreasureGroup");
    if (_treasure_group != nullptr) _treasure_group->Init(chest_list);
    _coin_group = create_ui<RizeMainStoreCoinGroup>(std::string(ContentPath) + "/CoinGroup");
    if (_coin_group != nullptr) _coin_group->Init(coin_list);
    if (_content != nullptr) platform::engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*_content);
}

void RizeMainStoreUI::ScrollTo(Common::CurrencyID currency) {
    (void)currency;
    if (_content != nullptr) _content->SetAnchoredPosition({_content->AnchoredPosition().x, 0.0f});
}

}  // namespace DIDadezazev
