/*
 * Loads a clip by path, gives it its own audio source and keeps the pair in a map under a rising
 * handle until stop_audio removes it. Music and sounds share that map and differ in their gates:
 * sounds are refused while switched off or at the copy limit, while music is still registered when
 * switched off, only silent. The tick drops entries whose source no longer plays, so Pausing must
 * be set on an entry that is silent but has to survive.
 */
#include "framework/audio/AudioManager.h"

#include <algorithm>
#include <vector>

#include "framework/resources/ResourcesManager.h"
#include "platform/engine/assets/Assets.h"
#include "platform/text/Format.h"

namespace DIDadezazev {

using platform::engine::AudioClip;
using platform::engine::AudioSource;
using platform::engine::GameObject;
using platform::engine::NextFrame;
using platform::text::Format;

Routine AudioManager::on_init(ParamList) {
    // Without a main module the default context applies, so the source carrier and root paths come
    // from AudioContext's own initial values.
    _context = main_module() ? main_module()->Context().AudioContext : AudioContext{};
    _audio_dict.clear();
    _audio_playing_dict.clear();
    _newest_audio_id = 0;
    _is_music_open = true;
    _is_sound_open = true;
    co_await NextFrame();
}

std::int32_t AudioManager::PlayMusic(const std::string& name, float volume, bool loop, float fade_in_seconds,
                                     float fade_out_seconds) {
    // With a root of "Audio/Music" and the name "Battle" the clip path is "Audio/Music/Battle";
    // the WithFullPath variants skip this step.
    return play_music(Format("{0}/{1}", _context.MusicResourceRootPath, name), volume, loop, fade_in_seconds,
                      fade_out_seconds);
}

std::int32_t AudioManager::PlayMusicWithFullPath(const std::string& path, float volume, bool loop,
                                                 float fade_in_seconds, float fade_out_seconds) {
    return play_music(path, volume, loop, fade_in_seconds, fade_out_seconds);
}

std::int32_t AudioManager::PlaySound(const std::string& name) {
    return play_sound(Format("{0}/{1}", _context.SoundResourceRootPath, name));
}

std::int32_t AudioManager::PlaySoundWithFullPath(const std::string& path) {
    return play_sound(path);
}

// Without a carrier from the start-up settings the sources go on the manager's own object.
GameObject& AudioManager::source_carrier() const {
    if (_context.DefaultAudioSourceTransform != nullptr)
        return _context.DefaultAudioSourceTransform->gameObject();
    return gameObject();
}

AudioManager::Audio* AudioManager::try_create_audio(const std::string& path, float volume, bool loop) {
    DIDadezazev::ResourcesManager* resources = main_module() ? main_module()->ResourcesManager() : nullptr;
    std::shared_ptr<AudioClip> clip = resources ? resources->LoadResource<AudioClip>(path) : nullptr;
    if (!clip) {
        Logger::Warning(Format("AudioManager: clip not found [{0}]", path));
        return nullptr;
    }
    Audio audio;
    audio.Path = path;
    // The handle is taken only after the clip has loaded, so a failed load uses up no number; the
    // first clip after on_init gets 1.
    audio.ID = ++_newest_audio_id;
    audio.Volume = volume;
    audio.Loop = loop;
    audio.Clip = clip;
    AudioSource& source = source_carrier().AddComponent<AudioSource>();
    source.SetClip(clip);
    source.Loop = loop;
    source.SetVolume(volume);
    audio.Source = &source;
    // The returned pointer refers to the map's own entry. Adding other entries leaves it valid,
    // but stop_audio on this handle ends it.
    return &(_audio_dict[audio.ID] = std::move(audio));
}

std::int32_t AudioManager::play_music(const std::string& path, float volume, bool loop, float fade_in_seconds,
                                      float fade_out_seconds) {
    Audio* audio = try_create_audio(path, volume, loop);
    if (audio == nullptr) return -1;
    audio->FadeInSeconds = fade_in_seconds;
    audio->FadeOutSeconds = fade_out_seconds;
    if (_is_music_open) {
        if (AudioSource* source = audio->Source.Get()) source->Play();
    } else {
        // Marks the silent entry so the tick keeps it; SetMusicOpen(true) can then start it if it
        // is still the current music.
        audio->Pausing = true;
    }
    _last_music_id = audio->ID;
    return audio->ID;
}

std::int32_t AudioManager::play_sound(const std::string& path) {
    if (!_is_sound_open) return -1;
    // With a limit of 3, a fourth request for the same path returns -1 until stop_audio has
    // removed one of the three.
    if (LiveCopies(path) >= _context.SameSoundMaxPlayingCount) return -1;
    Audio* audio = try_create_audio(path, 1.0f, false);
    if (audio == nullptr) return -1;
    // Counted only once the entry exists, so a clip that fails to load takes no place under the
    // limit.
    ++_audio_playing_dict[path];
    if (AudioSource* source = audio->Source.Get()) source->Play();
    return audio->ID;
}

std::int32_t AudioManager::LiveCopies(const std::string& path) const {
    auto it = _audio_playing_dict.find(path);
    return it == _audio_playing_dict.end() ? 0 : it->second;
}

bool AudioManager::stop_audio(std::int32_t id) {
    auto it = _audio_dict.find(id);
    if (it == _audio_dict.end()) return false;
    if (AudioSource* source = it->second.Source.Get()) {
        source->Stop();
        platform::engine::Object::Destroy(source);
    }
    // Only play_sound adds counts, so a path may have none here. A count of 2 drops to 1, and a
    // count of 1 is erased, which LiveCopies reads as 0.
    if (auto count = _audio_playing_dict.find(it->second.Path); count != _audio_playing_dict.end()) {
        if (--count->second < 1) _audio_playing_dict.erase(count);
    }
    _audio_dict.erase(it);
    return true;
}

AudioManager::Audio* AudioManager::current_music() {
    auto it = _audio_dict.find(_last_music_id);
    return it == _audio_dict.end() ? nullptr : &it->second;
}

// A source that is gone (its object destroyed by someone else) counts as finished.
void AudioManager::on_tick(float) {
    // Handles are gathered first because stop_audio erases from the map, which would invalidate
    // the iterator of the loop above it.
    std::vector<std::int32_t> finished;
    for (const auto& [id, audio] : _audio_dict) {
        const AudioSource* source = audio.Source.Get();
        if (!audio.Pausing && (source == nullptr || !source->IsPlaying())) finished.push_back(id);
    }
    for (std::int32_t id : finished)
        stop_audio(id);
}

void AudioManager::PauseMusic() {
    Audio* music = _is_music_open ? current_music() : nullptr;
    if (music == nullptr) return;
    music->Pausing = true;
    if (AudioSource* source = music->Source.Get()) source->Pause();
}

void AudioManager::ResumeMusic() {
    // Does nothing while the music switch is off; clearing Pausing then would let the tick remove
    // the silenced music.
    Audio* music = _is_music_open ? current_music() : nullptr;
    if (music == nullptr) return;
    music->Pausing = false;
    if (AudioSource* source = music->Source.Get()) source->UnPause();
}

void AudioManager::SetMusicOpen(bool is_open) {
    _is_music_open = is_open;
    Audio* music = current_music();
    if (music == nullptr) return;
    AudioSource* source = music->Source.Get();
    // Set before the source is stopped or checked, so switched-off music stays in the map for a
    // later switch-on.
    music->Pausing = !is_open;
    if (source == nullptr) return;
    if (is_open)
        source->Play();
    else
        source->Stop();
}

void AudioManager::SetSoundOpen(bool is_open) {
    _is_sound_open = is_open;
    if (is_open) return;
    for (auto& [id, audio] : _audio_dict) {
        // The current music has its own switch. The sounds stopped here keep Pausing false, so the
        // next tick removes them and lowers their counts.
        if (id == _last_music_id) continue;
        if (AudioSource* source = audio.Source.Get()) source->Stop();
    }
}

float AudioManager::SetMusicVolume(float volume) {
    // A request of 1.5 is stored and applied as 1.0, and -0.2 as 0.0.
    volume = std::clamp(volume, 0.0f, 1.0f);
    Audio* music = current_music();
    AudioSource* source = music ? music->Source.Get() : nullptr;
    if (source == nullptr) return 0.0f;
    const float previous = source->Volume();
    music->Volume = volume;
    source->SetVolume(volume);
    return previous;
}

bool AudioManager::IsAudioPlaying(std::int32_t id) const {
    auto it = _audio_dict.find(id);
    if (it == _audio_dict.end()) return false;
    const AudioSource* source = it->second.Source.Get();
    return source != nullptr && source->IsPlaying();
}

}  // namespace DIDadezazev
