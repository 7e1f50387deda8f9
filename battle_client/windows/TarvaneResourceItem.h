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

// The icon of one resource (a currency or a card), from the atlas "IconAtlas"; the red-card
// variant is the sprite named by the id followed by "_r".
class TarvaneResourceItem : public BaseUI {
public:
    std::shared_ptr<const TarvaneResourceConfig> Config;

    void Refresh(std::int32_t config_id);
    void Refresh(std::int32_t config_id, std::int32_t level, bool hide_element);
    void Refresh(const std::shared_ptr<const TarvaneResourceConfig>& config, std::int32_t level,
                 bool use_red_card);
    // Shows "x{count}" under the icon (a reward of that many); a count of 0 or less hides it.
    void ShowAmount(std::int32_t count);
    // The sprite name the icon was last given ("" while none).
    const std::string& IconName() const { return _icon_name; }

    static constexpr const char* IconAtlas = "IconAtlas";
    static inline const std::string IconFolder = "Sprite/Icon/";
    // The icon of `id` on `image` (atlas "IconAtlas"); missing sprites leave the image bare.
    static void SetIconSprite(platform::engine::Image* image, std::int32_t id,
                              DIDadezazev::UIManager* ui_manager, bool use_red_card,
                              std::string* icon_name = nullptr);

protected:
    void on_create() override;

private:
    void show_icon(std::int32_t id, bool use_red_card);

    platform::engine::Image* _content_image = nullptr;
    platform::engine::Text* _amount_text = nullptr;
    std::string _icon_name;
};

}  // namespace DIDadezazev
