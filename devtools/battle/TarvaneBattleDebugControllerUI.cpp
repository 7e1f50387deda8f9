/*
 * Lets a developer steer a running battle from a strip of buttons and toggles. on_create finds the
 * controls and ties them to callbacks, and Init then attaches the battle driver and brings several
 * controls in line with it. The callbacks look the driver up through a handle at each use, so
 * without a live one they change only the strip. Speed changes go through one index, which is
 * clamped, shown and sent to the driver in a single place.
 */
#include "devtools/battle/TarvaneBattleDebugControllerUI.h"

#include <algorithm>
#include <charconv>

#include "battle_client/driver/BattleManager.h"
#include "platform/engine/canvas/Selectable.h"
#include "platform/engine/canvas/Text.h"
#include "platform/engine/canvas/Toggle.h"

namespace DIDadezazev {

using platform::engine::Button;
using platform::engine::Text;
using platform::engine::Toggle;

std::string TarvaneBattleDebugControllerUI::SpeedLabel(float factor) {
    char buffer[32];
    // Writes the shortest text that reads back as the same float, whatever the locale: 0.5 becomes
    // "x0.5" and 2 becomes "x2". No terminating zero is written, so the string is built from the
    // end pointer.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, factor);
    return "x" + std::string(buffer, result.ptr);
}

void TarvaneBattleDebugControllerUI::on_create() {
    _content = transform().Find("Content");
    if (_content == nullptr) find_component<platform::engine::RectTransform>("Content");
    _battle_speed_text = find_component<Text>("BattleSpeed/SpeedText", _content);
    _min_speed_button = register_button("BattleSpeed/MinButton", _content, [this] { set_speed_index(0); });
    _max_speed_button = register_button("BattleSpeed/MaxButton", _content, [this] {
        set_speed_index(static_cast<std::int32_t>(BattleSpeedList.size()) - 1);
    });
    // The index may step outside the list here; the refresh clamps it before it is used.
    _sub_speed_button = register_button("BattleSpeed/SubButton", _content,
                                        [this] { set_speed_index(_battle_speed_index - 1); });
    _add_speed_button = register_button("BattleSpeed/AddButton", _content,
                                        [this] { set_speed_index(_battle_speed_index + 1); });

    _debug_collision_toggle =
        register_toggle("ToggleGroup/DebugCollisionToggle", _content, [this](bool value) {
            if (BattleManager* live = driver()) live->ChangeDebugCollision(value);
        });
    // The label follows the toggle even when there is no driver to receive the change.
    _playing_status_toggle = register_toggle("ToggleGroup/PlayToggle", _content, [this](bool value) {
        refresh_playing_text(value);
        if (BattleManager* live = driver()) live->ChangePlayingStatus(value);
    });
    _playing_status_text = find_component<Text>("ToggleGroup/PlayToggle/Text", _content);
    // This toggle stands for camp 2 and the player's for camp 1; Init reads the states back with
    // the same pairing.
    _ai_toggle = register_toggle("ToggleGroup/AIToggle", _content, [this](bool value) {
        if (BattleManager* live = driver()) live->ChangeAI(Common::BattleCamp_Camp_2, value);
    });
    _player_ai_toggle = register_toggle("ToggleGroup/PlayerAIToggle", _content, [this](bool value) {
        if (BattleManager* live = driver()) live->ChangeAI(Common::BattleCamp_Camp_1, value);
    });
    _view_unit_toggle = register_toggle("ToggleGroup/ViewUnitToggle", _content, [this](bool value) {
        if (BattleManager* live = driver()) live->ChangeViewUnit(value);
    });
    _invincibility_toggle = register_toggle("ToggleGroup/InvincibilityToggle", _content, [this](bool value) {
        if (BattleManager* live = driver()) live->ChangePveInvincibility(value);
    });
    register_toggle("ToggleGroup/PausePVEWaveToggle", _content, [this](bool value) {
        if (BattleManager* live = driver()) live->ChangePvePauseWave(value);
    });
    _hide_button = register_button("HideButton", [this] { show_content(false); });
    _show_button = register_button("ShowButton", [this] { show_content(true); });
    // No driver is attached yet at creation, so this sets only the label and which buttons can be
    // pressed.
    refresh_battle_speed_status();
}

void TarvaneBattleDebugControllerUI::Init(BattleManager* battle_manager) {
    _battle_manager = platform::engine::Handle<BattleManager>(battle_manager);
    // Speed goes from the strip to the driver, while the toggles below take their state from the
    // driver.
    refresh_battle_speed_status();
    BattleManager* live = driver();
    if (live == nullptr) return;
    // A toggle that changes runs its command, which hands the same value back to the driver.
    if (_playing_status_toggle != nullptr) _playing_status_toggle->SetIsOn(live->IsPlaying);
    // Set directly as well, because a toggle that already has this value does not run its callback
    // and the label would keep its old text.
    refresh_playing_text(live->IsPlaying);
    if (_debug_collision_toggle != nullptr) _debug_collision_toggle->SetIsOn(live->IsDebugCollision);
    if (_ai_toggle != nullptr) _ai_toggle->SetIsOn(live->HasAI(Common::BattleCamp_Camp_2));
    if (_player_ai_toggle != nullptr) _player_ai_toggle->SetIsOn(live->HasAI(Common::BattleCamp_Camp_1));
}

BattleManager* TarvaneBattleDebugControllerUI::driver() const {
    return _battle_manager.Get();
}

void TarvaneBattleDebugControllerUI::set_speed_index(std::int32_t index) {
    _battle_speed_index = index;
    refresh_battle_speed_status();
}

// Clamps the index, then updates buttons, label and driver from it. Stepping down from 0 gives -1,
// which becomes 0 again, and the driver is sent the same factor once more. The speed list must not
// be empty, or the upper bound would be -1.
void TarvaneBattleDebugControllerUI::refresh_battle_speed_status() {
    const auto last = static_cast<std::int32_t>(BattleSpeedList.size()) - 1;
    _battle_speed_index = std::clamp(_battle_speed_index, 0, last);
    const bool above_min = _battle_speed_index > 0;
    const bool below_max = _battle_speed_index < last;
    for (Button* button : {_min_speed_button, _sub_speed_button})
        if (button != nullptr) button->SetInteractable(above_min);
    for (Button* button : {_max_speed_button, _add_speed_button})
        if (button != nullptr) button->SetInteractable(below_max);
    const float factor = BattleSpeedList[static_cast<std::size_t>(_battle_speed_index)];
    if (_battle_speed_text != nullptr) _battle_speed_text->SetText(SpeedLabel(factor));
    if (BattleManager* live = driver()) live->ChangeBattleSpeed(factor);
}

void TarvaneBattleDebugControllerUI::refresh_playing_text(bool is_playing) {
    if (_playing_status_text != nullptr) _playing_status_text->SetText(is_playing ? "Playing" : "Pausing");
}

void TarvaneBattleDebugControllerUI::show_content(bool shown) {
    // Both buttons are looked up outside the content node, so hiding it does not hide them. They
    // are switched in opposition, which leaves the show button as the way back.
    if (_content != nullptr) _content->gameObject().SetActive(shown);
    if (_hide_button != nullptr) _hide_button->gameObject().SetActive(shown);
    if (_show_button != nullptr) _show_button->gameObject().SetActive(!shown);
}

}  // namespace DIDadezazev
