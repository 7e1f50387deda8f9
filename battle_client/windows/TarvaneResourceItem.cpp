/*
 * Draws a resource's icon and, optionally, its amount. The Refresh overloads all lead to
 * show_icon, which passes the item's image to the static SetIconSprite; that builds the sprite
 * name from the id and tries a standalone sprite before the atlas. Other code can call
 * SetIconSprite directly with its own image.
 */
#include "battle_client/windows/TarvaneResourceItem.h"

#include "battle_client/windows/BattleWindowTexts.h"
#include "framework/resources/ResourcesManager.h"
#include "framework/root/Framework.h"
#include "framework/ui/UIManager.h"
#include "platform/engine/assets/Assets.h"

namespace DIDadezazev {

void TarvaneResourceItem::on_create() {
    _content_image = find_component<platform::engine::Image>("content");
    _amount_text = find_component<platform::engine::Text>(
        "Amount", static_cast<platform::engine::Transform*>(nullptr), false);
}

void TarvaneResourceItem::ShowAmount(std::int32_t count) {
    // A layout without the "Amount" text is accepted: the count is then simply not shown.
    if (_amount_text == nullptr) return;
    _amount_text->gameObject().SetActive(count > 0);
    if (count > 0) _amount_text->SetText(BattleWindowTexts::TimesText(count));
}

void TarvaneResourceItem::Refresh(std::int32_t config_id) {
    show_icon(config_id, false);
}

// Level and flag are unnamed and ignored, so the result equals that of the one-argument overload.
void TarvaneResourceItem::Refresh(std::int32_t config_id, std::int32_t, bool) {
    show_icon(config_id, false);
}

void TarvaneResourceItem::Refresh(const std::shared_ptr<const TarvaneResourceConfig>& config, std::int32_t,
                                  bool use_red_card) {
    // Compares pointers, not contents: passing the row already held does no sprite lookup.
    if (config == Config) return;
    Config = config;
    if (config) show_icon(config->ID, use_red_card);
}

void TarvaneResourceItem::show_icon(std::int32_t id, bool use_red_card) {
    SetIconSprite(_content_image, id, UIManager(), use_red_card, &_icon_name);
}

void TarvaneResourceItem::SetIconSprite(platform::engine::Image* image, std::int32_t id,
                                        DIDadezazev::UIManager* ui_manager, bool use_red_card,
                                        std::string* icon_name) {
    // Id 1001 gives "1001", or "1001_r" for the red card.
    const std::string name = std::to_string(id) + (use_red_card ? "_r" : "");
    // Recorded before the null checks, so the name is known even when nothing can be drawn.
    if (icon_name != nullptr) *icon_name = name;
    if (image == nullptr || ui_manager == nullptr) return;
    // The drawn icon of the resource (its red-card variant the unit in the other camp's colours)
    // when the game ships one; the atlas entry otherwise.
    if (ResourcesManager* resources =
            ui_manager->Framework() ? ui_manager->Framework()->ResourcesManager() : nullptr)
        if (auto picture = resources->LoadResource<platform::engine::Sprite>(IconFolder + name)) {
            image->SetSprite(std::move(picture));
            return;
        }
    image->SetSprite(ui_manager->FindSprite(IconAtlas, name));
}

}  // namespace DIDadezazev
