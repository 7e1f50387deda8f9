#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "framework/config/records/TarvaneBattleMapConfig.h"
#include "framework/config/records/TarvaneBattleMapRewardConfig.h"
#include "framework/sharedata/ActionList.h"
#include "framework/ui/WindowUI.h"
#include "lobby/rewards/RewardTypes.h"
#include "platform/engine/anim/Tween.h"
#include "platform/engine/canvas/RectTransform.h"
#include "platform/engine/canvas/Text.h"

namespace DIDadezazev {

class CommonShareData;
class ConfigManager;
class ShareDataManager;
class RizeMainMapRewardUI;
class RizeMainMapRewardItemUI;

// The medal road: every map at its entry medal count and the medal rewards between them on one
// vertical road, bars up to the current and the highest medal count, the current count on a badge,
// and the road scrolled to the next reward to claim.
class RizeMainMapMainUI : public WindowUI {
public:
    static constexpr const char* WindowPath = "RizeMain/RizeMain_MapPanel";

    enum class MapItemType { Map = 0, Reward = 1 };
    struct MedalClass {
        std::int32_t MedalCount = 0;
        platform::engine::RectTransform* OffsetRectTransform = nullptr;
        MapItemType Type = MapItemType::Map;
        std::int32_t ID = 0;
        RizeMainMapRewardItemUI* Item = nullptr;
        platform::engine::RectTransform* ParentRectTransform = nullptr;
        platform::engine::RectTransform* RectTransform = nullptr;
    };

    const std::vector<MedalClass>& MedalList() const { return _medal_list; }
    // The bar height for a medal count: 0 below the lowest entry and with no entries at all.
    float HeightOf(std::int32_t count) const;
    // The same rule on (threshold, position) pairs from the highest entry to the lowest.
    static float RoadHeight(const std::vector<std::pair<std::int32_t, float>>& entries, std::int32_t count);
    // The vertical position of an entry in the road container.
    static float PositionOf(const MedalClass& entry);
    platform::engine::RectTransform* ScrollContent() const { return _scroll_content; }
    platform::engine::RectTransform* Fill() const { return _fill; }
    platform::engine::RectTransform* MaxFill() const { return _max_fill; }
    platform::engine::RectTransform* Progress() const { return _progress; }
    platform::engine::Text* BadgeText() const { return _badge_text; }
    float FocusTarget() const { return _focus_target; }

protected:
    void on_create() override;
    void on_open() override;
    void on_destroy() override;

private:
    void build_road();
    void create_reward_entry(const TarvaneBattleMapRewardConfig& config);
    void create_map_entry(const std::shared_ptr<const TarvaneBattleMapConfig>& config);
    void layout();
    void setup_bars();
    void refresh();
    void on_player_data_changed(const PlayerDataPtr& player_data);
    static void set_height(platform::engine::RectTransform* rect, float height);

    DIDadezazev::ConfigManager* _config_manager = nullptr;
    std::shared_ptr<CommonShareData> _common_data;
    PlayerDataPtr _player_data;
    std::int32_t _current_pass_count = 0;
    std::vector<std::shared_ptr<const TarvaneBattleMapConfig>> _map_config_list;
    std::vector<std::shared_ptr<const TarvaneBattleMapRewardConfig>> _reward_config_list;
    std::vector<MedalClass> _medal_list;
    RizeMainMapRewardUI* _reward_container = nullptr;
    float _first_posy = 0.0f;
    float _last_posy = 0.0f;
    bool _init = false;
    bool _built = false;
    float _focus_target = 0.0f;
    platform::engine::RectTransform* _content = nullptr;
    platform::engine::RectTransform* _viewport = nullptr;
    platform::engine::RectTransform* _scroll_content = nullptr;
    platform::engine::RectTransform* _map_container = nullptr;
    platform::engine::RectTransform* _progress = nullptr;
    platform::engine::RectTransform* _fill = nullptr;
    platform::engine::RectTransform* _max_fill = nullptr;
    platform::engine::RectTransform* _badge = nullptr;
    platform::engine::Text* _badge_text = nullptr;
    Action<PlayerDataPtr> _player_data_listener;
    platform::engine::Tween _scroll_tween;
};

}  // namespace DIDadezazev
