#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/config/records/TarvaneShopConfig.h"
#include "framework/sharedata/ActionList.h"
#include "framework/ui/WindowUI.h"
#include "lobby/cards/RizeMianCommonUnit.h"
#include "lobby/giftpack/RizeMainGiftCardInfoUI.h"
#include "lobby/rewards/RewardTypes.h"
#include "platform/engine/canvas/Graphic.h"
#include "platform/engine/canvas/Text.h"
#include "platform/engine/canvas/Toggle.h"
#include "platform/engine/scene/Color.h"
#include "platform/engine/scene/Handle.h"

namespace DIDadezazev {

class CommonShareData;
class ConfigManager;

// The level gift-pack block of the shop: the current pack of the chain and the one after it, each
// with its card, its currency amount and a bonus tag; a tab selects which pack the information
// buttons describe. Made by the shop window on its child "ScrollView/Viewport/Content/CardGiftPackInShop".
class RizeMainGiftPackInShopUI : public WindowUI {
public:
    static constexpr const char* TemplatePath = "GiftPack/CardGiftPack/CardGiftPackInShop";
    static constexpr const char* StoreAtlas = "RizeMainStoreAtlas";
    static constexpr std::int32_t GiftPackProductType = 5;

    enum class ToggleType { Current = 0, Next = 1 };
    enum class Direction { Left = 0, Right = 1, None = 2 };

    // A currency amount: its icon and "x" count.
    class ResourceCell : public BaseUI {
    public:
        std::int32_t Type = 0;
        // The icon is the pile of the pack's currency (coins for the coin resource, diamonds
        // otherwise), its size by the pack's position.
        void Refresh(std::int32_t count, std::int32_t position, std::int32_t resource_id = DiamondResourceId);
        static std::string IconSpriteName(std::int32_t resource_id, std::int32_t position);
        static constexpr std::int32_t CoinResourceId = 1;
        static constexpr std::int32_t DiamondResourceId = 2;
        platform::engine::Text* CountText() const { return _count; }
        platform::engine::Image* Icon() const { return _icon; }

    protected:
        void on_create() override;

    private:
        platform::engine::Image* _icon = nullptr;
        platform::engine::Text* _count = nullptr;
        DIDadezazev::ConfigManager* _config_manager = nullptr;
    };

    // "+{0}%" with the discount in whole percent, halves to the even neighbour.
    static std::string SaleTagText(float discount);

    // The block spawned from its template into the shop's slot (it lives as long as the slot's object).
    static RizeMainGiftPackInShopUI* CreateInSlot(DIDadezazev::UIManager& ui_manager,
                                                  platform::engine::Transform* slot);

    void Refresh();
    // Selects the next pack's tab (as a pointer-up on the bottom description does).
    void MoveToNext();
    void OnInformation(platform::engine::Image* button_image);

    ToggleType CurrentTab() const { return _current_tab; }
    const std::shared_ptr<const TarvaneShopConfig>& ProductConfig() const { return _product_config; }
    platform::engine::Transform* SaleTag() const { return _sale_transform; }
    platform::engine::Text* SaleText() const { return _sale_text; }
    platform::engine::Text* NextSaleText() const { return _next_sale_text; }
    ResourceCell* CommonItem() const { return _common_item; }
    ResourceCell* NextCommonItem() const { return _next_common_item; }
    RizeMianCommonUnit* CommonUnit() const { return _common_unit; }
    RizeMianCommonUnit* NextCommonUnit() const { return _next_common_unit; }
    platform::engine::Toggle* Toggle(ToggleType type) const;
    RizeMainGiftCardInfoUI* CardWindow() const { return _card_window.Get(); }

protected:
    void on_create() override;
    void on_destroy() override;

private:
    void refresh_block();
    void show_tag(platform::engine::Transform* tag, platform::engine::Text* text,
                  const TarvaneShopConfig& pack);
    std::int32_t position_of(const TarvaneShopConfig& pack) const;
    void on_toggle(ToggleType type, bool on);
    void on_player_data_changed(const PlayerDataPtr& player_data);

    PlayerDataPtr _player_data;
    DIDadezazev::ConfigManager* _config_manager = nullptr;
    std::shared_ptr<const TarvaneShopConfig> _product_config;
    platform::engine::Transform* _sale_transform = nullptr;
    platform::engine::Text* _sale_text = nullptr;
    RizeMianCommonUnit* _common_unit = nullptr;
    ResourceCell* _common_item = nullptr;
    platform::engine::Transform* _next_sale_transform = nullptr;
    platform::engine::Text* _next_sale_text = nullptr;
    RizeMianCommonUnit* _next_common_unit = nullptr;
    ResourceCell* _next_common_item = nullptr;
    std::shared_ptr<CommonShareData> _common_data;
    std::map<ToggleType, platform::engine::Toggle*> _toggle_dict;
    ToggleType _current_tab = ToggleType::Current;
    platform::engine::Color _press_color{0.7843137f, 0.7843137f, 0.7843137f, 1.0f};
    platform::engine::Color _normal_color = platform::engine::Color::White();
    // A handle: the card window is closed and destroyed on its own.
    platform::engine::Handle<RizeMainGiftCardInfoUI> _card_window;
    std::vector<std::shared_ptr<const TarvaneShopConfig>> _shop_config_list;
    platform::engine::Image* _information_button_image = nullptr;
    platform::engine::Image* _next_information_button_image = nullptr;
    platform::engine::RectTransform* _bottom_description_recttransform = nullptr;
    Action<PlayerDataPtr> _player_data_listener;
};

}  // namespace DIDadezazev
