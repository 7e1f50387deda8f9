/*
 * Holds the state of one gained card's count-up: a nested ticker that knows only numbers and time,
 * and the view around it that owns the ticker and keeps the records and widget pointers. The
 * ticker takes its level list at construction and is used up by repeated Tick calls; each Show
 * that has its data builds a new one. Widget pointers are plain and may be null, so the drawing
 * code checks them before use.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/config/records/TarvaneResourceConfig.h"
#include "framework/ui/BaseUI.h"
#include "lobby/rewards/CardPropertyRows.h"
#include "lobby/rewards/RewardTypes.h"
#include "platform/engine/canvas/Graphic.h"
#include "platform/engine/canvas/RectTransform.h"
#include "platform/engine/canvas/Text.h"
#include "schemas/Battle.msg.h"

namespace DIDadezazev {

class ConfigManager;
class RizeMianCommonUnit;

// The gained-card view: the card tile, its name, rarity and kind, the level and card-count bar and
// the property rows, with the count rising level by level from before the reward to after it. It
// advances the origin copy's entry of the card, so several rewards of one card run on from each
// other.
class RizeMainCommonRewardCardUI : public BaseUI {
public:
    // One bar of the animation: the level and the cards needed to leave it.
    class UpgradeTicker {
    public:
        struct LevelInfo {
            std::int32_t Level = 0;
            std::int32_t Stage = 0;
            std::int32_t StartStage = 0;
            std::int32_t IncreaseStage = 0;
        };
        // What one step reports for the redraw.
        struct Frame {
            std::int32_t Level = 0;
            // Cards in the current bar, counted from 0 again at each new level.
            std::int32_t Stage = 0;
            std::int32_t Need = 0;
            // Share of the bar filled by cards owned before the reward; 0 from the second bar on.
            float InitProgress = 0.0f;
            // Share gained on top of InitProgress, so the two add up to the bar's fill.
            float AddProgress = 0.0f;
            // Cards gained so far across the bars, not just in the current one.
            std::int32_t AddCount = 0;
            // When set, Need and both progress values are 0 and the redraw shows a full bar
            // instead.
            bool AtMax = false;
        };

        // The list holds one entry per level in rising order. start_stage belongs to the first
        // entry and end_stage to the last; per_level_duration is in seconds.
        UpgradeTicker(std::vector<LevelInfo> level_info_list, std::int32_t start_stage,
                      std::int32_t end_stage, float per_level_duration, bool reach_max_level,
                      std::int32_t max_level);
        // Advances by dt seconds; true with the frame when something is to be redrawn.
        bool Tick(float dt, Frame& frame);

        float CurrentLevelEscapeTime() const { return _current_level_escape_time; }

    private:
        std::vector<LevelInfo> _level_info_list;
        // Equals the list's size once the last bar is done, and stays there.
        std::int32_t _current_level_info_index = 0;
        float _per_level_duration = 0.0f;
        float _current_level_escape_time = 0.0f;
        std::int32_t _end_stage = 0;
        // Cleared after the first bar, since later bars start empty.
        std::int32_t _start_stage = 0;
        bool _reach_max_level = false;
        std::int32_t _max_level = 0;
        // Cards gained in finished bars; the current bar's share is added per Frame.
        std::int32_t _increase_count = 0;
    };

    using PropertyClass = CardPropertyClass;

    // One property row (template "RizeMain/RizeMain_CardInfoPropertyItemInReward").
    using PropertyCellUI = CardPropertyRowUI;

    static constexpr const char* PropertyItemPath = "RizeMain/RizeMain_CardInfoPropertyItemInReward";
    static constexpr float TotalDuration = 4.0f;

    using BaseUI::Show;
    // An overload beside the inherited Show. Expects on_create to have run; a null config or
    // reward ends it early, a null origin record is replaced with an empty one, and the callback
    // may be empty.
    void Show(const std::shared_ptr<const TarvaneResourceConfig>& config,
              const std::shared_ptr<Common::RewardData>& reward, const PlayerDataPtr& origin_player_data,
              RefreshOriginDataCallback refresh_origin_data);

    // Read-outs for the owner and the tests.
    platform::engine::Text* ProgressText() const { return _progress_text; }
    platform::engine::Text* LevelText() const { return _level_text; }
    platform::engine::Text* PlusText() const { return _plus_text; }
    platform::engine::Text* NameText() const { return _name_text; }
    platform::engine::Text* RareText() const { return _rare_text; }
    platform::engine::Text* TypeText() const { return _type_text; }
    platform::engine::Transform* NewFlag() const { return _new_flag_transform; }
    platform::engine::RectTransform* ProgressFill() const { return _progress_recttransform; }
    float TotalProgressWidth() const { return _total_progress_with; }
    const std::vector<PropertyCellUI*>& PropertyCellList() const { return _property_cell_list; }
    const UpgradeTicker* Ticker() const { return _ticker.get(); }
    RizeMianCommonUnit* Item() const { return _item; }

protected:
    void on_create() override;
    void on_destroy() override;
    void Update(float dt) override;

private:
    void compute_level_ups();
    void redraw(const UpgradeTicker::Frame& frame);
    void refresh(std::int32_t level);
    void refresh_property(std::int32_t start_level, std::int32_t start_stage, std::int32_t stage,
                          std::int32_t level);
    void show_property_rows(const std::vector<PropertyClass>& rows);
    void refresh_rarity_and_type();
    bool try_find_need(std::int32_t level, std::int32_t& need) const;
    void set_fill_width(platform::engine::RectTransform* rect, float width);

    RizeMianCommonUnit* _item = nullptr;
    platform::engine::Transform* _property_group = nullptr;
    std::shared_ptr<const TarvaneResourceConfig> _resource_config;
    // The card's entry in the origin record; it holds the final state as soon as Show has done its
    // work, ahead of the animation.
    std::shared_ptr<Common::ResourceData> _origin_resource_data;
    platform::engine::Text* _name_text = nullptr;
    std::vector<PropertyCellUI*> _property_cell_list;
    platform::engine::Text* _progress_text = nullptr;
    platform::engine::Transform* _progress_fill = nullptr;
    platform::engine::RectTransform* _progress_fill_motion_recttransform = nullptr;
    platform::engine::RectTransform* _progress_recttransform = nullptr;
    platform::engine::Text* _rare_text = nullptr;
    platform::engine::Text* _type_text = nullptr;
    DIDadezazev::ConfigManager* _config_manager = nullptr;
    float _total_progress_with = 0.0f;
    std::shared_ptr<Common::RewardData> _reward_data;
    PlayerDataPtr _origin_player_data;
    std::shared_ptr<Battle::BattleUnitProperty> _current_property;
    std::shared_ptr<Battle::BattleUnitProperty> _next_property;
    std::int32_t _resource_type = 0;
    std::unique_ptr<UpgradeTicker> _ticker;
    platform::engine::Transform* _new_flag_transform = nullptr;
    std::int32_t _total_card_count = 0;
    std::int32_t _origin_card_level = 0;
    platform::engine::Text* _plus_text = nullptr;
    platform::engine::Text* _level_text = nullptr;
    platform::engine::Transform* _plus_text_transform = nullptr;
    float _init_pos_x = 0.0f;
    // Properties at MaxLevel, worked out once per Show.
    std::shared_ptr<Battle::BattleUnitProperty> _max_property;
    RefreshOriginDataCallback _refresh_origin_data;
    // Card count before the reward, kept because the entry's own count is overwritten.
    std::int32_t _origin_stage = 0;
    // Starts at -1, which no card count equals, so the first frame plays the sound.
    std::int32_t _current_stage = -1;
};

}  // namespace DIDadezazev
