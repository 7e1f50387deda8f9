/*
 * Declares two list tiles that are created first and filled afterwards: on_create finds the
 * widgets, and Refresh writes to them and may be called again with other content. The card tile
 * remembers what it shows because a press needs it, while the reward tile keeps nothing but its
 * widget pointers.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/config/records/TarvaneResourceConfig.h"
#include "framework/ui/BaseUI.h"
#include "platform/engine/canvas/Graphic.h"
#include "platform/engine/canvas/Text.h"

namespace DIDadezazev {

class IConfigSource;
class TarvaneResourceItem;

// One card of a deck row or a reward list: rarity background and border, the icon, an amount.
class BattleMainSettleItem : public BaseUI {
public:
    static constexpr const char* Atlas = "BattleMainSettleAtlas";
    static constexpr const char* ItemPath = "Common/CommonItem";

    // `config` gives the resource rows (the framework's tables when none).
    void Refresh(std::int32_t config_id, bool show_base_card, bool use_red_card, bool interactable,
                 std::int32_t amount, const IConfigSource* config = nullptr);
    // Null before the first Refresh and after one whose id has no row. The reference follows the
    // next Refresh, so copy the pointer to keep a row.
    const std::shared_ptr<const TarvaneResourceConfig>& ResourceConfig() const { return _resource_config; }
    TarvaneResourceItem* Item() const { return _item; }
    platform::engine::Text* AmountText() const { return _amount_text; }
    platform::engine::Image* Background() const { return _bg_image; }

protected:
    void on_create() override;

private:
    void on_click();
    // Searches the atlas named above, and assigns the result even when no sprite was found.
    void set_sprite(platform::engine::Image* image, const std::string& name);

    platform::engine::Image* _bg_image = nullptr;
    platform::engine::Image* _border_image = nullptr;
    TarvaneResourceItem* _item = nullptr;
    std::shared_ptr<const TarvaneResourceConfig> _resource_config;
    // Kept for on_click alone. The nested item is given the red-card flag during Refresh but not
    // this one.
    bool _show_base_card = false;
    platform::engine::Button* _show_info_button = nullptr;
    platform::engine::Text* _amount_text = nullptr;
    bool _use_red_card = false;
};

// One reward: its icon, the count and an optional extra count.
class BattleMainSettleRewardItem : public BaseUI {
public:
    static constexpr const char* Atlas = "RizeMainCardCommonAtlas";

    void Refresh(std::int32_t reward_id, std::int32_t reward_count, std::int32_t extra_count);
    // Meant for a tile whose icon is already right, since it takes no reward id.
    void RefreshCount(std::int32_t count);
    platform::engine::Text* CountText() const { return _count_text; }
    platform::engine::Image* Icon() const { return _icon; }

protected:
    void on_create() override;

private:
    void show_extra(bool shown);

    platform::engine::Image* _icon = nullptr;
    platform::engine::Text* _count_text = nullptr;
    // Shown and hidden together with _extra_icon through show_extra.
    platform::engine::Text* _extra_count_text = nullptr;
    platform::engine::Image* _extra_icon = nullptr;
};

}  // namespace DIDadezazev
