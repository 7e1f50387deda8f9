/*
 * Checks the mixer on exact sample values and the SDL backend on playing time. WAVE files are
 * built in memory by Wave, parsed into a Voice by MakeVoice and mixed by MixVoices into
 * interleaved left and right floats, so no sound files or speakers are needed. The last test runs
 * whole engine frames with the backend installed and looks only at the state of the audio sources.
 */
#include "platform/sdl/SdlAudio.h"

#include "platform/engine/scene/World.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace platform::sdl {
namespace {

// WAVE numbers are little-endian. Writing them byte by byte gives the same file on any host; put32
// builds on this by sending the low half first.
void put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// A PCM WAVE file of the given samples (already in the file's byte form).
std::vector<std::uint8_t> Wave(int rate, int channels, int bits, const std::vector<std::uint8_t>& data) {
    std::vector<std::uint8_t> out;
    for (char c : std::string("RIFF"))
        out.push_back(static_cast<std::uint8_t>(c));
    // The RIFF size leaves out its own 8 bytes of tag and length: the header here is 44 bytes
    // long, so 36 of them plus the samples are counted.
    put32(out, static_cast<std::uint32_t>(36 + data.size()));
    for (char c : std::string("WAVEfmt "))
        out.push_back(static_cast<std::uint8_t>(c));
    put32(out, 16);
    put16(out, 1);
    put16(out, static_cast<std::uint32_t>(channels));
    put32(out, static_cast<std::uint32_t>(rate));
    // Bytes per second, then bytes per frame, both derived from the format. For 44100 Hz, mono,
    // 16-bit they are 88200 and 2.
    put32(out, static_cast<std::uint32_t>(rate * channels * bits / 8));
    put16(out, static_cast<std::uint32_t>(channels * bits / 8));
    put16(out, static_cast<std::uint32_t>(bits));
    for (char c : std::string("data"))
        out.push_back(static_cast<std::uint8_t>(c));
    put32(out, static_cast<std::uint32_t>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

Voice MakeVoice(std::vector<std::uint8_t> bytes, float volume, bool loop) {
    Voice voice;
    voice.Clip = std::make_shared<engine::AudioClip>("clip", "wav", std::move(bytes));
    // Info describes how the clip's bytes are to be read and must be filled before mixing. It is
    // taken from the same clip the voice keeps, so both stay in step.
    EXPECT_TRUE(engine::WavInfo::TryRead(voice.Clip->Bytes(), voice.Info));
    voice.Volume = volume;
    voice.Loop = loop;
    return voice;
}

// 16-bit mono at half the output rate: +half, -half.
std::vector<std::uint8_t> HalfRateMono() {
    std::vector<std::uint8_t> data;
    put16(data, 16384);
    // The cast keeps the two's complement bits: -16384 becomes 0xC000, stored as 00 C0. Divided by
    // 32768, the two samples are +0.5 and -0.5.
    put16(data, static_cast<std::uint16_t>(-16384));
    return Wave(SdlAudioBackend::OutputRate / 2, 1, 16, data);
}

TEST(SdlAudioTest, VoicesAreResampledScaledAndEndOrLoop) {
    struct Case {
        const char* name;
        bool loop;
        std::vector<float> left;
        bool finished;
    };
    const Case cases[] = {
        {"once", false, {0.25f, 0.25f, -0.25f, -0.25f, 0.0f, 0.0f}, true},
        {"looping", true, {0.25f, 0.25f, -0.25f, -0.25f, 0.25f, 0.25f}, false},
    };
    for (const Case& c : cases) {
        // At half the output rate each source frame fills two output frames, and the volume of 0.5
        // turns 0.5 into 0.25. Two source frames thus last four of the six output frames. After
        // that the single voice leaves silence and is marked finished, while the looping one
        // starts again at +0.25 and is not.
        Voice voice = MakeVoice(HalfRateMono(), 0.5f, c.loop);
        std::vector<Voice*> voices{&voice};
        std::vector<float> out(12, 0.0f);
        MixVoices(voices, out.data(), 6, SdlAudioBackend::OutputRate);
        for (std::size_t i = 0; i < c.left.size(); ++i) {
            EXPECT_FLOAT_EQ(out[2 * i], c.left[i]) << c.name << " frame " << i;
            EXPECT_FLOAT_EQ(out[2 * i + 1], c.left[i]) << c.name << " mono on both sides, frame " << i;
        }
        EXPECT_EQ(voice.Finished, c.finished) << c.name;
    }
}

TEST(SdlAudioTest, VoicesAddUpAndUnheardEncodingsStaySilent) {
    // 8-bit samples are unsigned around 128: 192 is +0.5 on the left and 64 is -0.5 on the right.
    // The mono voice adds +0.5 to both sides, so the sums are 1 and 0. The 24-bit voice would
    // shift both if it were mixed.
    Voice stereo = MakeVoice(Wave(SdlAudioBackend::OutputRate, 2, 8, {192, 64}), 1.0f, false);
    Voice mono = MakeVoice(HalfRateMono(), 1.0f, false);
    std::vector<std::uint8_t> wide(6, 0x40);  // 24-bit: read but not mixed
    Voice unheard = MakeVoice(Wave(SdlAudioBackend::OutputRate, 1, 24, wide), 1.0f, false);
    std::vector<Voice*> voices{&stereo, &mono, &unheard};
    std::vector<float> out(2, 0.0f);
    MixVoices(voices, out.data(), 1, SdlAudioBackend::OutputRate);
    EXPECT_FLOAT_EQ(out[0], 0.5f + 0.5f);
    EXPECT_FLOAT_EQ(out[1], -0.5f + 0.5f);
}

// On SDL's silent device the engine's positions still move: a short clip ends, a looping one wraps.
TEST(SdlAudioTest, TheBackendKeepsTheEnginesPlayingPositions) {
    // Set before the backend opens, because SDL picks its audio driver when audio is initialised.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    std::unique_ptr<SdlAudioBackend> backend = SdlAudioBackend::TryOpen(error);
    if (backend == nullptr) GTEST_SKIP() << error;
    engine::World world;
    engine::AudioSystem::Of(world).SetBackend(std::move(backend));
    std::vector<std::uint8_t> data(2 * 2205, 0x10);  // 0.05 s of 16-bit mono at 44.1 kHz
    const auto clip = std::make_shared<engine::AudioClip>("beep", "wav", Wave(44100, 1, 16, data));
    auto& once = world.CreateGameObject("Once").AddComponent<engine::AudioSource>();
    auto& looping = world.CreateGameObject("Looping").AddComponent<engine::AudioSource>();
    for (engine::AudioSource* source : {&once, &looping}) {
        source->SetClip(clip);
        source->Play();
    }
    // Set after Play(), so looping has to work for a source that was already told to play.
    looping.Loop = true;
    // Five frames of 0.016 s make 0.08 s, longer than the 0.05 s clip. The single source has ended
    // by then, and the looping one has wrapped to about 0.03 s, below the clip's length.
    for (int frame = 0; frame < 5; ++frame)
        world.RunFrame(0.016f);
    EXPECT_FALSE(once.IsPlaying());
    EXPECT_TRUE(looping.IsPlaying());
    EXPECT_LT(looping.Time(), 0.05f);
}

}  // namespace
}  // namespace platform::sdl
