#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "framework/core/Module.h"
#include "framework/root/AudioContext.h"
#include "framework/root/Framework.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/scene/Handle.h"

namespace platform::engine {
class AudioClip;
}

namespace DIDadezazev {

// Music and sounds by name. Every clip plays on an audio source of its own and is known by a
// handle (1, 2, 3 ... never reused). The most recently started music is the current one: pause,
// resume, volume and the music switch act on it. Finished sounds are removed by the tick.
class AudioManager : public Module<Framework> {
public:
    // One live clip.
    struct Audio {
        std::string Path;
        std::int32_t ID = 0;
        float Volume = 1.0f;
        bool Loop = false;
        platform::engine::Handle<platform::engine::AudioSource> Source;
        std::shared_ptr<const platform::engine::AudioClip> Clip;
        float FadeInSeconds = 0.0f;
        float FadeOutSeconds = 0.0f;
        // Paused, or held silent by the music switch: the tick keeps it.
        bool Pausing = false;
    };

    // Handles, or -1 when nothing plays.
    std::int32_t PlayMusic(const std::string& name, float volume = 1.0f, bool loop = true,
                           float fade_in_seconds = 0.0f, float fade_out_seconds = 0.0f);
    std::int32_t PlayMusicWithFullPath(const std::string& path, float volume = 1.0f, bool loop = true,
                                       float fade_in_seconds = 0.0f, float fade_out_seconds = 0.0f);
    bool StopMusic(std::int32_t id) { return stop_audio(id); }
    std::int32_t PlaySound(const std::string& name);
    std::int32_t PlaySoundWithFullPath(const std::string& path);
    bool StopSound(std::int32_t id) { return stop_audio(id); }

    void PauseMusic();
    void ResumeMusic();
    void SetMusicOpen(bool is_open);
    void SetSoundOpen(bool is_open);
    // Returns the volume before the change; 0 when no music is live.
    float SetMusicVolume(float volume);
    bool IsAudioPlaying(std::int32_t id) const;

    bool IsMusicOpen() const { return _is_music_open; }
    bool IsSoundOpen() const { return _is_sound_open; }

    // Stops and forgets a live audio; false when the handle is not live.
    bool stop_audio(std::int32_t id);

    const std::map<std::int32_t, Audio>& AudioDict() const { return _audio_dict; }
    std::int32_t LiveCopies(const std::string& path) const;
    std::int32_t LastMusicID() const { return _last_music_id; }

protected:
    Routine on_init(ParamList param_list) override;
    void on_tick(float dt) override;

private:
    Audio* try_create_audio(const std::string& path, float volume, bool loop);
    std::int32_t play_music(const std::string& path, float volume, bool loop, float fade_in_seconds,
                            float fade_out_seconds);
    std::int32_t play_sound(const std::string& path);
    Audio* current_music();
    platform::engine::GameObject& source_carrier() const;

    bool _is_music_open = true;
    bool _is_sound_open = true;
    AudioContext _context;
    std::map<std::int32_t, Audio> _audio_dict;
    std::map<std::string, std::int32_t> _audio_playing_dict;
    std::int32_t _newest_audio_id = 0;
    std::int32_t _last_music_id = 0;
};

}  // namespace DIDadezazev
