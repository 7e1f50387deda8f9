/*
 * Draws the gift pack block in the shop, with one tab for the player's current pack and one for
 * the next. Creation collects the controls and the gift pack rows, registers toggles, triggers and
 * a player data listener, and draws once. Tab changes and new player data both lead back to the
 * same redraw, which picks the packs, fills both groups and remembers the pack of the selected
 * tab. The information buttons use that remembered pack to open the card window.
 */
#include "lobby/giftpack/RizeMainGiftPackInShopUI.h"

#include <cmath>

#include "framework/config/ConfigManager.h"
#include "framework/core/Logger.h"
#include "framework/root/Framework.h"
#include "framework/sharedata/CommonShareData.h"
#include "framework/sharedata/ShareDataManager.h"
#include "framework/ui/UIManager.h"
#include "lobby/giftpack/RizeMainGiftCardInfoUI.h"
#include "platform/engine/anim/Tween.h"
#include "platform/engine/input/EventTrigger.h"
#include "progression/CommonExtension.h"

namespace DIDadezazev {

using platform::engine::Text;
using platform::engine::Transform;

namespace {
// Both prefixes end in a slash because control paths are appended to them directly.
constexpr const char* kCurrent = "Root/MainGroupCurrentLevelButton/";
constexpr const char* kNext = "Root/MainGroupNextLevelButton/";
}  // namespace

// ---- currency cell ----

void RizeMainGiftPackInShopUI::ResourceCell::on_create() {
    _icon = find_component<platform::engine::Image>("Icon");
    _count = find_component<Text>("CountText");
    _config_manager = Framework() ? Framework()->ConfigManager() : nullptr;
}

// Positions count from 0 and sprite names from 1, so the coin resource at position 0 gives
// store_icon_coin_1. Any resource other than coins gets the diamond name.
std::string RizeMainGiftPackInShopUI::ResourceCell::IconSpriteName(std::int32_t resource_id,
                                                                   std::int32_t position) {
    const char* pile = resource_id == CoinResourceId ? "store_icon_coin_" : "store_icon_diamond_";
    return pile + std::to_string(position + 1);
}

void RizeMainGiftPackInShopUI::ResourceCell::Refresh(std::int32_t count, std::int32_t position,
                                                     std::int32_t resource_id) {
    if (_count) _count->SetText("x" + std::to_string(count));
    const std::string sprite_name = IconSpriteName(resource_id, position);
    auto sprite = UIManager() ? UIManager()->FindSprite(StoreAtlas, sprite_name, false) : nullptr;
    // A missing sprite is only logged; the count stays shown and the null sprite is still passed
    // to the icon.
    if (!sprite) Logger::Error("Not find sprite: " + sprite_name);
    if (_icon) _icon->SetSprite(sprite);
}

// ---- block ----

std::string RizeMainGiftPackInShopUI::SaleTagText(float discount) {
    // The product is taken in single precision; nearbyint rounds halves to the even neighbour.
    const float percent = discount * 100.0f;
    // A discount of 0.125 gives 12.5 and reads "+12%", while 0.375 gives 37.5 and reads "+38%".
    return "+" + std::to_string(static_cast<long long>(std::nearbyint(percent))) + "%";
}

// Returns null until creation has registered the toggle, so callers test the result.
platform::engine::Toggle* RizeMainGiftPackInShopUI::Toggle(ToggleType type) const {
    const auto it = _toggle_dict.find(type);
    return it == _toggle_dict.end() ? nullptr : it->second;
}

RizeMainGiftPackInShopUI* RizeMainGiftPackInShopUI::CreateInSlot(DIDadezazev::UIManager& ui_manager,
                                                                 platform::engine::Transform* slot) {
    // A null slot gives a null block instead of one created without a parent.
    return slot ? ui_manager.CreateUI<RizeMainGiftPackInShopUI>(TemplatePath, slot) : nullptr;
}

void RizeMainGiftPackInShopUI::on_create() {
    if (Framework() && Framework()->ShareDataManager())
        _common_data = Framework()->ShareDataManager()->Data<CommonShareData>();
    // Shared data may be absent; the player data is then null and the redraw stops after setting
    // the toggles.
    _player_data = _common_data ? _common_data->PlayerData() : nullptr;
    _config_manager = Framework() ? Framework()->ConfigManager() : nullptr;
    const std::string current = kCurrent;
    const std::string next = kNext;
    _sale_transform = transform().Find(current + "FloatNoticeGroup/SaleTag");
    _sale_text = find_component<Text>(current + "FloatNoticeGroup/SaleTag/Text");
    _common_unit = create_ui<RizeMianCommonUnit>(current + "CommoditiesGroup/CommonUnit");
    _common_item = create_ui<ResourceCell>(current + "CommoditiesGroup/CardGiftPackResourceCell");
    _next_sale_transform = transform().Find(next + "FloatNoticeGroup/SaleTag");
    _next_sale_text = find_component<Text>(next + "FloatNoticeGroup/SaleTag/Text");
    _next_common_unit = create_ui<RizeMianCommonUnit>(next + "CommoditiesGroup/CommonUnit");
    _next_common_item = create_ui<ResourceCell>(next + "CommoditiesGroup/CardGiftPackResourceCell");
    _information_button_image =
        find_component<platform::engine::Image>(current + "FloatNoticeGroup/InformationButton");
    _next_information_button_image =
        find_component<platform::engine::Image>(next + "FloatNoticeGroup/InformationButton");
    _bottom_description_recttransform =
        dynamic_cast<platform::engine::RectTransform*>(transform().Find(current + "BottomDescriptionGroup"));
    // Rows are kept in table order, because a pack's index in this list chooses its currency
    // sprite.
    if (_config_manager)
        for (const auto& row : _config_manager->Tables().ConfigList<TarvaneShopConfig>())
            if (row->ProductType == GiftPackProductType) _shop_config_list.push_back(row);
    // Both toggles must be in the dictionary before the first redraw, which sets whether they can
    // be tapped.
    _toggle_dict[ToggleType::Current] =
        register_toggle("Root/PreviewNextLevelsToggleGroup/ReturnCurrentLevelToggle",
                        weak_callback([this](bool on) { on_toggle(ToggleType::Current, on); }));
    _toggle_dict[ToggleType::Next] =
        register_toggle("Root/PreviewNextLevelsToggleGroup/NextLevelToggle",
                        weak_callback([this](bool on) { on_toggle(ToggleType::Next, on); }));
    refresh_block();
    // The listener is kept in a field because removal in on_destroy has to pass the same one that
    // was added.
    _player_data_listener = Action<PlayerDataPtr>(
        weak_callback([this](const PlayerDataPtr& player_data) { on_player_data_changed(player_data); }));
    if (_common_data)
        _common_data->AddPropertyListener(CommonShareData::PlayerDataProperty, _player_data_listener);
    // Each callback captures its own image, so the tapped button is the one that gets tinted.
    // Buttons without an event trigger are skipped.
    for (platform::engine::Image* image : {_information_button_image, _next_information_button_image}) {
        auto* trigger = image ? image->gameObject().GetComponent<platform::engine::EventTrigger>() : nullptr;
        if (trigger)
            register_trigger(
                trigger, platform::engine::EventTriggerType_PointerDown,
                weak_callback([this, image](platform::engine::PointerEventData&) { OnInformation(image); }));
    }
    auto* bottom =
        _bottom_description_recttransform
            ? _bottom_description_recttransform->gameObject().GetComponent<platform::engine::EventTrigger>()
            : nullptr;
    if (bottom)
        register_trigger(bottom, platform::engine::EventTriggerType_PointerUp,
                         weak_callback([this](platform::engine::PointerEventData&) { MoveToNext(); }));
}

// Uses the stored shared data, not a new framework lookup, so the listener is removed from the
// object it was added to.
void RizeMainGiftPackInShopUI::on_destroy() {
    if (_common_data)
        _common_data->RemovePropertyListener(CommonShareData::PlayerDataProperty, _player_data_listener);
}

void RizeMainGiftPackInShopUI::on_player_data_changed(const PlayerDataPtr& player_data) {
    // The new record replaces the stored one before the redraw, which reads only the stored one.
    _player_data = player_data;
    refresh_block();
}

void RizeMainGiftPackInShopUI::on_toggle(ToggleType type, bool on) {
    // Ignores the switching-off half of a tab change and a repeated selection, so one change leads
    // to one redraw.
    if (!on || type == _current_tab) return;
    // Must be set before the redraw, which reads it to choose the pack and lock the toggle.
    _current_tab = type;
    // The two tabs exclude each other.
    if (auto* other = Toggle(type == ToggleType::Current ? ToggleType::Next : ToggleType::Current))
        other->SetIsOnWithoutNotify(false);
    refresh_block();
}

void RizeMainGiftPackInShopUI::Refresh() {
    if (auto* toggle = Toggle(ToggleType::Current)) toggle->SetIsOn(true);
    // Redraws explicitly, so the content is updated even if the current tab was already selected.
    refresh_block();
}

void RizeMainGiftPackInShopUI::MoveToNext() {
    if (_current_tab != ToggleType::Current) return;
    // An untappable toggle means there is no next pack to show, so the tap on the bottom group is
    // ignored then.
    if (auto* toggle = Toggle(ToggleType::Next); toggle && toggle->IsInteractable()) toggle->SetIsOn(true);
}

// Compares by id, not by pointer, and returns -1 for a pack outside the collected list.
std::int32_t RizeMainGiftPackInShopUI::position_of(const TarvaneShopConfig& pack) const {
    for (std::size_t i = 0; i < _shop_config_list.size(); ++i)
        if (_shop_config_list[i]->ID == pack.ID) return static_cast<std::int32_t>(i);
    return -1;
}

void RizeMainGiftPackInShopUI::show_tag(Transform* tag, Text* text, const TarvaneShopConfig& pack) {
    // Zero means no discount and hides the tag; the text is then left alone, since it is not
    // visible.
    if (tag) tag->gameObject().SetActive(pack.Discount != 0.0f);
    if (text && pack.Discount != 0.0f) text->SetText(SaleTagText(pack.Discount));
}

void RizeMainGiftPackInShopUI::refresh_block() {
    // The selected tab's toggle is locked so that a tap cannot switch it off and leave neither tab
    // chosen.
    if (auto* toggle = Toggle(ToggleType::Current))
        toggle->SetInteractable(_current_tab != ToggleType::Current);
    if (auto* toggle = Toggle(ToggleType::Next)) toggle->SetInteractable(_current_tab != ToggleType::Next);
    if (!_player_data || _config_manager == nullptr) return;
    const IConfigSource& tables = _config_manager->Tables();
    // The last argument selects the pack: false asks for the current one, true for the one after
    // it.
    const auto current = Progression::CommonExtension::GetCurrentGiftPackConfig(*_player_data, tables, false);
    const auto next = Progression::CommonExtension::GetCurrentGiftPackConfig(*_player_data, tables, true);
    // Can be null, for example when the next tab is selected and there is no further pack; the
    // information button checks for that.
    _product_config = _current_tab == ToggleType::Next ? next : current;
    // Without a current pack the whole block is hidden, and the next pack is not looked at.
    if (!current) {
        gameObject().SetActive(false);
        return;
    }
    show_tag(_sale_transform, _sale_text, *current);
    const std::int32_t position = position_of(*current);
    for (const IntV2& entry : current->RewardList) {
        const auto row = tables.Config<TarvaneResourceConfig>(entry.V1);
        // A reward with no resource row is skipped, and the others are still drawn.
        if (!row) continue;
        // Currency goes to the currency cell and everything else to the card unit. Each group has
        // one of each, so a second reward of the same kind would overwrite the first.
        if (row->Type == Common::ResourceType_Currency) {
            if (_common_item) _common_item->Refresh(entry.V2, position, entry.V1);
            continue;
        }
        std::shared_ptr<Common::ResourceData> owned;
        // A pack whose card is already at maximum level is not offered: with MaxLevel 10 an owned
        // level 10 hides the block, while level 9 or an unowned card is drawn.
        if (_player_data->ResourceDict.TryGetValue(row->ID, owned) && owned && owned->Level == row->MaxLevel)
            gameObject().SetActive(false);
        else if (_common_unit != nullptr)
            _common_unit->Refresh(row, true, entry.V2);
    }
    // Has to come after the general toggle setup above, which would otherwise make the next toggle
    // tappable on the current tab.
    if (!next) {
        if (auto* toggle = Toggle(ToggleType::Next)) toggle->SetInteractable(false);
        if (_bottom_description_recttransform)
            _bottom_description_recttransform->gameObject().SetActive(false);
        return;
    }
    show_tag(_next_sale_transform, _next_sale_text, *next);
    const std::int32_t next_position = position_of(*next);
    // Filled whichever tab is selected, so both groups are ready when the tab changes. Here no
    // owned level is checked.
    for (const IntV2& entry : next->RewardList) {
        const auto row = tables.Config<TarvaneResourceConfig>(entry.V1);
        if (!row) continue;
        if (row->Type == Common::ResourceType_Currency) {
            if (_next_common_item) _next_common_item->Refresh(entry.V2, next_position, entry.V1);
        } else if (_next_common_unit != nullptr) {
            _next_common_unit->Refresh(row, true, entry.V2);
        }
    }
}

void RizeMainGiftPackInShopUI::OnInformation(platform::engine::Image* button_image) {
    if (button_image) {
        // The colour is copied into the completion callback, which therefore needs only the image
        // handle and not this block.
        const auto normal = _normal_color;
        platform::engine::Tweens::Tint(*button_image, _press_color, 0.1f)
            .OnComplete([handle = platform::engine::Handle<platform::engine::Image>(button_image), normal] {
                if (auto* image = handle.Get()) image->SetColor(normal);
            });
    }
    // Checked after the tint has started, so the button still reacts to a press when there is no
    // pack to show.
    if (!_product_config || _config_manager == nullptr || UIManager() == nullptr) return;
    for (const IntV2& entry : _product_config->RewardList) {
        const auto row = _config_manager->Tables().Config<TarvaneResourceConfig>(entry.V1);
        // Currency has no card information, so only the other rewards open the window.
        if (!row || row->Type == Common::ResourceType_Currency) continue;
        auto* window = UIManager()->OpenWindow<RizeMainGiftCardInfoUI>(RizeMainGiftCardInfoUI::WindowPath,
                                                                       UILayer::Common);
        // Overwritten for each card reward, so with several the handle refers to the last window
        // opened.
        _card_window = platform::engine::Handle<RizeMainGiftCardInfoUI>(window);
        // The reward's amount is passed as the number of copies from which the window works out
        // the reached level.
        if (window) window->Show(row, entry.V2);
    }
}

}  // namespace DIDadezazev
