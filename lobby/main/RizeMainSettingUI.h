#pragma once

#include <memory>

#include "framework/ui/WindowUI.h"
#include "platform/engine/canvas/InputField.h"
#include "platform/engine/canvas/RectTransform.h"
#include "platform/engine/canvas/Slider.h"
#include "schemas/Common.msg.h"

namespace DIDadezazev {

// The settings window: the player's name and display id, and the music and sound switches. The
// sliders only show the switches; a tap anywhere on a row flips it and stores it.
class RizeMainSettingUI : public WindowUI {
public:
    static constexpr const char* WindowPath = "RizeMain/RizeMain_Setting";

    void Init();
    // A primary-pointer press at this screen point, as the per-frame check sees it.
    void OnPointerPressed(platform::engine::Vector2 screen);

    bool IsMusicOpen() const { return _is_music_open; }
    bool IsSoundOpen() const { return _is_sound_open; }
    platform::engine::Slider* MusicSlider() const { return _music_slider; }
    platform::engine::Slider* SoundSlider() const { return _sound_slider; }

    void Update(float dt) override;

protected:
    void on_create() override;

private:
    void on_name_edit_clicked();
    void set_music();
    void set_sound();
    bool contains(platform::engine::RectTransform* row, platform::engine::Vector2 screen) const;

    std::shared_ptr<Common::PlayerInfoData> _player_info_data;
    platform::engine::InputField* _name_input = nullptr;
    platform::engine::Button* _edit_name_button = nullptr;
    platform::engine::RectTransform* _music_recttransform = nullptr;
    platform::engine::Slider* _music_slider = nullptr;
    platform::engine::RectTransform* _sound_recttransform = nullptr;
    platform::engine::Slider* _sound_slider = nullptr;
    bool _is_music_open = true;
    bool _is_sound_open = true;
};

}  // namespace DIDadezazev
