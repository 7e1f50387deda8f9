/*
 * Turns ids and amounts into pictures and text for two kinds of tile. The card tile looks up its
 * config row, hands it to a nested TarvaneResourceItem, and then chooses the rarity art and
 * whether it takes touches; a press opens the card details with the values stored by the last
 * Refresh. The reward tile maps an id to an icon and shows a count with an optional extra. Both
 * get their sprites through one helper that logs a failed search.
 */
#include "battle_client/windows/BattleMainSettleItems.h"

#include "battle_client/windows/BattleWindowTexts.h"
#include "battle_client/windows/IBattleWindowServices.h"
#include "battle_client/windows/TarvaneResourceItem.h"
#include "framework/config/ConfigManager.h"
#include "framework/core/Logger.h"
#include "framework/root/Framework.h"
#include "framework/subsystem/SubsystemContainer.h"
#include "framework/ui/UIManager.h"
#include "platform/engine/assets/Assets.h"
#include "platform/engine/canvas/Canvas.h"

namespace DIDadezazev {

namespace {

// Gives null when the framework or its config manager is missing, and Refresh then goes on as if
// the id had no row.
const IConfigSource* framework_tables(const BaseUI& ui) {
    if (ui.Framework() == nullptr || ui.Framework()->ConfigManager() == nullptr) return nullptr;
    return &ui.Framework()->ConfigManager()->Tables();
}

// A missing UIManager is logged the same way as a missing sprite. The null result is returned, and
// the callers here pass it on to SetSprite instead of skipping the call.
std::shared_ptr<platform::engine::Sprite> find_or_log(DIDadezazev::UIManager* ui, const char* atlas,
                                                      const std::string& name) {
    std::shared_ptr<platform::engine::Sprite> sprite = ui ? ui->FindSprite(atlas, name, false) : nullptr;
    if (!sprite) Logger::Error("Not find sprite: " + name);
    return sprite;
}

}  // namespace

// ---- card item ----

void BattleMainSettleItem::on_create() {
    _bg_image = find_component<platform::engine::Image>("Background");
    _border_image = find_component<platform::engine::Image>("Border");
    _item = create_ui<TarvaneResourceItem>(ItemPath, "Content");
    _show_info_button = register_button(weak_callback([this] { on_click(); }), false);
    _amount_text = find_component<platform::engine::Text>(
        "Amount", static_cast<platform::engine::Transform*>(nullptr), false);
}

void BattleMainSettleItem::Refresh(std::int32_t config_id, bool show_base_card, bool use_red_card,
                                   bool interactable, std::int32_t amount, const IConfigSource* config) {
    if (config == nullptr) config = framework_tables(*this);
    // The row and the two flags are stored because on_click needs them long after this call has
    // ended.
    _resource_config = config ? config->Config<TarvaneResourceConfig>(config_id) : nullptr;
    _show_base_card = show_base_card;
    _use_red_card = use_red_card;
    if (_item != nullptr) {
        // Without a row the nested item still gets the bare id, so it is refreshed in both cases
        // and doesn't stay on the previous card.
        if (_resource_config)
            _item->Refresh(_resource_config, 0, use_red_card);
        else
            _item->Refresh(config_id);
    }
    if (_show_info_button != nullptr) _show_info_button->SetInteractable(interactable);
    // A card that opens nothing is a picture on whatever holds it (a reward box, a choice tile):
    // the touch goes through it to that holder's button.
    auto& group = GetOrCreateComponent<platform::engine::CanvasGroup>(gameObject());
    group.BlocksRaycasts = interactable;
    if (_resource_config) {
        const std::int32_t rare = _resource_config->CardRare;
        // CardRare counts from 0 while the sprite names count from 1: rarity 2 gives
        // "littlecard_level3_bg" and "littlecard_level3_frame". A value outside 0 to 3 leaves both
        // images as they were.
        if (rare >= 0 && rare <= 3) {
            const std::string level = std::to_string(rare + 1);
            set_sprite(_bg_image, "littlecard_level" + level + "_bg");
            set_sprite(_border_image, "littlecard_level" + level + "_frame");
        }
    }
    // Zero or less leaves the text node untouched, neither hidden nor cleared, so on a fresh tile
    // the template decides whether it is visible.
    if (amount > 0 && _amount_text != nullptr) {
        _amount_text->gameObject().SetActive(true);
        _amount_text->SetText(BattleWindowTexts::TimesText(amount));
    }
}

void BattleMainSettleItem::set_sprite(platform::engine::Image* image, const std::string& name) {
    if (image != nullptr) image->SetSprite(find_or_log(UIManager(), Atlas, name));
}

void BattleMainSettleItem::on_click() {
    // The service is looked up at each press, not cached. Without it, or without a config row, the
    // press does nothing.
    IBattleCardInfo* card_info = FindService<IBattleCardInfo>(Framework());
    if (card_info != nullptr && _resource_config)
        card_info->OpenCardInfo(_resource_config, _show_base_card, _use_red_card);
}

// ---- reward item ----

void BattleMainSettleRewardItem::on_create() {
    _icon = find_component<platform::engine::Image>("Icon");
    _count_text = find_component<platform::engine::Text>("Box/Amount");
    _extra_count_text = find_component<platform::engine::Text>("Box/Increase");
    _extra_icon = find_component<platform::engine::Image>("Box/Video");
}

// Switches the text and the icon together, so neither is left showing without the other.
void BattleMainSettleRewardItem::show_extra(bool shown) {
    if (_extra_count_text != nullptr) _extra_count_text->gameObject().SetActive(shown);
    if (_extra_icon != nullptr) _extra_icon->gameObject().SetActive(shown);
}

void BattleMainSettleRewardItem::Refresh(std::int32_t reward_id, std::int32_t reward_count,
                                         std::int32_t extra_count) {
    if (_count_text != nullptr) _count_text->SetText(BattleWindowTexts::TimesText(reward_count));
    // Runs for zero as well, so a tile used again loses the extra of its previous reward. A count
    // of 10 with an extra of 5 shows "+5" next to the count.
    show_extra(extra_count > 0);
    if (extra_count > 0 && _extra_count_text != nullptr)
        _extra_count_text->SetText("+" + std::to_string(extra_count));
    // An id other than 1, 2 or 3 gives no name, and the icon keeps its current sprite.
    const char* name = reward_id == 1   ? "rize_main_gold_icon"
                       : reward_id == 2 ? "rize_main_diamond_icon"
                       : reward_id == 3 ? "rize_main_stone_icon"
                                        : nullptr;
    if (name != nullptr && _icon != nullptr) _icon->SetSprite(find_or_log(UIManager(), Atlas, name));
}

// Changes the number only: the icon stays from an earlier Refresh, and the extra is hidden because
// it belonged to that earlier count.
void BattleMainSettleRewardItem::RefreshCount(std::int32_t count) {
    if (_count_text != nullptr) _count_text->SetText(BattleWindowTexts::RefreshCountText(count));
    show_extra(false);
}

}  // namespace DIDadezazev
