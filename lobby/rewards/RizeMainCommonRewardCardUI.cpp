/*
 * Works out how many levels a gained card climbs and plays that climb on a progress bar. Show
 * takes a snapshot of the card's level and count, draws the state before the reward, and
 * compute_level_ups then splits the cards into one bar per level, writes the result into the
 * origin copy and starts the ticker. From then on Update drives the view: Tick turns elapsed time
 * into a Frame and redraw puts it on the texts, fills and property rows. The copy is already final
 * while the animation runs, so drawing relies on the snapshot fields.
 */
#include "lobby/rewards/RizeMainCommonRewardCardUI.h"

#include <algorithm>
#include <cmath>

#include "framework/config/ConfigManager.h"
#include "framework/core/Logger.h"
#include "framework/root/Framework.h"
#include "lobby/cards/RizeMianCommonUnit.h"
#include "platform/engine/canvas/LayoutGroup.h"
#include "platform/text/Format.h"
#include "progression/CommonExtension.h"

namespace DIDadezazev {

using platform::engine::RectTransform;
using platform::engine::Text;
using platform::text::Format;

// ---- progress ticker ----

RizeMainCommonRewardCardUI::UpgradeTicker::UpgradeTicker(std::vector<LevelInfo> level_info_list,
                                                         std::int32_t start_stage, std::int32_t end_stage,
                                                         float per_level_duration, bool reach_max_level,
                                                         std::int32_t max_level)
    : _level_info_list(std::move(level_info_list)),
      _per_level_duration(per_level_duration),
      _end_stage(end_stage),
      _start_stage(start_stage),
      _reach_max_level(reach_max_level),
      _max_level(max_level) {
    // A bar that begins partly filled begins partway through its time as well: 3 of 10 cards at 2
    // s a level start the clock at 0.6 s. A first bar with no need keeps the clock at 0, which
    // avoids a division by zero.
    if (!_level_info_list.empty() && _level_info_list.front().Stage > 0)
        _current_level_escape_time = _per_level_duration * static_cast<float>(_start_stage) /
                                     static_cast<float>(_level_info_list.front().Stage);
}

// Finishes at most one bar per call, since the clock restarts at 0 and any overshoot is dropped.
// Example: 3 cards plus 12 with needs 10 and 20 make two bars of 2 s each; the first runs from 3
// to 10, the second stops at 5 after 0.5 s, and AddCount ends at 7 + 5 = 12.
bool RizeMainCommonRewardCardUI::UpgradeTicker::Tick(float dt, Frame& frame) {
    const auto count = static_cast<std::int32_t>(_level_info_list.size());
    if (_current_level_info_index >= count) {
        // Past the last bar an ordinary run goes silent, while a run that reached the top level
        // keeps reporting the same full frame on each tick.
        if (!_reach_max_level) return false;
        frame = Frame{_max_level, 0, 0, 0.0f, 0.0f, 0, true};
        return true;
    }
    const LevelInfo& level = _level_info_list[static_cast<std::size_t>(_current_level_info_index)];
    // A zero need would divide by zero: such a bar counts as already full.
    const float need = level.Stage > 0 ? static_cast<float>(level.Stage) : 1.0f;
    const float init_progress = static_cast<float>(_start_stage) / need;
    const bool is_last = _current_level_info_index == count - 1;
    _current_level_escape_time += dt;
    const float duration =
        is_last ? _per_level_duration * static_cast<float>(_end_stage) / need : _per_level_duration;
    if (_current_level_escape_time < duration) {
        const float passed = _current_level_escape_time / _per_level_duration;
        // Rounding down means a card counts only once the bar has fully passed it: 1.1 s of 2 s
        // with a need of 10 gives 5.
        const auto stage = static_cast<std::int32_t>(std::floor(passed * static_cast<float>(level.Stage)));
        frame = Frame{level.Level,
                      stage,
                      level.Stage,
                      init_progress,
                      passed - init_progress,
                      _increase_count + stage - _start_stage,
                      false};
        return true;
    }
    _current_level_escape_time = 0.0f;
    ++_current_level_info_index;
    if (_current_level_info_index < count) {
        // Must run before _start_stage is cleared below: a first bar of 10 that began at 3 adds 7
        // cards, not 10.
        _increase_count += level.Stage - _start_stage;
        const LevelInfo& next = _level_info_list[static_cast<std::size_t>(_current_level_info_index)];
        frame = Frame{next.Level, 0, next.Stage, 0.0f, 0.0f, _increase_count, false};
    } else {
        frame = Frame{level.Level,
                      _end_stage,
                      level.Stage,
                      init_progress,
                      static_cast<float>(_end_stage - _start_stage) / need,
                      _increase_count + _end_stage - _start_stage,
                      false};
    }
    // Only the first bar can begin partly filled; each later level starts from no cards.
    _start_stage = 0;
    return true;
}

// ---- property row ----

// ---- card view ----

void RizeMainCommonRewardCardUI::on_create() {
    _config_manager = Framework() ? Framework()->ConfigManager() : nullptr;
    _item = create_ui<RizeMianCommonUnit>("Content/InfoGroup/IconGroup/Cell/CommonUnit");
    if (_item != nullptr)
        _item->SetScale(dynamic_cast<RectTransform*>(transform().Find("Content/InfoGroup/IconGroup/Cell")));
    _property_group = transform().Find("Content/InfoGroup/PropertyGroup/Viewport/Content");
    _name_text = find_component<Text>("Content/InfoGroup/UserInfo/Name");
    _progress_text = find_component<Text>("Content/InfoGroup/Progress/Text");
    _progress_fill = transform().Find("Content/InfoGroup/Progress/Fill");
    _progress_recttransform = dynamic_cast<RectTransform*>(_progress_fill);
    _progress_fill_motion_recttransform =
        dynamic_cast<RectTransform*>(transform().Find("Content/InfoGroup/Progress/FillMotion"));
    _rare_text = find_component<Text>("Content/InfoGroup/UserInfo/Rarity/Value");
    _type_text = find_component<Text>("Content/InfoGroup/UserInfo/Type/Value");
    _new_flag_transform = transform().Find("Content/InfoGroup/IconGroup/RemindGroup/Value");
    _plus_text = find_component<Text>("Content/InfoGroup/Progress/PlusText");
    _plus_text_transform = _plus_text ? &_plus_text->transform() : nullptr;
    _level_text = find_component<Text>("Content/InfoGroup/Progress/LevelText");
    auto* progress = dynamic_cast<RectTransform*>(transform().Find("Content/InfoGroup/Progress"));
    // The fill's offset is taken as the margin on both sides, so a 200 wide bar with an offset of
    // 5 leaves 190 for a full fill. The offset must be read first.
    if (_progress_recttransform) _init_pos_x = _progress_recttransform->AnchoredPosition().x;
    if (progress) _total_progress_with = progress->Size().x - 2.0f * _init_pos_x;
}

void RizeMainCommonRewardCardUI::on_destroy() {
    _item = nullptr;
    _property_cell_list.clear();
}

void RizeMainCommonRewardCardUI::Update(float dt) {
    UpgradeTicker::Frame frame;
    if (_ticker && _ticker->Tick(dt, frame)) redraw(frame);
}

void RizeMainCommonRewardCardUI::Show(const std::shared_ptr<const TarvaneResourceConfig>& config,
                                      const std::shared_ptr<Common::RewardData>& reward,
                                      const PlayerDataPtr& origin_player_data,
                                      RefreshOriginDataCallback refresh_origin_data) {
    BaseUI::Show();
    _resource_config = config;
    _reward_data = reward;
    _origin_player_data = origin_player_data;
    _refresh_origin_data = std::move(refresh_origin_data);
    if (!_resource_config || !_reward_data || _config_manager == nullptr) return;
    if (!_origin_player_data) {
        Logger::Error("RizeMainCommonRewardCardUI.Show: no origin player data, an empty one is used");
        _origin_player_data = std::make_shared<Common::PlayerData>();
    }
    const TarvaneResourceConfig& row = *_resource_config;
    _origin_resource_data =
        Progression::CommonExtension::EnsureGetValue(_origin_player_data->ResourceDict, row.ID);
    _max_property = CardPropertyRows::PropertyAt(row, row.MaxLevel, 0, _config_manager->Tables());
    // These values are copied out now because compute_level_ups overwrites the entry's Level,
    // Count and Unlock, while the ticker and redraw still need the state before the reward.
    _total_card_count = _origin_resource_data->Count + _reward_data->Count;
    _origin_stage = _origin_resource_data->Count;
    // A locked card ignores its stored level and starts at the base level.
    _origin_card_level = _origin_resource_data->Unlock ? _origin_resource_data->Level : row.BaseLevel;
    if (_new_flag_transform) _new_flag_transform->gameObject().SetActive(!_origin_resource_data->Unlock);
    if (_item != nullptr) _item->Refresh(_resource_config, true, _reward_data->Count);
    // The order matters: refresh reads the old Count from the entry, and compute_level_ups
    // replaces it.
    refresh(_origin_card_level);
    compute_level_ups();
}

bool RizeMainCommonRewardCardUI::try_find_need(std::int32_t level, std::int32_t& need) const {
    return CardPropertyRows::TryFindNeed(*_resource_config, level, _config_manager->Tables(), need);
}

// Spends the cards level by level until too few are left or no need is found for the level. With
// level 2, 15 cards and needs of 10 and 20 it lists levels 2 and 3, ends at level 3 and keeps 5
// cards as the end stage.
void RizeMainCommonRewardCardUI::compute_level_ups() {
    const TarvaneResourceConfig& row = *_resource_config;
    _resource_type = row.Type;
    std::vector<UpgradeTicker::LevelInfo> level_info_list;
    std::int32_t level = _origin_card_level;
    std::int32_t cards = _total_card_count;
    std::int32_t end_stage = 0;
    bool reach_max_level = false;
    std::int32_t need = 0;
    while (true) {
        if (!try_find_need(level, need)) {
            end_stage = 0;
            // A level without a need counts as the top only at MaxLevel or above; otherwise the
            // level and the leftover cards are stored as they stand.
            reach_max_level = _origin_card_level >= row.MaxLevel || level >= row.MaxLevel;
            break;
        }
        level_info_list.push_back({level, need, 0, 0});
        if (cards < need) {
            end_stage = cards;
            break;
        }
        ++level;
        cards -= need;
    }
    // At the top level the surplus cards are dropped from the copy, so a later reward of this card
    // begins at MaxLevel with 0.
    _origin_resource_data->Level = reach_max_level ? row.MaxLevel : level;
    _origin_resource_data->Count = reach_max_level ? 0 : cards;
    // The card is owned from this reward on, so the next reward of it starts at the level reached
    // rather than at the base level again.
    _origin_resource_data->Unlock = true;
    // Called only once the entry is up to date. If Show was given no record, this hands the owner
    // the one created there.
    if (_refresh_origin_data) _refresh_origin_data(_origin_player_data);
    // The 4 s are split evenly over the bars, two bars getting 2 s each. A card that starts at the
    // top may have no bars, and the check avoids dividing by zero.
    const float per_level_duration =
        level_info_list.empty() ? 0.0f : TotalDuration / static_cast<float>(level_info_list.size());
    _ticker = std::make_unique<UpgradeTicker>(std::move(level_info_list), _origin_stage, end_stage,
                                              per_level_duration, reach_max_level, row.MaxLevel);
}

void RizeMainCommonRewardCardUI::set_fill_width(RectTransform* rect, float width) {
    if (rect == nullptr) return;
    rect->SetSizeDelta({width, rect->SizeDelta().y});
}

void RizeMainCommonRewardCardUI::redraw(const UpgradeTicker::Frame& frame) {
    if (frame.Stage != _current_stage) {
        _current_stage = frame.Stage;
        play_sound("OpenTreasure_Increase");
    }
    if (_progress_text)
        _progress_text->SetText(frame.AtMax ? std::string("MaxLevel")
                                            : Format("{0}/{1}", frame.Stage, frame.Need));
    // The solid fill shows the cards owned before, the moving fill the gained ones after it. With
    // a width of 190, an offset of 5, 3 of 10 owned and the bar half full, the solid one is 57
    // wide and the moving one 38, placed at 5 + 57 = 62.
    const float fill_width = _total_progress_with * (frame.AtMax ? 1.0f : frame.InitProgress);
    set_fill_width(_progress_recttransform, fill_width);
    if (_progress_fill_motion_recttransform) {
        set_fill_width(_progress_fill_motion_recttransform,
                       frame.AtMax ? 0.0f : _total_progress_with * frame.AddProgress);
        const auto position = _progress_fill_motion_recttransform->AnchoredPosition();
        _progress_fill_motion_recttransform->SetAnchoredPosition({_init_pos_x + fill_width, position.y});
    }
    if (_plus_text) _plus_text->SetText(Format("+{0}", frame.AddCount));
    if (_plus_text_transform) _plus_text_transform->gameObject().SetActive(frame.AddCount > 0);
    if (_level_text) _level_text->SetText(Format("Lv.{0}", frame.Level));
    // The first two arguments stay fixed for the whole run, so the rows compare against the state
    // before the reward, not against the previous frame.
    refresh_property(_origin_card_level, _origin_stage, frame.Stage, frame.Level);
}

// Draws the card as it stood before the reward, with no gain shown. Below MaxLevel, a need that is
// missing or 0 leaves the count text, the solid fill and the property rows untouched.
void RizeMainCommonRewardCardUI::refresh(std::int32_t level) {
    const TarvaneResourceConfig& row = *_resource_config;
    if (_level_text) _level_text->SetText(Format("Lv.{0}", level));
    if (_name_text) _name_text->SetText(row.Name);
    if (level < row.MaxLevel) {
        const std::int32_t stage = _origin_resource_data->Count;
        std::int32_t need = 0;
        if (try_find_need(level, need) && need > 0) {
            if (_progress_text) _progress_text->SetText(Format("{0}/{1}", stage, need));
            // The fill is capped at full while the text keeps the real numbers, so 12 cards with a
            // need of 10 read 12/10 on a full bar.
            const float fraction =
                std::clamp(static_cast<float>(stage) / static_cast<float>(need), 0.0f, 1.0f);
            set_fill_width(_progress_recttransform, fraction * _total_progress_with);
            refresh_property(level, _origin_stage, stage, level);
        }
    } else {
        if (_progress_text) _progress_text->SetText("MaxLevel");
        set_fill_width(_progress_recttransform, _total_progress_with);
        refresh_property(row.MaxLevel, 0, 0, row.MaxLevel);
    }
    set_fill_width(_progress_fill_motion_recttransform, 0.0f);
    if (_plus_text_transform) _plus_text_transform->gameObject().SetActive(false);
    refresh_rarity_and_type();
}

void RizeMainCommonRewardCardUI::refresh_rarity_and_type() {
    std::string rare_name;
    platform::engine::Color color;
    CardPropertyRows::GetDisplayParameter(_resource_config->CardRare, rare_name, color);
    if (_rare_text) {
        _rare_text->SetText(rare_name);
        _rare_text->SetColor(color);
    }
    if (_type_text) {
        _type_text->SetText(CardPropertyRows::TypeName(_resource_config->Type));
        _type_text->SetColor(color);
    }
}

void RizeMainCommonRewardCardUI::refresh_property(std::int32_t start_level, std::int32_t start_stage,
                                                  std::int32_t stage, std::int32_t level) {
    const TarvaneResourceConfig& row = *_resource_config;
    const IConfigSource& tables = _config_manager->Tables();
    // The top level's properties are computed once in Show and reused here, since this runs on
    // each redraw.
    _current_property = start_level == row.MaxLevel
                            ? _max_property
                            : CardPropertyRows::PropertyAt(row, start_level, start_stage, tables);
    _next_property =
        level < row.MaxLevel ? CardPropertyRows::PropertyAt(row, level, stage, tables) : _max_property;
    show_property_rows(CardPropertyRows::Build(row.Type, _current_property.get(), _next_property.get()));
}

void RizeMainCommonRewardCardUI::show_property_rows(const std::vector<PropertyClass>& rows) {
    const std::size_t count = std::max(rows.size(), _property_cell_list.size());
    // Cells are reused between calls: five rows followed by three leave two cells hidden, not
    // removed.
    for (std::size_t i = 0; i < count; ++i) {
        if (i >= rows.size()) {
            if (_property_cell_list[i]) _property_cell_list[i]->Hide();
            continue;
        }
        if (i >= _property_cell_list.size()) {
            // A cell that could not be made is still stored as null, so cell i keeps matching row
            // i.
            _property_cell_list.push_back(create_ui<PropertyCellUI>(PropertyItemPath, _property_group));
        }
        if (_property_cell_list[i]) _property_cell_list[i]->Show(rows[i]);
    }
}

}  // namespace DIDadezazev
