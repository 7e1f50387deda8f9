/*
 * Runs the settings window: it shows the player's name and id and flips music and sound when their
 * rows are pressed. Update polls the pointer each frame, hit-tests the two rows and calls the
 * matching switch method. That method updates the flag, the slider, the audio manager and the
 * stored setting, in that order. The opener calls Init after creation to fill in the name.
 */
#include "lobby/main/RizeMainSettingUI.h"

#include <cstdint>

#include "framework/audio/AudioManager.h"
#include "framework/root/Framework.h"
#include "framework/storage/CommonStorage.h"
#include "framework/storage/StorageManager.h"
#include "framework/ui/UIManager.h"
#include "lobby/cards/RizeMainChangeNameUI.h"
#include "lobby/common/LobbyMainCommon.h"
#include "platform/engine/input/EventSystem.h"
#include "platform/engine/scene/Camera.h"
#include "platform/text/Format.h"

namespace DIDadezazev {

using platform::engine::RectTransform;
using platform::engine::Slider;

void RizeMainSettingUI::on_create() {
    // Held for the window's lifetime. Init and the id text both use this one profile, and both
    // show an empty text if there is none.
    if (const auto player = LobbyMainCommon::Player(*this)) _player_info_data = player->InfoData;
    _name_input = find_component<platform::engine::InputField>("Content/SettingBox/NameSetting");
    AudioManager* audio = Framework() ? Framework()->AudioManager() : nullptr;
    _sound_recttransform = find_component<RectTransform>("Content/SettingBox/SoundSetting");
    // The sliders are indicators: dragging one must change nothing.
    _sound_slider = register_slider("Content/SettingBox/SoundSetting/Slider", [](float) {});
    // Without an audio manager the switch starts as on, like the member's default.
    _is_sound_open = audio ? audio->IsSoundOpen() : true;
    if (_sound_slider) _sound_slider->SetValueWithoutNotify(_is_sound_open ? 1.0f : 0.0f);
    _music_recttransform = find_component<RectTransform>("Content/SettingBox/VoiceSetting");
    _music_slider = register_slider("Content/SettingBox/VoiceSetting/Slider", [](float) {});
    _is_music_open = audio ? audio->IsMusicOpen() : true;
    if (_music_slider) _music_slider->SetValueWithoutNotify(_is_music_open ? 1.0f : 0.0f);
    _edit_name_button = register_button("Content/SettingBox/NameSetting/Setting",
                                        weak_callback([this] { on_name_edit_clicked(); }));
    LobbyMainCommon::SetActive(_edit_name_button, false);
    register_button("Content/TitleGroup/CloseButton", weak_callback([this] { Close(); }));
    // Without a profile there is no id to show; an invented one would mislead.
    LobbyMainCommon::SetText(
        find_component<platform::engine::Text>("Content/ID"),
        _player_info_data ? platform::text::Format("Your ID: {0}", _player_info_data->SequenceId + 10010u)
                          : std::string());
}

// Needs on_create to have run, as it relies on the input field and the profile found there. The
// text is set without notifying, so filling it does not count as an edit by the player.
void RizeMainSettingUI::Init() {
    if (_name_input != nullptr)
        _name_input->SetTextWithoutNotify(_player_info_data ? _player_info_data->Nickname : std::string());
}

void RizeMainSettingUI::on_name_edit_clicked() {
    if (UIManager() != nullptr)
        UIManager()->OpenWindow<RizeMainChangeNameUI>(RizeMainChangeNameUI::WindowPath);
}

// The flag and slider change first and do so even without a framework. The audio and storage steps
// are each skipped if their manager is missing, so one can be applied without the other.
void RizeMainSettingUI::set_music() {
    _is_music_open = !_is_music_open;
    if (_music_slider) _music_slider->SetValueWithoutNotify(_is_music_open ? 1.0f : 0.0f);
    // The type is written with its namespace because inside this class the plain name means the
    // Framework() accessor.
    DIDadezazev::Framework* framework = Framework();
    if (framework == nullptr) return;
    if (framework->AudioManager()) framework->AudioManager()->SetMusicOpen(_is_music_open);
    if (framework->StorageManager())
        if (auto storage = framework->StorageManager()->Storage<CommonStorage>())
            storage->SetMusicOpen(_is_music_open);
}

// Same order as set_music, on the sound flag, slider and setting.
void RizeMainSettingUI::set_sound() {
    _is_sound_open = !_is_sound_open;
    if (_sound_slider) _sound_slider->SetValueWithoutNotify(_is_sound_open ? 1.0f : 0.0f);
    DIDadezazev::Framework* framework = Framework();
    if (framework == nullptr) return;
    if (framework->AudioManager()) framework->AudioManager()->SetSoundOpen(_is_sound_open);
    if (framework->StorageManager())
        if (auto storage = framework->StorageManager()->Storage<CommonStorage>())
            storage->SetSoundOpen(_is_sound_open);
}

// A hidden row never counts as hit. The press is converted to world space through the UI camera;
// with no camera the screen coordinates are used as world coordinates unchanged.
bool RizeMainSettingUI::contains(RectTransform* row, platform::engine::Vector2 screen) const {
    if (row == nullptr || !row->gameObject().IsActiveInHierarchy()) return false;
    const DIDadezazev::Framework* framework = Framework();
    platform::engine::Camera* camera = framework ? framework->Context().UICamera : nullptr;
    const platform::engine::Vector3 world = camera ? camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f})
                                                   : platform::engine::Vector3{screen.x, screen.y, 0.0f};
    return row->ContainsWorldPoint(world);
}

// At most one switch flips for each press, and music wins if the rows should overlap.
void RizeMainSettingUI::OnPointerPressed(platform::engine::Vector2 screen) {
    if (contains(_music_recttransform, screen))
        set_music();
    else if (contains(_sound_recttransform, screen))
        set_sound();
}

void RizeMainSettingUI::Update(float dt) {
    (void)dt;
    // Reacts to the press and not to holding, since a held pointer would otherwise flip the switch
    // again every frame.
    const auto& events = platform::engine::EventSystem::Of(gameObject().world());
    if (events.GetPointerDown(0)) OnPointerPressed(events.PointerPosition(0));
}

}  // namespace DIDadezazev
