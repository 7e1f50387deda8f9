/*
 * Mixes WAVE clips in software and feeds them to an SDL audio device. The game thread calls
 * Advance, which moves the engine's positions and then updates one voice per audible source; SDL's
 * audio thread calls fill, which mixes those voices. Both touch _voices, so both hold _mutex while
 * they do. Each voice keeps its own position in clip frames, and follow sets it from the source's
 * time only when a voice starts anew.
 */
#include "platform/sdl/SdlAudio.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>

namespace platform::sdl {

namespace {
float sample_at(const Voice& voice, std::uint32_t frame, int channel) {
    const engine::WavInfo& info = voice.Info;
    const int bytes_per_sample = info.BitsPerSample / 8;
    // For 16-bit stereo, frame 10 of channel 1 lies (10 * 2 + 1) * 2 = 42 bytes past DataOffset. A
    // sample beyond the data reads as silence.
    const std::size_t at =
        info.DataOffset + (static_cast<std::size_t>(frame) * info.Channels + channel) * bytes_per_sample;
    const std::vector<std::uint8_t>& bytes = voice.Clip->Bytes();
    if (at + bytes_per_sample > bytes.size()) return 0.0f;
    // 8-bit WAVE samples are unsigned around 128; 16-bit ones are signed with the low byte first.
    if (info.BitsPerSample == 8) return (static_cast<float>(bytes[at]) - 128.0f) / 128.0f;
    const auto value = static_cast<std::int16_t>(bytes[at] | (bytes[at + 1] << 8));
    return static_cast<float>(value) / 32768.0f;
}

bool can_mix(const engine::WavInfo& info) {
    return (info.BitsPerSample == 8 || info.BitsPerSample == 16) && info.Channels > 0 &&
           info.SampleRate > 0 && info.FrameCount > 0;
}
}  // namespace

void MixVoices(std::vector<Voice*>& voices, float* out, int frames, int output_rate) {
    for (Voice* voice : voices) {
        if (voice->Finished || voice->Clip == nullptr || !can_mix(voice->Info)) continue;
        // A 22050 Hz clip at 44100 Hz output steps by 0.5, so each clip frame is used twice,
        // without interpolation.
        const double step = static_cast<double>(voice->Info.SampleRate) / output_rate;
        const int right = voice->Info.Channels > 1 ? 1 : 0;
        for (int i = 0; i < frames; ++i) {
            if (voice->Position >= voice->Info.FrameCount) {
                if (!voice->Loop) {
                    voice->Finished = true;
                    break;
                }
                // The remainder is kept, so a loop does not lose its fractional position at the
                // seam.
                voice->Position = std::fmod(voice->Position, static_cast<double>(voice->Info.FrameCount));
            }
            const auto frame = static_cast<std::uint32_t>(voice->Position);
            out[2 * i] += sample_at(*voice, frame, 0) * voice->Volume;
            out[2 * i + 1] += sample_at(*voice, frame, right) * voice->Volume;
            voice->Position += step;
        }
    }
}

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::TryOpen(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
    SDL_AudioSpec wanted{};
    wanted.freq = OutputRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = 1024;
    wanted.callback = &SdlAudioBackend::fill;
    // SDL keeps this raw pointer; the backend lives on the heap, so handing on the unique_ptr does
    // not move it.
    wanted.userdata = backend.get();
    // The final 0 allows no format changes: SDL converts for the device, and fill can rely on
    // stereo floats at OutputRate.
    backend->_device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (backend->_device == 0) {
        error = SDL_GetError();
        // Undone here because the destructor returns early when no device was opened.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    SDL_PauseAudioDevice(backend->_device, 0);
    return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
    if (_device == 0) return;
    // Closing ends the callbacks before the mutex and the voices are destroyed.
    SDL_CloseAudioDevice(_device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::fill(void* self, Uint8* stream, int length) {
    auto& backend = *static_cast<SdlAudioBackend*>(self);
    // MixVoices adds to the buffer, so it must start as silence.
    std::memset(stream, 0, static_cast<std::size_t>(length));
    std::lock_guard lock(backend._mutex);
    std::vector<Voice*> voices;
    for (auto& [source, voice] : backend._voices)
        voices.push_back(&voice);
    MixVoices(voices, reinterpret_cast<float*>(stream), length / static_cast<int>(2 * sizeof(float)),
              OutputRate);
}

void SdlAudioBackend::Advance(const std::vector<engine::AudioSource*>& playing, float dt) {
    // Times are noted before the step: a new voice starts there, and a loop that wraps within the
    // step is not mistaken for a restart.
    std::vector<float> before;
    for (const engine::AudioSource* source : playing)
        before.push_back(source->Time());
    _positions.Advance(playing, dt);
    std::lock_guard lock(_mutex);
    std::set<const engine::AudioSource*> heard;
    for (std::size_t i = 0; i < playing.size(); ++i) {
        const engine::AudioSource& source = *playing[i];
        if (!source.IsPlaying() || source.IsPaused() || source.Mute) continue;
        follow(source, before[i]);
        heard.insert(&source);
    }
    // Paused, muted and stopped sources lose their voice; on return they start a new one at their
    // current time.
    std::erase_if(_voices, [&](const auto& entry) { return !heard.contains(entry.first); });
}

// A new clip, or a position that went back (Play restarts), starts the voice anew.
void SdlAudioBackend::follow(const engine::AudioSource& source, float time_before) {
    auto found = _voices.find(&source);
    const bool restarted = found != _voices.end() &&
                           (found->second.Clip != source.Clip() || time_before < found->second.SourceTime);
    if (found == _voices.end() || restarted) {
        Voice voice;
        voice.Clip = source.Clip();
        if (voice.Clip == nullptr || !engine::WavInfo::TryRead(voice.Clip->Bytes(), voice.Info)) return;
        voice.Position = static_cast<double>(time_before) * voice.Info.SampleRate;
        found = _voices.insert_or_assign(&source, voice).first;
    }
    found->second.Volume = std::clamp(source.Volume(), 0.0f, 1.0f);
    found->second.Loop = source.Loop;
    found->second.SourceTime = source.Time();
}

}  // namespace platform::sdl
