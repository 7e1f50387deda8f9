/*
 * Shows one card's details: level, upgrade progress, rarity, type and a list of property rows.
 * OpenCardInfo opens the window and calls Show, which keeps the card's config and the player's
 * entry for it; refresh then redraws everything from those fields. For the rows, BuildProperties
 * computes the unit's properties twice, without and with the upgrade stage, and add_property turns
 * each pair into a value and an increase. After a successful upgrade the server's entry replaces
 * the kept one and refresh runs again.
 */
#include "lobby/cards/RizeMainCardCardInfoUI.h"

#include <algorithm>

#include "battle/core/BattlePropertyConfigExtension.h"
#include "battle/property/BattlePropertyExtension.h"
#include "framework/config/ConfigManager.h"
#include "framework/config/records/TarvaneBattleUnitBattleMergeConfig.h"
#include "framework/config/records/TarvaneBattleUnitConfig.h"
#include "framework/config/records/TarvaneBattleUnitUpgradeCardConfig.h"
#include "framework/core/Logger.h"
#include "framework/ui/UIManager.h"
#include "lobby/cards/RizeMianCommonUnit.h"
#include "lobby/common/CommonCardExtension.h"
#include "lobby/common/LobbyMainCommon.h"
#include "lobby/common/LobbyServices.h"
#include "net/ProtocolManager.h"
#include "platform/engine/canvas/LayoutGroup.h"
#include "platform/text/Format.h"
#include "progression/CommonExtension.h"
#include "schemas/Lobby.msg.h"

