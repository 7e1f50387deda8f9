/*
 * Drives a tap-by-tap reward reveal, its closing summary and a one-reward window. Init stores the
 * list and points an index at its last entry; a tap hands the entry at that index to the reveal
 * cell and steps down, and the first tap with the index below zero builds the summary. The type
 * found in the config table for a reward's id decides between the currency look and the card look.
 * Upgrade progress comes from the shared player record, which is read here and not changed. Node
 * pointers are looked up in on_create, so the other methods rely on it having run.
 */
#include "lobby/rewards/RizeMainRewardBoxUI.h"

#include <algorithm>

#include "battle_client/windows/TarvaneResourceItem.h"
#include "framework/config/ConfigManager.h"
#include "framework/core/Logger.h"
#include "framework/root/Framework.h"
#include "framework/sharedata/CommonShareData.h"
#include "framework/sharedata/ShareDataManager.h"
#include "framework/ui/UIManager.h"
#include "lobby/cards/RizeMianCommonUnit.h"
#include "lobby/common/LobbyMainCommon.h"
#include "lobby/rewards/CardPropertyRows.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/canvas/LayoutGroup.h"
#include "platform/text/Format.h"

namespace DIDadezazev {

using platform::engine::LayoutRebuilder;
using platform::engine::RectTransform;
using platform::engine::Text;
using platform::engine::Transform;

namespace {

// Gives null when the framework or its share-data manager is absent; refresh_progress then treats
// a card as not owned, with level 0 and count 0.
std::shared_ptr<Common::PlayerData> shared_player(const BaseUI& ui) {
    if (ui.Framework() == nullptr || ui.Framework()->ShareDataManager() == nullptr) return nullptr;
    return ui.Framework()->ShareDataManager()->Data<CommonShareData>()->PlayerData();
}

// Accepts null because the callers pass dynamic_cast results, which are null when a node was not
// found or is not a RectTransform.
void rebuild(RectTransform* rect) {
    if (rect) LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

// Producers and towers share the card look. In RewardCell::Refresh and in Show, a type that is
// neither one of these nor a currency switches no box.
bool is_card(std::int32_t type) {
    return type == Common::ResourceType_Producer || type == Common::ResourceType_Tower;
}

}  // namespace

// ---- reveal cell ----

void RizeMainRewardBoxUI::RewardCell::on_create() {
    _config_manager = Framework() ? Framework()->ConfigManager() : nullptr;
    // Fetched once and held, so later Refresh calls read the progress through this same record.
    _player_data = shared_player(*this);
    _currency_box = transform().Find("Currency");
    _currency_icon = find_component<platform::engine::Image>("Currency/Icon");
    _count_text = find_component<Text>("Currency/Value");
    _card_box = transform().Find("InfoGroup");
    _card_cell = transform().Find("InfoGroup/IconGroup/Cell");
    _rare_text = find_component<Text>("InfoGroup/UserInfo/Rarity/Value");
    _type_text = find_component<Text>("InfoGroup/UserInfo/Type/Value");
    _card_name = find_component<Text>("InfoGroup/UserInfo/Name");
    _progress_text = find_component<Text>("InfoGroup/IconGroup/Progress/Text");
    _active_progress = transform().Find("InfoGroup/IconGroup/Progress/Active");
    _progress_fill = transform().Find("InfoGroup/IconGroup/Progress/Fill");
    _progress_recttransform = dynamic_cast<RectTransform*>(_progress_fill);
    auto* progress = dynamic_cast<RectTransform*>(transform().Find("InfoGroup/IconGroup/Progress"));
    // The fill's x offset is taken as the margin on both sides: a bar 200 wide with its fill at x
    // = 5 leaves 200 - 2 * 5 = 190 for a full fill. If either node is not found, the width stays
    // 0.
    if (progress && _progress_recttransform)
        _total_progress_with = progress->Size().x - 2.0f * _progress_recttransform->AnchoredPosition().x;
}

void RizeMainRewardBoxUI::RewardCell::set_sprite(platform::engine::Image* image, const char* atlas,
                                                 const std::string& sprite_name) {
    auto sprite = UIManager() ? UIManager()->FindSprite(atlas, sprite_name, false) : nullptr;
    // A missing UI manager and an unknown sprite both arrive here as null. The name is logged and
    // the null is still passed on to the image.
    if (!sprite) Logger::Error("Not find sprite: " + sprite_name);
    if (image) image->SetSprite(sprite);
}

void RizeMainRewardBoxUI::RewardCell::Refresh(const std::shared_ptr<Common::RewardData>& reward) {
    // A null reward, a missing config or an id absent from the table leaves the cell showing what
    // it showed before. The two branches below each switch both boxes, because one cell shows
    // currencies and cards in turn.
    if (!reward || _config_manager == nullptr) return;
    const auto row = _config_manager->Tables().Config<TarvaneResourceConfig>(reward->Id);
    if (!row) return;
    if (row->Type == Common::ResourceType_Currency) {
        LobbyMainCommon::SetActive(_currency_box, true);
        LobbyMainCommon::SetActive(_card_box, false);
        if (_count_text) _count_text->SetText(platform::text::Format("x{0}", reward->Count));
        // Ids 1 and 2 are the currencies that choose an icon here; another currency id leaves the
        // icon as it was.
        if (row->ID == 2)
            set_sprite(_currency_icon, StoreAtlas, "store_icon_diamond_2");
        else if (row->ID == 1)
            set_sprite(_currency_icon, StoreAtlas, "store_icon_coin_2");
    } else if (is_card(row->Type)) {
        LobbyMainCommon::SetActive(_currency_box, false);
        LobbyMainCommon::SetActive(_card_box, true);
        // One tile serves every card this cell shows.
        if (_item == nullptr)
            _item = create_ui<RizeMianCommonUnit>(RizeMianCommonUnit::TemplatePath, _card_cell);
        if (_item != nullptr) _item->Refresh(row, true, reward->Count);
        if (_card_name) _card_name->SetText(row->Name);
    }
    // These run for currencies too, but the texts and the bar they write sit under InfoGroup,
    // which the currency branch has switched off.
    refresh_rarity(*row);
    refresh_type(*row);
    refresh_progress(*row);
}

void RizeMainRewardBoxUI::RewardCell::refresh_rarity(const TarvaneResourceConfig& row) {
    std::string name;
    platform::engine::Color color;
    // One lookup gives the rarity's name and its color. The kind label takes the same color, while
    // its words come from refresh_type.
    CardPropertyRows::GetDisplayParameter(row.CardRare, name, color);
    if (_rare_text) {
        _rare_text->SetText(name);
        _rare_text->SetColor(color);
    }
    if (_type_text) _type_text->SetColor(color);
}

void RizeMainRewardBoxUI::RewardCell::refresh_type(const TarvaneResourceConfig& row) {
    if (_type_text) _type_text->SetText(CardPropertyRows::TypeName(row.Type));
}

void RizeMainRewardBoxUI::RewardCell::refresh_progress(const TarvaneResourceConfig& row) {
    // A card the player does not own reads as an empty entry; the shared record is left as it is.
    std::shared_ptr<Common::ResourceData> entry;
    if (_player_data) _player_data->ResourceDict.TryGetValue(row.ID, entry);
    const std::int32_t level = entry ? entry->Level : 0;
    const std::int32_t count = entry ? entry->Count : 0;
    std::int32_t cost = 0;
    // The order of the tests matters: the level test comes before the cost lookup, and cost > 0
    // keeps the division below from dividing by zero. If one test fails, the card reads as fully
    // upgraded.
    const bool has_cost = _config_manager && level < row.MaxLevel &&
                          CardPropertyRows::TryFindNeed(row, level, _config_manager->Tables(), cost) &&
                          cost > 0;
    if (_progress_text)
        _progress_text->SetText(has_cost ? platform::text::Format("{0}/{1}", count, cost)
                                         : std::string("MaxLevel"));
    // With 5 copies against a cost of 20 the fraction is 0.25, so a full width of 190 is filled to
    // 47.5. The casts keep integer division from turning that into 0, and the clamp holds 30 of 20
    // at 1.
    const float fraction =
        has_cost ? std::clamp(static_cast<float>(count) / static_cast<float>(cost), 0.0f, 1.0f) : 1.0f;
    if (_progress_recttransform)
        _progress_recttransform->SetSizeDelta(
            {_total_progress_with * fraction, _progress_recttransform->SizeDelta().y});
    // Reaching the cost exactly counts as ready: 20 of 20 hides the fill and shows the active
    // marker. A card without a next cost is not ready, so it keeps its fill, at full width.
    const bool ready = has_cost && count >= cost;
    LobbyMainCommon::SetActive(_active_progress, ready);
    LobbyMainCommon::SetActive(_progress_fill, !ready);
}

// ---- small cell ----

void RizeMainRewardBoxUI::Cell::on_create() {
    _item = create_ui<TarvaneResourceItem>("Common/CommonItem", "ItemParent");
    _count_text = find_component<Text>("CountText");
}

void RizeMainRewardBoxUI::Cell::Refresh(const std::shared_ptr<Common::RewardData>& reward) {
    // A null reward leaves the earlier item and count in place.
    if (!reward) return;
    if (_item) _item->Refresh(reward->Id);
    if (_count_text) _count_text->SetText(platform::text::Format("x{0}", reward->Count));
}

// ---- reward box ----

void RizeMainRewardBoxUI::on_create() {
    Property().UseCommonAnimation = false;
    _config_manager = Framework() ? Framework()->ConfigManager() : nullptr;
    _reward_group = transform().Find("RewardGroup");
    _reward_group_recttransform = dynamic_cast<RectTransform*>(_reward_group);
    _button_mask = register_button("MaskButton", weak_callback([this] { OnMaskClicked(); }));
    _appear_animator = gameObject().GetComponent<platform::engine::Animator>();
    // This one cell serves the whole reveal. The summary creates cells of its own and switches off
    // the area that holds this one.
    _reward_cell = create_ui<RewardCell>(CellTemplatePath, "RewardArea");
    _blank = transform().Find("RewardGroup/Blank");
    _first_card_box = transform().Find("RewardGroup/FirstLine");
    _second_card_box = transform().Find("RewardGroup/SecondLine");
    _currency_box = transform().Find("RewardGroup/ThirdLine");
    // The lines are kept in two forms: as Transforms for switching and parenting, and as
    // RectTransforms for the layout rebuilds in complete.
    _first_card_box_recttransform = dynamic_cast<RectTransform*>(_first_card_box);
    _second_card_box_recttransform = dynamic_cast<RectTransform*>(_second_card_box);
    _currency_box_recttransform = dynamic_cast<RectTransform*>(_currency_box);
    _dot_text = find_component<Text>("RewardBoxGroup/RedDot/RewardNumber");
    register_button("RewardGroup/CountinueButton", weak_callback([this] { Close(); }));
    _current_index = 0;
}

void RizeMainRewardBoxUI::play_state(const char* state) {
    if (_appear_animator) _appear_animator->Play(state);
}

void RizeMainRewardBoxUI::Init(RewardDataList reward_list) {
    // Null entries must go before the size is read: the size sets the number of reveal taps, and
    // complete reads reward->Id without a check.
    std::erase(reward_list, nullptr);
    _reward_list = std::move(reward_list);
    Logger::Log("reward_list:" + std::to_string(_reward_list.size()));
    // Signed, so an empty list gives -1 and the first tap goes straight to the summary; three
    // rewards give 2.
    _current_index = static_cast<std::int32_t>(_reward_list.size()) - 1;
    play_state("Common_RewardBoxGroup_Available");
}

// With three rewards the index starts at 2. The first three taps show entries 2, 1 and 0 while the
// counter reads 2, 1 and 0; the fourth lays out the summary and sets the counter to 3; later taps
// do nothing.
void RizeMainRewardBoxUI::OnMaskClicked() {
    const auto count = static_cast<std::int32_t>(_reward_list.size());
    if (_current_index >= 0) {
        // The index plus one equals the count on the first reveal alone, so that tap gets its own
        // animation state and the following ones share the click state.
        play_state(_current_index + 1 == count ? "Common_RewardBoxGroup_Interactable"
                                               : "Common_RewardBoxGroup_Click");
        // Read before the decrement, the index equals the number of rewards still hidden after
        // this tap.
        if (_dot_text) _dot_text->SetText(std::to_string(_current_index));
        if (_reward_cell) _reward_cell->Refresh(_reward_list[static_cast<std::size_t>(_current_index)]);
        --_current_index;
        return;
    }
    // The summary adds new tiles and cells whenever it is built, so a second run would show the
    // rewards twice. This test and the flag set below let it run once.
    if (_already_in_complete) return;
    play_state("Common_RewardBoxGroup_Fly");
    if (_dot_text) _dot_text->SetText(std::to_string(count));
    _already_in_complete = true;
    complete();
}

void RizeMainRewardBoxUI::complete() {
    LobbyMainCommon::SetActive(transform().Find("RewardArea"), false);
    // These count the widgets that were really created, so a line whose creations failed is hidden
    // below just like an empty one.
    std::size_t tiles = 0;
    std::size_t cells = 0;
    for (const auto& reward : _reward_list) {
        const auto row =
            _config_manager ? _config_manager->Tables().Config<TarvaneResourceConfig>(reward->Id) : nullptr;
        // Without a config, or for an id the table lacks, the reward is left out of the summary.
        if (!row) continue;
        if (row->Type == Common::ResourceType_Currency) {
            // The cell has the reveal cell's template and class, so icon choice and the "x" count
            // come from RewardCell::Refresh.
            if (auto* cell = create_ui<RewardCell>(CellTemplatePath, _currency_box)) {
                cell->Refresh(reward);
                ++cells;
            }
        } else if (is_card(row->Type) || tiles <= 3) {
            if (auto* tile =
                    create_ui<RizeMianCommonUnit>(RizeMianCommonUnit::TemplatePath, _first_card_box)) {
                tile->Refresh(row, true, reward->Count);
                ++tiles;
            }
        }
    }
    LobbyMainCommon::SetActive(_first_card_box, tiles > 0);
    LobbyMainCommon::SetActive(_second_card_box, false);
    LobbyMainCommon::SetActive(_currency_box, cells > 0);
    LobbyMainCommon::SetActive(_blank, true);
    // Comes after the lines have been filled and switched. The lines go before the group that
    // contains them, so the group is arranged from their new sizes.
    rebuild(_first_card_box_recttransform);
    rebuild(_second_card_box_recttransform);
    rebuild(_currency_box_recttransform);
    rebuild(_reward_group_recttransform);
}

// ---- reward claim ----

void RizeMainRewardClaimUI::on_create() {
    _config_manager = Framework() ? Framework()->ConfigManager() : nullptr;
    _card_icon = transform().Find("Content/CardIcon");
    _currency_icon = transform().Find("Content/CurrencyIcon");
    _currency_icon_image = find_component<platform::engine::Image>("Content/CurrencyIcon");
    _currency_count = find_component<Text>("Content/CurrencyIcon/Count");
    _card_count = find_component<Text>("Content/CardIcon/Count");
    _button_mask = register_button("Mask", weak_callback([this] { Close(); }));
}

void RizeMainRewardClaimUI::set_sprite(platform::engine::Image* image, const char* atlas,
                                       const std::string& sprite_name) {
    auto sprite = UIManager() ? UIManager()->FindSprite(atlas, sprite_name, false) : nullptr;
    if (!sprite) Logger::Error("Not find sprite: " + sprite_name);
    if (image) image->SetSprite(sprite);
}

void RizeMainRewardClaimUI::Show(const std::shared_ptr<Common::RewardData>& reward) {
    // These exits come before anything is switched, so the window keeps its previous content.
    if (!reward || _config_manager == nullptr) return;
    const auto row = _config_manager->Tables().Config<TarvaneResourceConfig>(reward->Id);
    if (!row) return;
    if (row->Type == Common::ResourceType_Currency) {
        LobbyMainCommon::SetActive(_currency_icon, true);
        LobbyMainCommon::SetActive(_card_icon, false);
        if (_currency_count) _currency_count->SetText("x" + std::to_string(reward->Count));
        // The same ids as in the reveal cell, 2 for the diamond and 1 for the gold, but with icons
        // from a different atlas.
        if (row->ID == 2)
            set_sprite(_currency_icon_image, "RizeMainCardCommonAtlas", "rize_main_diamond_icon");
        else if (row->ID == 1)
            set_sprite(_currency_icon_image, "RizeMainCardCommonAtlas", "rize_main_gold_icon");
    } else if (is_card(row->Type)) {
        if (_card_count) _card_count->SetText("x" + std::to_string(reward->Count));
        LobbyMainCommon::SetActive(_card_icon, true);
        LobbyMainCommon::SetActive(_currency_icon, false);
        if (auto* tile = create_ui<RizeMianCommonUnit>(RizeMianCommonUnit::TemplatePath, _card_icon)) {
            tile->Refresh(row, 1, false, false);
            // The tile shares its parent with the Count text. As first sibling it comes before
            // that text, which keeps the number on top where siblings are drawn in order.
            tile->transform().SetSiblingIndex(0);
        }
    }
}

}  // namespace DIDadezazev
