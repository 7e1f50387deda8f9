#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "battle_client/windows/TarvaneBattleMainUI.h"
#include "platform/engine/scene/Handle.h"

namespace platform::engine {
class Button;
class Text;
class Toggle;
class Transform;
}  // namespace platform::engine

namespace DIDadezazev {

class BattleManager;

// The battle window's developer strip: battle speed, logic frames on or off, collider drawing,
// robot AI for either camp, the unit information view, PVE invincibility and the PVE wave pause.
// Each control calls one debug operation of the bound battle driver; before Init only the
// controls change.
class TarvaneBattleDebugControllerUI : public IBattleDebugControllerUI {
public:
    static constexpr const char* TemplatePath = "Debug/BattleDebugController";
    static constexpr std::array<float, 9> BattleSpeedList = {0.1f, 0.25f, 0.5f,  1.0f, 2.0f,
                                                             4.0f, 8.0f,  16.0f, 32.0f};

    void Init(BattleManager* battle_manager) override;

    std::int32_t BattleSpeedIndex() const { return _battle_speed_index; }
    // "x" and the factor in its shortest single-precision text ("x0.1", "x32").
    static std::string SpeedLabel(float factor);

protected:
    void on_create() override;

private:
    void set_speed_index(std::int32_t index);
    void refresh_battle_speed_status();
    void refresh_playing_text(bool is_playing);
    void show_content(bool shown);
    BattleManager* driver() const;

    platform::engine::Transform* _content = nullptr;
    platform::engine::Text* _battle_speed_text = nullptr;
    platform::engine::Button* _min_speed_button = nullptr;
    platform::engine::Button* _max_speed_button = nullptr;
    platform::engine::Button* _sub_speed_button = nullptr;
    platform::engine::Button* _add_speed_button = nullptr;
    platform::engine::Toggle* _debug_collision_toggle = nullptr;
    platform::engine::Toggle* _playing_status_toggle = nullptr;
    platform::engine::Text* _playing_status_text = nullptr;
    platform::engine::Toggle* _ai_toggle = nullptr;
    platform::engine::Toggle* _player_ai_toggle = nullptr;
    platform::engine::Toggle* _view_unit_toggle = nullptr;
    platform::engine::Toggle* _invincibility_toggle = nullptr;
    platform::engine::Button* _hide_button = nullptr;
    platform::engine::Button* _show_button = nullptr;
    platform::engine::Handle<BattleManager> _battle_manager;
    std::int32_t _battle_speed_index = 3;
};

}  // namespace DIDadezazev
