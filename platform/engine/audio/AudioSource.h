#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Handle.h"
#include "platform/engine/scene/WorldService.h"

namespace platform::engine {

class AudioClip;

// The shape of PCM data in a RIFF/WAVE file.
struct WavInfo {
    int SampleRate = 0;
    int Channels = 0;
    int BitsPerSample = 0;
    std::uint32_t FrameCount = 0;
    float Length = 0.0f;
    std::size_t DataOffset = 0;
    std::size_t DataSize = 0;

    // False for anything but a well-formed PCM file (truncated, another format, zero rate ...).
    static bool TryRead(const std::vector<std::uint8_t>& bytes, WavInfo& info);
};

// Playing time of a clip in seconds: from the WAVE header; 0 for a null clip or an encoding the
// engine cannot measure (such a clip ends at once unless it loops).
float ClipLength(const AudioClip* clip);

// Plays one clip. A source plays only while it is active and enabled (disabling stops it); Play
// restarts from the beginning; a clip that ends stops the source unless it loops. Time is the
// playing position in seconds. The audio backend of the world moves the position every frame.
class AudioSource : public Behaviour {
public:
    const std::shared_ptr<const AudioClip>& Clip() const { return _clip; }
    // Changing the clip stops the source.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    float ClipLength() const { return _clip_length; }

    bool Loop = false;
    bool Mute = false;
    bool PlayOnAwake = false;
    float Volume() const { return _volume; }
    void SetVolume(float volume);

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    bool IsPlaying() const { return _playing; }
    bool IsPaused() const { return _paused; }
    float Time() const { return _time; }

    void Awake() override;
    void Start() override;
    void OnDisable() override { Stop(); }

private:
    friend class NullAudioBackend;
    std::shared_ptr<const AudioClip> _clip;
    float _clip_length = 0.0f;
    float _volume = 1.0f;
    float _time = 0.0f;
    bool _playing = false;
    bool _paused = false;
};

// Moves the playing sources of a world forward; a sound backend also makes them heard.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void Advance(const std::vector<AudioSource*>& playing, float dt) = 0;
};

// Silence: only the playing positions move, so that finished sounds are noticed.
class NullAudioBackend : public AudioBackend {
public:
    void Advance(const std::vector<AudioSource*>& playing, float dt) override;
};

class AudioSystem : public WorldService {
public:
    explicit AudioSystem(World& world);
    static AudioSystem& Of(World& world);

    static constexpr int Order = 300;
    int StepOrder() const override { return Order; }
    void FrameStep(float dt) override;

    void SetBackend(std::unique_ptr<AudioBackend> backend);
    // The live sources of the world, in the order they were made.
    std::vector<AudioSource*> Sources();

private:
    friend class AudioSource;
    std::vector<Handle<AudioSource>> _sources;
    std::unique_ptr<AudioBackend> _backend;
};

}  // namespace platform::engine
