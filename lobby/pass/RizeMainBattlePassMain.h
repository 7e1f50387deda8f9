/*
 * Keeps the state of a battle pass window between calls: config rows, the player's pass data, and
 * raw pointers to the scene nodes that display them. WindowUI drives it through the four
 * overridden hooks, while the public handlers take clicks, the unlock steps and player data
 * changes. Row widgets sit in a map keyed by a 32-bit id, and const accessors expose them with the
 * progress, marker and countdown nodes. Node pointers start null and the flags start false, so an
 * accessor read too early yields null or a default.
 */
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "framework/config/records/TarvaneBattlePassConfig.h"
#include "framework/sharedata/ActionList.h"
#include "framework/ui/WindowUI.h"
#include "lobby/pass/BattlePassExtension.h"
#include "platform/engine/anim/Tween.h"
#include "platform/engine/scene/Vector2.h"
#include "schemas/Common.msg.h"

namespace platform::engine {
// Names are enough here because the window holds no engine component by value; code that calls
// through these pointers needs the full headers. Tween and Vector2 are stored by value, so theirs
// are included above.
class Animator;
class Button;
class Image;
class ParticleSystem;
class RectTransform;
class Text;
}  // namespace platform::engine

namespace DIDadezazev {

class CommonShareData;
class ConfigManager;
class RizeMainBattlePassItemUI;
class UIManager;

// The seasonal battle pass: the season's rows (free and VIP reward each), the repeatable bonus row
// at the bottom, pass-point progress, floating claim buttons, the early-unlock marker, the season
// countdown and the VIP status.
class RizeMainBattlePassMain : public WindowUI {
public:
    static constexpr const char* WindowPath = "RizeMain/RizeMain_BattlePass";
    static constexpr const char* ClaimRewardText = "Claim Reward";

    // A default entry has null pointers and ConfigID 0. Indexing the map with an absent id would
    // insert such an entry, so look ids up with find.
    struct PassItem {
        RizeMainBattlePassItemUI* Item = nullptr;
        platform::engine::RectTransform* Rect = nullptr;
        std::int32_t ConfigID = 0;
    };
    // Rotation 0 and opacity 1 are the defaults, so an entry that sets just position and size is
    // unrotated and fully opaque.
    struct MaskItem {
        platform::engine::Vector2 Position;
        platform::engine::Vector2 Size;
        float Rotate = 0.0f;
        float Opacity = 1.0f;
    };

    // Opens the window on its template path (the battle tab and the idle tab open it so).
    static RizeMainBattlePassMain* Open(DIDadezazev::UIManager* ui_manager);

    void Refresh();
    void claim_reward(std::int32_t reward_vip_level, bool is_full_level);
    void on_claim_clicked();
    void on_vip_claim_clicked();
    void on_bonus_click();
    void on_current_index_click();
    void unlock_callback();
    void on_unlock_animation_finished(WindowUI& window);
    // Takes the same shared_ptr payload type that _player_data_listener carries, so the two
    // signatures need to change together.
    void on_player_data_modify(const std::shared_ptr<Common::PlayerData>& player_data);
    // The clock hand and the season countdown (the engine's fixed-rate step).
    void FixedUpdate();

    bool InAnimation() const { return _in_animation; }
    bool Usable() const { return _usable; }
    // Returns -1 until an id is assigned, which keeps "none yet" distinct from the ConfigID
    // default of 0.
    std::int32_t UnlockId() const { return _unlock_id; }
    std::int32_t PayAdvanceId() const { return _pay_advance_id; }
    platform::engine::Text* ProgressText() const { return _progress_text; }
    platform::engine::RectTransform* ProgressFill() const { return _progress_fill; }
    float ProgressTotalWidth() const { return _progress_total_width; }
    // Returns the live map, not a copy: iteration runs in ascending id order, and the reference
    // must not outlive the window.
    const std::map<std::int32_t, PassItem>& Items() const { return _battle_pass_map; }
    platform::engine::RectTransform* Content() const { return _content; }
    platform::engine::GameObject* CountDown() const { return _count_down; }
    platform::engine::GameObject* EndText() const { return _end_text; }
    platform::engine::GameObject* VipArea() const { return _activation; }
    // The marker is a RectTransform despite the field's name; the numeric position is kept
    // separately in _unlock_index.
    platform::engine::RectTransform* Marker() const { return _current_index; }
    platform::engine::Text* PriceText() const { return _price_text; }
    float TopHeight() const { return _top_height; }

protected:
    void on_create() override;
    void on_open() override;
    void on_destroy() override;
    void on_tick(float dt) override;

private:
    void find_season_nodes();
    void find_track_nodes();
    void load_season();
    void create_items();
    void lay_out_track();
    void fill_mask();
    void register_controls();
    void init_mask_positions();
    void generate_mask_item(const MaskItem& item);
    // Both position queries are const: they return a coordinate for an id and cannot reassign the
    // window's own fields.
    float row_y(std::int32_t id) const;
    float scroll_target_y(std::int32_t id) const;
    void refresh_progress(bool pending);
    void toast(const std::string& text);

