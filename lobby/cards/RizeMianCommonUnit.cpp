/*
 * Fills a resource tile in one of two forms, level or count, that share the same steps: remember
 * the configuration, refresh the inner item, write the label, then pick the rarity background. A
 * null configuration ends either form early and leaves the tile as it was. Widgets are looked up
 * once in on_create, and each later step skips a widget that was not found. SetScale is separate
 * and can be called without a configuration.
 */
#include "lobby/cards/RizeMianCommonUnit.h"

#include "battle_client/windows/TarvaneResourceItem.h"
#include "framework/core/Logger.h"
#include "framework/ui/UIManager.h"
#include "platform/engine/assets/Assets.h"

namespace DIDadezazev {

namespace {

using platform::engine::Image;
using platform::engine::RectTransform;
using platform::engine::Text;
using platform::engine::Transform;

}  // namespace

void RizeMianCommonUnit::on_create() {
    _cell = dynamic_cast<RectTransform*>(transform().Find("Cell"));
    if (_cell == nullptr) Logger::Error("RizeMianCommonUnit on_create: no Cell");
    _icon_background = find_component<Image>("Cell/Background");
    _icon_box = transform().Find("Cell/Content");
    _level_text = find_component<Text>("Cell/Level/Text");
    if (_icon_box != nullptr) _item = create_ui<TarvaneResourceItem>(ItemTemplatePath, _icon_box);
}

void RizeMianCommonUnit::Refresh(const std::shared_ptr<const TarvaneResourceConfig>& config,
                                 std::int32_t level, bool show_level, bool use_red_card) {
    if (!config) return;
    _resource_config = config;
    // The inner item gets the level even when show_level is false; that flag only hides this
    // tile's own label.
    if (_item != nullptr) _item->Refresh(config, level, use_red_card);
    set_label("Lv." + std::to_string(level), show_level);
    refresh_rarity();
}

void RizeMianCommonUnit::Refresh(const std::shared_ptr<const TarvaneResourceConfig>& config, bool,
                                 std::int64_t count) {
    if (!config) return;
    _resource_config = config;
    // The count form has no level or card colour to pass on, so the item gets level 0 and no red
    // card.
    if (_item != nullptr) _item->Refresh(config, 0, false);
    // Owners that pass false still expect the count: the label is always shown.
    set_label("x" + std::to_string(count), true);
    refresh_rarity();
}

// Each axis is scaled on its own: a 200 x 300 tile in a 100 x 240 slot gets factors 0.5 and 0.8.
void RizeMianCommonUnit::SetScale(const RectTransform* content_rec) {
    if (content_rec == nullptr || _cell == nullptr) return;
    const auto* own = dynamic_cast<const RectTransform*>(&transform());
    if (own == nullptr) return;
    const auto own_size = own->Size();
    const auto slot_size = content_rec->Size();
    // Both sizes are divisors below, so a tile with no width or height keeps its present scale.
    if (own_size.x == 0.0F || own_size.y == 0.0F) return;
    _cell->SetLocalScale({slot_size.x / own_size.x, slot_size.y / own_size.y, 0.0F});
}

// Rarities count from 0 but sprite names from 1: 0 gives "bigcard_level1_bg" and 3 gives
// "bigcard_level4_bg".
std::string RizeMianCommonUnit::RaritySpriteName(std::int32_t card_rare) {
    if (card_rare < 0 || card_rare > 3) return "";
    return "bigcard_level" + std::to_string(card_rare + 1) + "_bg";
}

void RizeMianCommonUnit::refresh_rarity() {
    if (!_resource_config) return;
    const std::string sprite_name = RaritySpriteName(_resource_config->CardRare);
    // An out-of-range rarity leaves the background of the previous resource in place.
    if (!sprite_name.empty()) set_sprite(_icon_background, CardAtlas, sprite_name);
}

void RizeMianCommonUnit::set_label(std::string text, bool shown) {
    if (_level_text == nullptr) return;
    _level_text->SetText(std::move(text));
    _level_text->gameObject().SetActive(shown);
}

void RizeMianCommonUnit::set_sprite(Image* image, const std::string& atlas_name,
                                    const std::string& sprite_name) {
    if (image == nullptr) return;
    std::shared_ptr<platform::engine::Sprite> sprite =
        UIManager() != nullptr ? UIManager()->FindSprite(atlas_name, sprite_name, false) : nullptr;
    // A failed lookup is logged, and the image is then given a null sprite, so the old one does
    // not stay.
    if (!sprite) Logger::Error("Not find sprite: " + sprite_name);
    image->SetSprite(std::move(sprite));
}

}  // namespace DIDadezazev
