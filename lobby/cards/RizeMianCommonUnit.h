#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/config/records/TarvaneResourceConfig.h"
#include "framework/ui/BaseUI.h"
#include "platform/engine/canvas/Graphic.h"
#include "platform/engine/canvas/RectTransform.h"
#include "platform/engine/canvas/Text.h"

namespace DIDadezazev {

class TarvaneResourceItem;

// The tile every lobby window uses to show one resource (card, chest or currency): its icon, a
// rarity background and one label holding either "Lv.{0}" or "x{0}". It keeps no data beyond the
// configuration shown last; owners refresh it whenever their data change.
class RizeMianCommonUnit : public BaseUI {
public:
    static inline const std::string TemplatePath = "Common/CommonUnit";
    static inline const std::string ItemTemplatePath = "Common/CommonItem";
    static constexpr const char* CardAtlas = "RizeMainCardCommonAtlas";

    // The level form: the label shows "Lv.{0}" and is visible exactly when show_level.
    void Refresh(const std::shared_ptr<const TarvaneResourceConfig>& config, std::int32_t level,
                 bool show_level, bool use_red_card);
    // The count form: the label shows "x{0}" and is always visible, whatever show_count says.
    void Refresh(const std::shared_ptr<const TarvaneResourceConfig>& config, bool show_count,
                 std::int64_t count);
    // Scales the cell from the template's design size to content_rec's size (non-uniformly).
    void SetScale(const platform::engine::RectTransform* content_rec);

    const std::shared_ptr<const TarvaneResourceConfig>& ResourceConfig() const { return _resource_config; }
    platform::engine::Text* LevelText() const { return _level_text; }
    // The rarity background sprite for a rarity, or "" where the background stays as it is.
    static std::string RaritySpriteName(std::int32_t card_rare);

protected:
    void on_create() override;

private:
    void refresh_rarity();
    void set_label(std::string text, bool shown);
    void set_sprite(platform::engine::Image* image, const std::string& atlas_name,
                    const std::string& sprite_name);

    platform::engine::RectTransform* _cell = nullptr;
    platform::engine::Image* _icon_background = nullptr;
    platform::engine::Transform* _icon_box = nullptr;
    TarvaneResourceItem* _item = nullptr;
    platform::engine::Text* _level_text = nullptr;
    std::shared_ptr<const TarvaneResourceConfig> _resource_config;
};

}  // namespace DIDadezazev
