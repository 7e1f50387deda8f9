/*
 * Measures WAVE clips, keeps the play state of sources and moves their positions on each frame
 * step. A source registers with its world's AudioSystem in Awake. FrameStep then drops dead
 * handles, keeps the sources that are playing and enabled, and hands them to the backend. The
 * silent backend adds the time step and compares the result with the length that SetClip stored,
 * to stop or wrap the source.
 */
#include "platform/engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#include "platform/engine/assets/Assets.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/World.h"
#include "platform/engine/system/Log.h"

namespace platform::engine {

namespace {
// RIFF numbers are little-endian. There is no range check here, so the caller must know that four
// bytes follow.
std::uint32_t read_u32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return std::uint32_t{b[at]} | (std::uint32_t{b[at + 1]} << 8) | (std::uint32_t{b[at + 2]} << 16) |
           (std::uint32_t{b[at + 3]} << 24);
}

std::uint16_t read_u16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

// Compares exactly four bytes, so a tag must have four characters, hence the trailing space in
// "fmt ".
bool tag_at(const std::vector<std::uint8_t>& b, std::size_t at, std::string_view tag) {
    return at + 4 <= b.size() && std::memcmp(b.data() + at, tag.data(), 4) == 0;
}
}  // namespace

bool WavInfo::TryRead(const std::vector<std::uint8_t>& bytes, WavInfo& info) {
    if (bytes.size() < 12 || !tag_at(bytes, 0, "RIFF") || !tag_at(bytes, 8, "WAVE")) return false;
    bool have_format = false;
    WavInfo found;
    // Each chunk is a four-byte tag, a four-byte size and then the body. Unknown chunks are
    // stepped over until a "data" chunk follows a usable "fmt " chunk.
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::uint32_t size = read_u32(bytes, at + 4);
        const std::size_t body = at + 8;
        // Subtracting keeps a huge size from overflowing the sum, and the loop condition
        // guarantees that body is not past the end.
        if (size > bytes.size() - body) return false;
        if (tag_at(bytes, at, "fmt ") && size >= 16) {
            if (read_u16(bytes, body) != 1) return false;  // PCM only
            found.Channels = read_u16(bytes, body + 2);
            found.SampleRate = static_cast<int>(read_u32(bytes, body + 4));
            found.BitsPerSample = read_u16(bytes, body + 14);
            have_format = true;
        } else if (tag_at(bytes, at, "data") && have_format) {
            // 16-bit stereo gives 2 * 16 / 8 = 4 bytes a frame, so 176400 bytes are 44100 frames,
            // or one second at 44100 Hz.
            const int frame_bytes = found.Channels * found.BitsPerSample / 8;
            if (found.SampleRate <= 0 || frame_bytes <= 0) return false;
            found.DataOffset = body;
            found.DataSize = size;
            found.FrameCount = size / static_cast<std::uint32_t>(frame_bytes);
            found.Length = static_cast<float>(found.FrameCount) / static_cast<float>(found.SampleRate);
            // The caller's info is written only here, so a refused file leaves it as it was.
            info = found;
            return true;
        }
        // Chunks are padded to an even length and the size leaves the pad byte out: a 5-byte body
        // moves on by 6.
        at = body + size + (size & 1u);
    }
    return false;
}

float ClipLength(const AudioClip* clip) {
    WavInfo info;
    if (clip == nullptr || clip->Encoding() != "wav" || !WavInfo::TryRead(clip->Bytes(), info)) return 0.0f;
    return info.Length;
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    Stop();
    // Measured once here, so the backend need not parse the header every frame. It must come
    // before the move, which empties clip.
    _clip_length = platform::engine::ClipLength(clip.get());
    _clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) {
        Log::Write(LogChannel::Warning, "[W]> AudioSource.Play: can not play a disabled audio source on [" +
                                            gameObject().Name() + "]");
        return;
    }
    _time = 0.0f;
    _paused = false;
    // Without a clip the source is rewound but stays stopped.
    _playing = _clip != nullptr;
}

void AudioSource::Stop() {
    _playing = false;
    _paused = false;
    _time = 0.0f;
}

void AudioSource::Pause() {
    if (!_playing) return;
    _playing = false;
    _paused = true;
}

void AudioSource::UnPause() {
    // Resumes only after Pause, and _time is left alone so that playback goes on from where it
    // was.
    if (!_paused || !IsActiveAndEnabled()) return;
    _paused = false;
    _playing = true;
}

void AudioSource::Awake() {
    AudioSystem::Of(gameObject().world())._sources.emplace_back(this);
}

void AudioSource::Start() {
    if (PlayOnAwake) Play();
}

void NullAudioBackend::Advance(const std::vector<AudioSource*>& playing, float dt) {
    for (AudioSource* source : playing) {
        source->_time += dt;
        const float length = source->_clip_length;
        if (source->_time < length) continue;
        if (!source->Loop) {
            source->Stop();
            continue;
        }
        // With a length of 2 a position of 4.5 wraps to 0.5. A clip of unknown length has length
        // 0, for which fmod would give NaN, so it is held at 0.
        source->_time = length > 0.0f ? std::fmod(source->_time, length) : 0.0f;
    }
}

AudioSystem::AudioSystem(World& world)
    : WorldService(world), _backend(std::make_unique<NullAudioBackend>()) {}

AudioSystem& AudioSystem::Of(World& world) {
    return world.Service<AudioSystem>();
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    // Null brings back the silent backend, so FrameStep can use _backend without a check.
    _backend = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
}

std::vector<AudioSource*> AudioSystem::Sources() {
    // Dead handles go first so that Get below is called on live ones; the erase keeps the
    // remaining order.
    std::erase_if(_sources, [](const Handle<AudioSource>& h) { return !h.IsAlive(); });
    std::vector<AudioSource*> live;
    for (const Handle<AudioSource>& handle : _sources)
        live.push_back(handle.Get());
    return live;
}

void AudioSystem::FrameStep(float dt) {
    std::vector<AudioSource*> playing = Sources();
    std::erase_if(playing, [](AudioSource* s) { return !s->IsPlaying() || !s->IsActiveAndEnabled(); });
    _backend->Advance(playing, dt);
}

}  // namespace platform::engine
