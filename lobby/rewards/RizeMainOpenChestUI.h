#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/ui/WindowUI.h"
#include "lobby/rewards/RewardTypes.h"
#include "platform/engine/canvas/Graphic.h"
#include "platform/engine/canvas/RectTransform.h"
#include "platform/engine/canvas/Text.h"

namespace platform::engine {
class Animator;
}

namespace DIDadezazev {

class ConfigManager;
class IConfigSource;
class CommonShareData;
class RizeMainCommonRewardCellUI;

// The chest-opening window: a chest that opens, one reward per tap in one large cell, then a
// summary grid of four per row. The opener has applied the reply already and passes the copy of
// the player's record taken before the request; the card views advance it reward by reward.
// Openers that act when the window goes away subscribe to its OnWindowClose.
class RizeMainOpenChestUI : public WindowUI {
public:
    static constexpr const char* WindowPath = "Common/Common_RewardBox";
    static constexpr const char* LevelPassWindowPath = "BattleMain/BattleMain_LevelPass";
    static constexpr const char* RowTemplatePath = "Common/Common_RewardBoxLine";
    static constexpr const char* UnitTemplatePath = "Common/CommonUnit";
    static constexpr int ColumnCount = 4;

    struct CompleteRow {
        platform::engine::Transform* RowTransform = nullptr;
        platform::engine::RectTransform* RowRecttransform = nullptr;
        std::vector<platform::engine::Transform*> CellList;
    };

    // Chest mode: the first tap opens the chest of `chest_level`, the later taps reveal; with
    // `close_instead_complete` the tap after the last reward closes instead of summarising.
    void Init(RewardDataList reward_list, const PlayerDataPtr& origin_player_data, std::int32_t reason,
              std::int32_t chest_level, bool close_instead_complete);
    // Reward-only mode: no chest; with a card among the rewards the reveal starts by itself, else
    // the summary shows at once. The chest level is not used.
    void InitOnlyReward(RewardDataList reward_list, const PlayerDataPtr& origin_player_data,
                        std::int32_t reason, std::int32_t chest_level);
    const RewardDataList& RewardList() const { return _reward_list; }

    // Read-outs for the owner and the tests.
    std::int32_t CurrentIndex() const { return _current_index; }
    bool AlreadyInComplete() const { return _already_in_complete; }
    RizeMainCommonRewardCellUI* RewardCell() const { return _reward_cell; }
    platform::engine::Text* DotText() const { return _dot_text; }
    const std::vector<CompleteRow>& RowList() const { return _row_list; }
    const PlayerDataPtr& OriginPlayerData() const { return _origin_player_data; }
    platform::engine::Button* MaskButton() const { return _button_mask; }
    // The tap on "MaskButton".
    void OnMaskClicked();

    // The sort: cards before currencies, rarer cards first, currencies by id from high to low.
    static void SortRewards(RewardDataList& reward_list, const IConfigSource& config);

protected:
    void on_create() override;
    void on_open() override;

private:
    void keep_rewards(RewardDataList reward_list, const PlayerDataPtr& origin_player_data);
    void report_item_change(std::int32_t reason);
    void set_chest_sprite(platform::engine::Image* image, const std::string& sprite_name);
    void reveal_next();
    void only_reward_complete();
    void complete();
    void place_reward(std::size_t index, std::size_t& row, int& column);
    void hide_unused(std::size_t row, int column);
    void rebuild_layouts();
    void play_state(const char* state);
    void set_active(const char* path, bool active);

    platform::engine::Transform* _reward_group = nullptr;
    platform::engine::Button* _button_mask = nullptr;
    RewardDataList _reward_list;
    std::int32_t _current_index = -1;
    platform::engine::Animator* _animator = nullptr;
    RizeMainCommonRewardCellUI* _reward_cell = nullptr;
    platform::engine::RectTransform* _reward_group_recttransform = nullptr;
    DIDadezazev::ConfigManager* _config_manager = nullptr;
    platform::engine::Text* _dot_text = nullptr;
    bool _already_in_complete = false;
    platform::engine::RectTransform* _content = nullptr;
    std::shared_ptr<CommonShareData> _common_data;
    platform::engine::RectTransform* _continue_button_recttransform = nullptr;
    PlayerDataPtr _origin_player_data;
    platform::engine::Image* _reward_box = nullptr;
    platform::engine::Image* _reward_box_open = nullptr;
    bool _only_reward = false;
    std::vector<CompleteRow> _row_list;
    platform::engine::Transform* _line_box = nullptr;
    bool _close_instead_complete = false;
};

}  // namespace DIDadezazev
