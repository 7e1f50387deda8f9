#pragma once

#include "framework/ui/WindowUI.h"
#include "lobby/common/LobbyTabPanel.h"
#include "lobby/giftpack/RizeMainGiftPackInShopUI.h"
#include "lobby/shop/RizeMainStoreGroups.h"
#include "schemas/Common.msg.h"

namespace platform::engine {
class RectTransform;
class ScrollRect;
class Transform;
}  // namespace platform::engine

namespace DIDadezazev {

// The shop tab: a scrolled content with the gift-pack slot, the chest block and the coin block.
// The blocks are placed here, filled with the shop rows of their kind in table order. A panel node
// without the scroll view gets the shop's content template spawned inside it.
class RizeMainStoreUI : public LobbyTabPanel {
public:
    static constexpr const char* ContentTemplatePath = "RizeMain/RizeMain_StorePanel";
    static constexpr const char* ContentPath = "ScrollView/Viewport/Content";
    // The gift-pack block's place; the gift-pack code fills it.
    static constexpr const char* GiftPackSlotPath = "ScrollView/Viewport/Content/GiftPackGroup";

    void Refresh() override;
    void OnBackgroundClicked() override {}
    // Every currency shows the top of the content.
    void ScrollTo(Common::CurrencyID currency);

    platform::engine::Transform* GiftPackSlot() const { return _gift_pack_slot; }
    RizeMainStoreCoinGroup* CoinGroup() const { return _coin_group; }
    RizeMainStoreTreasureGroup* TreasureGroup() const { return _treasure_group; }
    platform::engine::RectTransform* Content() const { return _content; }

protected:
    void on_create() override;

private:
    platform::engine::Transform& content_root();

    platform::engine::ScrollRect* _scroll_view = nullptr;
    platform::engine::RectTransform* _content = nullptr;
    platform::engine::Transform* _gift_pack_slot = nullptr;
    RizeMainStoreCoinGroup* _coin_group = nullptr;
    RizeMainStoreTreasureGroup* _treasure_group = nullptr;
    // Lives under the slot, so as long as this panel.
    RizeMainGiftPackInShopUI* _gift_pack = nullptr;
};

}  // namespace DIDadezazev
