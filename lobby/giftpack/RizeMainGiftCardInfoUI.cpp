/*
 * Shows a card from a gift pack as it is now and as it would be after adding the pack's copies.
 * Creating the window finds its controls; showing it picks the card's owned record, or an empty
 * one, and then refreshes. The refresh walks the level costs upward to find the level and the
 * leftover copies reached, then builds property rows from both states. Row cells are kept and
 * reused between showings.
 */
#include "lobby/giftpack/RizeMainGiftCardInfoUI.h"

#include <algorithm>

#include "framework/config/ConfigManager.h"
#include "framework/root/Framework.h"
#include "framework/sharedata/CommonShareData.h"
#include "framework/sharedata/ShareDataManager.h"
#include "lobby/common/LobbyServices.h"
#include "platform/engine/canvas/LayoutGroup.h"
#include "platform/text/Format.h"

namespace DIDadezazev {

using platform::engine::Text;

// The base class sets up the shared part of the row before the extra level label is looked up.
void RizeMainGiftCardInfoUI::PropertyCellUI::on_create() {
    CardPropertyRowUI::on_create();
    _notice_text = find_component<Text>("Value/NoticeText");
}

void RizeMainGiftCardInfoUI::PropertyCellUI::Show(const PropertyClass& property) {
    if (_notice_text) _notice_text->SetText(platform::text::Format("(Lv.{0})", property.Level));
    CardPropertyRowUI::Show(property);
}

void RizeMainGiftCardInfoUI::on_create() {
    _config_manager = Framework() ? Framework()->ConfigManager() : nullptr;
    _item =
        create_ui<RizeMianCommonUnit>(RizeMianCommonUnit::TemplatePath, "Content/InfoGroup/IconGroup/Cell");
    // The cell is scaled against the same transform it was created under; a failed cast passes
    // null.
    if (_item != nullptr)
        _item->SetScale(dynamic_cast<platform::engine::RectTransform*>(
            transform().Find("Content/InfoGroup/IconGroup/Cell")));
    _property_group = transform().Find("Content/InfoGroup/PropertyGroup/Viewport/Content");
    _name_text = find_component<Text>("Content/InfoGroup/UserInfo/Name");
    _desc = find_component<Text>("Content/InfoGroup/Description/Text");
    _rare_text = find_component<Text>("Content/InfoGroup/UserInfo/Rarity/Value");
    _type_text = find_component<Text>("Content/InfoGroup/UserInfo/Type/Value");
    register_button("Content/CloseButton", weak_callback([this] { Close(); }));
}

void RizeMainGiftCardInfoUI::Show(const std::shared_ptr<const TarvaneResourceConfig>& config,
                                  std::int32_t card_count) {
    SendLobbyFTEEvent(Framework(), FTEStep::ViewCardInfo);
    WindowUI::Show();
    if (Framework() && Framework()->ShareDataManager())
        _player_data = Framework()->ShareDataManager()->Data<CommonShareData>()->PlayerData();
    _resource_config = config;
    _card_count = card_count;
    // The window is already open at this point, but with no config there is nothing to fill in.
    if (!_resource_config) return;
    // A card the player does not own reads as an empty entry; the shared record is left as it is.
    _resource_data = nullptr;
    // On a hit this points at the player's own shared record, so the window must only read through
    // it.
    if (_player_data) _player_data->ResourceDict.TryGetValue(config->ID, _resource_data);
    if (!_resource_data) {
        _resource_data = std::make_shared<Common::ResourceData>();
        _resource_data->Id = config->ID;
    }
    refresh();
}

void RizeMainGiftCardInfoUI::refresh() {
    const TarvaneResourceConfig& row = *_resource_config;
    const IConfigSource* tables = _config_manager ? &_config_manager->Tables() : nullptr;
    // A locked card starts from the table's base level, whatever level its record holds.
    _card_level = _resource_data->Unlock ? _resource_data->Level : row.BaseLevel;
    _card_stage = _resource_data->Count;
    std::int32_t level = _card_level;
    std::int32_t remaining = _card_stage + _card_count;
    std::int32_t need = 0;
    // Each pass pays for one level. With level 3, 2 copies held and 10 in the pack, remaining is
    // 12; if the needs are 4, 6 and 8, it drops to 8 and then 2, and the walk stops at level 5
    // with 2 left. It also stops when no need is found for a level.
    while (tables && CardPropertyRows::TryFindNeed(row, level, *tables, need) && remaining >= need) {
        remaining -= need;
        ++level;
        if (need <= 0) break;  // a zero need would never end the walk
    }
    // The walk itself does not test the maximum, so the level is capped here.
    _next_level = std::min(level, row.MaxLevel);
    // At the maximum level no progress is shown, so the leftover is reported as 0.
    _next_stage = level < row.MaxLevel ? remaining : 0;
    if (_item != nullptr) _item->Refresh(_resource_config, _card_level, true, false);
    if (_name_text) _name_text->SetText(row.Name);
    if (_desc) _desc->SetText(row.Desc);
    std::string rare_name;
    platform::engine::Color color;
    CardPropertyRows::GetDisplayParameter(row.CardRare, rare_name, color);
    if (_rare_text) {
        _rare_text->SetText(rare_name);
        _rare_text->SetColor(color);
    }
    if (_type_text) {
        _type_text->SetText(CardPropertyRows::TypeName(row.Type));
        _type_text->SetColor(color);
    }
    // Name, description, rarity and type need no tables; only the property rows do, so the labels
    // are filled even without them.
    if (tables == nullptr) return;
    const auto current = CardPropertyRows::PropertyAt(row, _card_level, _card_stage, *tables);
    const auto next = CardPropertyRows::PropertyAt(row, _next_level, _next_stage, *tables);
    std::vector<PropertyClass> rows;
    for (const CardPropertyClass& built : CardPropertyRows::Build(row.Type, current.get(), next.get())) {
        PropertyClass property;
        // Assigning through the base copies the shared row fields and leaves the added Level to be
        // set separately.
        static_cast<CardPropertyClass&>(property) = built;
        property.Level = _next_level;
        rows.push_back(property);
    }
    show_rows(rows);
}

void RizeMainGiftCardInfoUI::show_rows(const std::vector<PropertyClass>& rows) {
    // Running to the longer of the two lists covers both new rows and cells left from an earlier
    // card. With 3 rows and 5 cells, indexes 3 and 4 are hidden.
    const std::size_t count = std::max(rows.size(), _property_cell_list.size());
    for (std::size_t i = 0; i < count; ++i) {
        if (i >= rows.size()) {
            if (_property_cell_list[i]) _property_cell_list[i]->Hide();
            continue;
        }
        // Indexes rise by one, so a missing cell is always the next one and push_back puts it
        // exactly at i. A null result still takes its slot, which keeps cells and rows aligned.
        if (i >= _property_cell_list.size())
            _property_cell_list.push_back(create_ui<PropertyCellUI>(PropertyItemPath, _property_group));
        if (_property_cell_list[i]) _property_cell_list[i]->Show(rows[i]);
    }
}

}  // namespace DIDadezazev
