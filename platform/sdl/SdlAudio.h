#pragma once

#include <SDL.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/engine/assets/Assets.h"
#include "platform/engine/audio/AudioSource.h"

namespace platform::sdl {

// One clip being heard: where it is (in the clip's frames) and how loud.
struct Voice {
    std::shared_ptr<const engine::AudioClip> Clip;
    engine::WavInfo Info;
    double Position = 0.0;
    float Volume = 1.0f;
    bool Loop = false;
    bool Finished = false;
    // The source's playing time when last followed, to notice a restart.
    float SourceTime = 0.0f;
};

// Adds the voices into interleaved stereo floats at output_rate, moving each voice on; a voice
// that reaches its end without looping is marked finished. Only 8- and 16-bit PCM is heard.
void MixVoices(std::vector<Voice*>& voices, float* out, int frames, int output_rate);

// Makes the playing sources heard through the default SDL audio device: the engine's positions
// move as on the null backend, and each playing WAVE clip is one voice of the mix.
class SdlAudioBackend : public engine::AudioBackend {
public:
    static constexpr int OutputRate = 44100;

    // Null with `error` when there is no audio device.
    static std::unique_ptr<SdlAudioBackend> TryOpen(std::string& error);
    ~SdlAudioBackend() override;

    void Advance(const std::vector<engine::AudioSource*>& playing, float dt) override;

private:
    SdlAudioBackend() = default;
    static void fill(void* self, Uint8* stream, int length);
    void follow(const engine::AudioSource& source, float time_before);

    engine::NullAudioBackend _positions;
    SDL_AudioDeviceID _device = 0;
    std::mutex _mutex;
    std::map<const engine::AudioSource*, Voice> _voices;
};

}  // namespace platform::sdl