namespace DIDadezazev {

namespace {

using Battle::BattlePropertyConfigExtension;
using Battle::BattlePropertyExtension;
using platform::engine::GameObject;
using platform::engine::Image;
using platform::engine::RectTransform;
using platform::engine::Text;
using platform::fix64::Fix64;
using platform::text::Format;

// A missing property counts as zero, so add_property can drop the row when both of its values are
// absent.
Fix64 value_of(const std::shared_ptr<Battle::BattleProperty>& property) {
    return property ? BattlePropertyExtension::GetValue(property) : Fix64::Zero;
}

Fix64 interval_of(const std::shared_ptr<Battle::BattleUnitCastProperty>& cast) {
    return cast && cast->Interval ? value_of(cast->Interval->Value) : Fix64::Zero;
}

// The property builder reads the upgrade row of the card level and the merge row of merge level
// one; without either it would hand back a record with no hit points.
bool has_level_rows(const TarvaneBattleUnitConfig& unit, std::int32_t card_level,
                    const IConfigSource& config) {
    const auto up_id = BattlePropertyConfigExtension::convert_config_id(unit.UpgradeCardID, card_level);
    const auto merge_id = BattlePropertyConfigExtension::convert_config_id(unit.BattleMergeID, 1);
    // Both rows are looked up before any property is built. If one is missing, the log names both
    // ids and the card gets no property rows at all.
    const bool found = config.Config<TarvaneBattleUnitUpgradeCardConfig>(up_id) &&
                       config.Config<TarvaneBattleUnitBattleMergeConfig>(merge_id);
    if (!found)
        Logger::Error(Format("RizeMainCardCardInfoUI: unit {0} lacks its upgrade row {1} or merge row {2}",
                             unit.ID, up_id, merge_id));
    return found;
}

// Builds the unit at stage 0 and at the used stage, both at merge level 1; the difference between
// the two records is the increase that a row shows.
void add_core_property(const TarvaneBattleUnitConfig& core_config, std::int32_t level, std::int32_t max_level,
                       std::int32_t stage, std::vector<RizeMainCardCardInfoUI::PropertyClass>& list,
                       const IConfigSource& config, bool ignore_hp) {
    // Levels above the maximum are read as the maximum, and at the maximum the stage is dropped.
    // With a maximum of 10, level 12 and stage 7 become level 10 and stage 0, so both records
    // match and no increase shows; level 4 and stage 7 stay as they are.
    const std::int32_t card_level = std::min(level, max_level);
    const std::int32_t used_stage = level < max_level ? stage : 0;
    if (!has_level_rows(core_config, card_level, config)) return;
    const auto current = BattlePropertyConfigExtension::CreateUnitProperty(
        core_config, card_level, 1, 0, config, Fix64::One, Fix64::One, false);
    const auto boosted = BattlePropertyConfigExtension::CreateUnitProperty(
        core_config, card_level, 1, used_stage, config, Fix64::One, Fix64::One, false);
    if (!current || !boosted) return;
    using UI = RizeMainCardCardInfoUI;
    if (!ignore_hp && current->Hp && boosted->Hp)
        UI::add_property("Hp", "hp", value_of(current->Hp->Max), value_of(boosted->Hp->Max), 0.0F, 0.0F,
                         false, false, false, list);
    // A unit whose first skill yields energy gets this one row after its hit points and then
    // stops, so it shows no attack rows. The intervals are passed along because the row is written
    // as an amount per interval.
    if (current->Skill1 && current->Skill1->AffectType == Battle::BattleAffectType_Energy) {
        const auto& boosted_skill = boosted->Skill1;
        UI::add_property("Energy Produce", "energy", value_of(current->Skill1->Power),
                         boosted_skill ? value_of(boosted_skill->Power) : Fix64::Zero,
                         interval_of(current->Skill1).ToFloat(), interval_of(boosted_skill).ToFloat(), false,
                         false, true, list);
        return;
    }
    // A unit with neither an energy skill nor an attack ends here, with the hit points as its one
    // possible row.
    if (!current->Attack) return;
    // If the boosted record has no attack, zero is passed as the next value, which add_property
    // takes as no change and not as a drop to zero.
    const auto& boosted_attack = boosted->Attack;
    UI::add_property("Attack Power", "attack_power", value_of(current->Attack->Power),
                     boosted_attack ? value_of(boosted_attack->Power) : Fix64::Zero, 0.0F, 0.0F, false, false,
                     false, list);
    UI::add_property("Defence", "defence", value_of(current->Defence), value_of(boosted->Defence), 0.0F, 0.0F,
                     false, false, false, list);
    // The is_time flag adds the unit of seconds to the value. A shorter boosted interval gives a
    // negative increase: from 1.5 to 1.2 it reads -0.3.
    UI::add_property("Attack Interval", "attack_interval", interval_of(current->Attack),
                     interval_of(boosted_attack), 0.0F, 0.0F, false, true, false, list);
    UI::add_property("Attack Range", "attack_range", value_of(current->Attack->Range),
                     boosted_attack ? value_of(boosted_attack->Range) : Fix64::Zero, 0.0F, 0.0F, false, false,
                     false, list);
}

}  // namespace

// ---- rows ----

std::vector<RizeMainCardCardInfoUI::PropertyClass> RizeMainCardCardInfoUI::BuildProperties(
    const TarvaneResourceConfig& resource_config, std::int32_t level, std::int32_t stage,
    const IConfigSource& config_manager) {
    std::vector<PropertyClass> list;
    const bool is_tower = resource_config.Type == Common::ResourceType_Tower;
    // Cards of other types have no battle unit to describe. They get an empty list, and
    // refresh_property then hides the rows left from the card before.
    if (!is_tower && resource_config.Type != Common::ResourceType_Producer) return list;
    const auto unit = config_manager.Config<TarvaneBattleUnitConfig>(resource_config.ReferenceID);
    if (!unit) {
        Logger::Error(Format("RizeMainCardCardInfoUI: not found unit {0} of card {1}",
                             resource_config.ReferenceID, resource_config.ID));
        return list;
    }
    // is_tower is passed as ignore_hp, so towers show no hit points while producers do.
    add_core_property(*unit, level, resource_config.MaxLevel, stage, list, config_manager, is_tower);
    return list;
}

void RizeMainCardCardInfoUI::add_property(const std::string& name, const std::string& sprite_name,
                                          Fix64 value, Fix64 next_level_value, float intervals,
                                          float next_intervals, bool percent, bool is_time, bool is_average,
                                          std::vector<PropertyClass>& property_desc_list) {
    // A row is dropped when both values are zero; one that rises from zero stays. The test is made
    // on the fixed-point values, before the conversion to float that picks the other overload.
    if (value == Fix64::Zero && next_level_value == Fix64::Zero) return;
    add_property(name, sprite_name, value.ToFloat(), next_level_value.ToFloat(), intervals, next_intervals,
                 percent, is_time, is_average, property_desc_list);
}

void RizeMainCardCardInfoUI::add_property(const std::string& name, const std::string& sprite_name,
                                          float value, float next_level_value, float intervals,
                                          float next_intervals, bool, bool is_time, bool is_average,
                                          std::vector<PropertyClass>& property_desc_list) {
    PropertyClass row;
    row.Name = name;
    row.Sprite = sprite_name;
    // An average is written as an amount per interval. A value of 20 that rises to 25 with an
    // interval of 5 gives "20/5s" and an increase of "5/5s".
    if (is_average) {
        row.Value = Format("{0}/{1}s", value, intervals);
        row.HasIncrease = next_level_value > value || intervals != next_intervals;
        if (row.HasIncrease) row.Increase = Format("{0}/{1}s", next_level_value - value, intervals);
    } else {
        // A next value of zero means that there is nothing to compare with. So 120 and 135 give an
        // increase of "15", while 120 and 0 give "0" with HasIncrease false.
        const bool changed = next_level_value != value && next_level_value != 0.0F;
        row.Value = Format("{0}{1}", value, is_time ? "s" : "");
        row.HasIncrease = changed;
        row.Increase = changed ? Format("{0:0.##}", next_level_value - value) : "0";
    }
    property_desc_list.push_back(std::move(row));
}

// ---- row widget ----

// ---- window ----

void RizeMainCardCardInfoUI::on_create() {
    const std::string info = "Content/InfoGroup/";
    auto* icon_cell = dynamic_cast<RectTransform*>(transform().Find(info + "IconGroup/Cell"));
    if (icon_cell != nullptr) {
        _item = create_ui<RizeMianCommonUnit>(RizeMianCommonUnit::TemplatePath, icon_cell);
        if (_item != nullptr) _item->SetScale(icon_cell);
    }
    _property_group = transform().Find(info + "PropertyGroup/Viewport/Content");
    _name_text = find_component<Text>(info + "UserInfo/Name");
    _desc = find_component<Text>(info + "Description/Text");
    _progress_text = find_component<Text>(info + "Progress/Text");
    _progress_fill = find_component<Image>(info + "Progress/Fill");
    // Has to be set before the progress box is measured below, because the width is worked out
    // from the position of the fill.
    _progress_recttransform = _progress_fill ? &_progress_fill->rectTransform() : nullptr;
    _rare_text = find_component<Text>(info + "UserInfo/Rarity/Value");
    _type_text = find_component<Text>(info + "UserInfo/Type/Value");
    _config_manager = LobbyMainCommon::Configs(*this);
    if (auto* box = transform().Find(info + "Progress")) {
        _progress_box = &box->gameObject();
        // The width of a full bar is the box width less the fill's left inset on both sides, which
        // takes the right inset to be equal. A box of 300 with the fill at 6 gives 288.
        // SetUpGradeProgress gets this width on each refresh.
        if (auto* box_rect = dynamic_cast<RectTransform*>(box); box_rect && _progress_recttransform)
            _total_progress_with = box_rect->Size().x - 2.0F * _progress_recttransform->AnchoredPosition().x;
    }
    register_button("Content/CloseButton", [this] { Close(); });
}

void RizeMainCardCardInfoUI::on_destroy() {
    // Drops the pointers to the child widgets. refresh tests _item before use, and an empty cell
    // list gives refresh_property nothing old to hide.
    _item = nullptr;
    _property_cell_list.clear();
}

void RizeMainCardCardInfoUI::Show(const std::shared_ptr<const TarvaneResourceConfig>& resource_config,
                                  DeployCallback deploy_callback, bool only_can_upgrade,
                                  bool already_in_prepare, bool only_show_base_card, bool use_red_card) {
    SendLobbyFTEEvent(Framework(), FTEStep::ViewCardInfo);
    WindowUI::Show();
    if (!resource_config) return;
    _resource_config = resource_config;
    _player_data = LobbyMainCommon::Player(*this);
    // An empty record takes the place of missing player data, so the lookup below needs no special
    // case and the card is treated as one without progress.
    if (!_player_data) _player_data = std::make_shared<Common::PlayerData>();
    // _resource_data is read a few lines on without a null test, so this lookup has to yield an
    // entry even for a card the player does not own.
    _resource_data =
        Progression::CommonExtension::EnsureGetValue(_player_data->ResourceDict, resource_config->ID);
    _deploy_callback = std::move(deploy_callback);
    _only_can_upgrade = only_can_upgrade;
    _already_in_prepare = already_in_prepare;
    _only_show_base_card = only_show_base_card;
    _use_red_card = use_red_card;
    _unlock = _resource_data->Unlock;
    if (!_unlock) LobbyMainCommon::SetActive(_progress_box, false);
    refresh();
}

// Redraws the whole window from the kept fields, both for Show and after an upgrade. Change the
// fields first and call this last; it returns early while no card has been set.
void RizeMainCardCardInfoUI::refresh() {
    if (!_resource_config || !_resource_data) return;
    // A locked card has no level of its own to show, so it appears at the config's base level.
    const std::int32_t level = _unlock ? _resource_data->Level : _resource_config->BaseLevel;
    if (_item != nullptr) _item->Refresh(_resource_config, level, true, _use_red_card);
    LobbyMainCommon::SetText(_name_text, _resource_config->Name);
    LobbyMainCommon::SetText(_desc, _resource_config->Desc);
    if (_config_manager != nullptr && _player_data)
        CommonCardExtension::SetUpGradeProgress(*_player_data, _resource_config->ID, *_config_manager,
                                                _progress_text, _progress_recttransform,
                                                _total_progress_with);
    refresh_type();
    refresh_rarity();
    LobbyMainCommon::SetActive(_progress_box, _unlock && !_only_show_base_card);
    // The count in the player's entry serves as the stage for the increases. A base card gets
    // stage 0, which makes both property records equal, so its rows show plain values.
    refresh_property(_resource_config->Type, level, _only_show_base_card ? 0 : _resource_data->Count);
}

void RizeMainCardCardInfoUI::refresh_type() {
    const std::int32_t type = _resource_config->Type;
    LobbyMainCommon::SetText(_type_text, type == Common::ResourceType_Producer ? "Hero"
                                         : type == Common::ResourceType_Tower  ? "Tower"
                                                                               : "");
}

// Sets the colour of the type text as well as the rarity text, so the two match. refresh_type sets
// just the words.
void RizeMainCardCardInfoUI::refresh_rarity() {
    std::string name;
    platform::engine::Color color;
    RizeMainCardExtension::GetDisplayParameter(_resource_config->CardRare, name, color);
    LobbyMainCommon::SetText(_rare_text, name);
    if (_rare_text != nullptr) _rare_text->SetColor(color);
    if (_type_text != nullptr) _type_text->SetColor(color);
}

void RizeMainCardCardInfoUI::refresh_property(std::int32_t resource_type, std::int32_t level,
                                              std::int32_t stage) {
    std::vector<PropertyClass> list;
    // Without configs, or for a type that is not the kept card's, the list stays empty and the
    // loop below hides all existing cells.
    if (_config_manager != nullptr && _resource_config && _resource_config->Type == resource_type)
        list = BuildProperties(*_resource_config, level, stage, _config_manager->Tables());
    // Cells are reused between cards, so the loop runs over the longer of the two lists. With four
    // rows and six cells, the first four are shown and the last two hidden; with six rows and four
    // cells, two cells are created.
    const std::size_t count = std::max(list.size(), _property_cell_list.size());
    for (std::size_t i = 0; i < count; ++i) {
        if (i >= list.size()) {
            if (_property_cell_list[i] != nullptr) _property_cell_list[i]->Hide();
            continue;
        }
        // At this point i equals the size of the cell list, so the new cell lands at index i. A
        // failed creation is stored as null to keep the indexes in step, which is why the cells
        // are tested before use.
        if (i >= _property_cell_list.size())
            _property_cell_list.push_back(create_ui<PropertyCellUI>(PropertyItemPath, _property_group));
        if (PropertyCellUI* cell = _property_cell_list[i]) cell->Show(list[i]);
    }
}

void RizeMainCardCardInfoUI::on_upgrade_clicked() {
    // A card at its maximum level sends no request, so the server is not asked for an upgrade that
    // has no next level.
    if (!_resource_config || !_resource_data || _resource_data->Level >= _resource_config->MaxLevel) return;
    ProtocolManager* protocol = _protocol_manager();
    if (protocol == nullptr) return;
    auto request = std::make_shared<Protocol::C2S_UpgradeResource>();
    request->ResourceId = _resource_config->ID;
    protocol->Send<Protocol::S2C_UpgradeResource>(
        request, weak_callback([this](const std::shared_ptr<Protocol::S2C_UpgradeResource>& reply) {
            // A window on its way out takes no reply.
            if (State() == WindowState::CloseAnimation || State() == WindowState::Closed) return;
            if (reply->Result != Common::Result_Success) {
                LobbyMainCommon::Toast(*this, LobbyMainCommon::ResultName(reply->Result));
                return;
            }
            if (!reply->ResourceData) return;
            _resource_data = reply->ResourceData;
            // The same entry goes into the player's dictionary, so that the window and the player
            // data agree. This comes before NotifyPlayerChanged, whose listeners would otherwise
            // read the old level.
            if (_player_data) _player_data->ResourceDict.Set(_resource_config->ID, _resource_data);
            _unlock = _resource_data->Unlock;
            refresh();
            LobbyMainCommon::NotifyPlayerChanged(*this);
        }));
}

void RizeMainCardCardInfoUI::on_deploy_clicked() {
    // The callback gets the card before Close begins, while the window still holds both values.
    // The window closes whether or not a callback was given.
    if (_deploy_callback) _deploy_callback(_resource_config, _resource_data);
    Close();
}

void RizeMainCardExtension::GetDisplayParameter(std::int32_t rare_type, std::string& rare_name,
                                                platform::engine::Color& color) {
    struct Row {
        const char* name;
        const char* color;
    };
    static constexpr Row rows[] = {
        {"Ordinarily", "#7dd3b0"}, {"Rare", "#9fcaff"}, {"Epic", "#cc82f3"}, {"Legend", "#edae71"}};
    // Types 0 to 2 pick the first three rows. Anything else, negative values included, picks the
    // last one, so the index stays inside the table.
    const Row& row = rows[rare_type >= 0 && rare_type <= 2 ? rare_type : 3];
    rare_name = row.name;
    color = platform::engine::Color::White();
    platform::engine::Color::TryParseHtmlString(row.color, color);
    // Forces full opacity, whatever alpha the parsed colour carries.
    color.a = 1.0F;
}

RizeMainCardCardInfoUI* OpenCardInfo(UIManager& ui_manager,
                                     const std::shared_ptr<const TarvaneResourceConfig>& config,
                                     RizeMainCardCardInfoUI::DeployCallback deploy_callback,
                                     bool only_can_upgrade, bool already_in_prepare, bool only_show_base_card,
                                     bool use_red_card) {
    // Returns before a window is opened, so a missing config does not leave an empty one on
    // screen.
    if (!config) return nullptr;
    auto* window =
        ui_manager.OpenWindow<RizeMainCardCardInfoUI>(RizeMainCardCardInfoUI::WindowPath, UILayer::Common);
    // Show fills the widgets that on_create looks up, so it comes after the window has been
    // opened. If opening fails, the callback is dropped unused and the caller gets null.
    if (window != nullptr)
        window->Show(config, std::move(deploy_callback), only_can_upgrade, already_in_prepare,
                     only_show_base_card, use_red_card);
    return window;
}

}  // namespace DIDadezazev