    std::map<std::int32_t, PassItem> _battle_pass_map;
    std::int32_t _unlock_id = -1;
    std::vector<BattlePassConfigPtr> _battle_pass_config_list;
    float _top_height = 0.0f;
    // Empty until assigned, so test it before reading; once set, the shared_ptr keeps the data
    // alive for as long as the window holds it.
    std::shared_ptr<Common::BattlePassData> _battle_pass_data;
    bool _is_vip = false;
    BattlePassConfigPtr _next_reward_config;
    BattlePassConfigPtr _next_vip_reward_config;
    std::shared_ptr<CommonShareData> _common_data;
    BattlePassConfigPtr _bonus_battle_pass_config;
    bool _init = false;
    bool _bonus_unlock = false;
    // Starts at 0, unlike _unlock_id, which starts at -1, so one "unset" test does not fit both.
    std::int32_t _pay_advance_id = 0;
    float _progress_total_width = 0.0f;
    std::int32_t _unlock_index = 0;
    // 64 bits wide because a signed 32-bit count ends at 2147483647, too small for present-day
    // epoch milliseconds.
    std::int64_t _end_data_time = 0;
    bool _in_animation = false;

    // A season of fewer than two rows shows its header only and offers nothing.
    bool _usable = false;
    ConfigManager* _config_manager = nullptr;
    Action<std::shared_ptr<Common::PlayerData>> _player_data_listener;
    std::vector<MaskItem> _mask_items;
    // Held by value, so the tween handle lives exactly as long as the window object.
    platform::engine::Tween _scroll_tween;

    platform::engine::Text* _season_id_text = nullptr;
    platform::engine::Text* _title_text = nullptr;
    platform::engine::GameObject* _count_down = nullptr;
    platform::engine::Text* _count_down_text = nullptr;
    platform::engine::GameObject* _end_text = nullptr;
    platform::engine::RectTransform* _clock_minute = nullptr;
    platform::engine::GameObject* _activation = nullptr;
    platform::engine::Image* _vip_icon = nullptr;
    platform::engine::Text* _vip_text = nullptr;
    platform::engine::RectTransform* _scroll_view = nullptr;
    platform::engine::RectTransform* _content = nullptr;
    platform::engine::RectTransform* _top_item = nullptr;
    platform::engine::RectTransform* _item_box = nullptr;
    platform::engine::RectTransform* _final_reward = nullptr;
    platform::engine::Button* _bonus_button = nullptr;
    platform::engine::RectTransform* _mask = nullptr;
    platform::engine::RectTransform* _current_index = nullptr;
    platform::engine::Animator* _current_index_animator = nullptr;
    platform::engine::Button* _current_index_button = nullptr;
    platform::engine::GameObject* _price_group = nullptr;
    platform::engine::Text* _price_text = nullptr;
    platform::engine::GameObject* _bonus_object = nullptr;
    platform::engine::GameObject* _idle_effect = nullptr;
    platform::engine::GameObject* _claim = nullptr;
    platform::engine::GameObject* _vip_claim = nullptr;
    platform::engine::RectTransform* _progress = nullptr;
    platform::engine::RectTransform* _progress_fill = nullptr;
    platform::engine::Text* _progress_text = nullptr;
    platform::engine::GameObject* _level_icon = nullptr;
    platform::engine::Text* _level_text = nullptr;
    platform::engine::GameObject* _bonus_icon = nullptr;
    platform::engine::Animator* _animator = nullptr;
};

}  // namespace DIDadezazev
