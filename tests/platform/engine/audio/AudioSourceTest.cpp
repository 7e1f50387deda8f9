/*
 * Checks how WAV data is measured and how a source plays a clip as world frames advance. The wav
 * helper assembles small silent files byte by byte, so clip lengths are known exactly, and clip
 * wraps such bytes as an asset. The fixture owns a world with one source in it, and the tests move
 * time only through frames, so no real clock or sound device is involved in the checks.
 */
#include "platform/engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/assets/Assets.h"
#include "platform/engine/scene/World.h"
#include "tests/support/LogCapture.h"

namespace platform::engine {
namespace {

// Writes the low byte first, as RIFF files require: 44100 becomes 44 AC 00 00.
void put_u32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void put_u16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
// Copies exactly four characters and no terminator, so the tag must have at least four.
void put_tag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(tag[i]));
}

// A silent PCM file: `frames` frames at `rate` Hz, 16-bit, `channels` channels, with an extra
// chunk before the data as real files often have.
std::vector<std::uint8_t> wav(std::uint32_t frames, std::uint32_t rate, std::uint16_t channels = 1,
                              std::uint16_t format = 1) {
    // Two bytes per sample: 22050 stereo frames take 22050 * 2 * 2 = 88200 bytes.
    const std::uint32_t data_size = frames * channels * 2;
    std::vector<std::uint8_t> out;
    put_tag(out, "RIFF");
    // The RIFF size counts what follows this field: the WAVE tag, the fmt chunk, the padded LIST
    // chunk and the data chunk. For 88200 data bytes that is 4 + 24 + 12 + 88208 = 88248.
    put_u32(out, 4 + (8 + 16) + (8 + 3 + 1) + (8 + data_size));
    put_tag(out, "WAVE");
    put_tag(out, "fmt ");
    put_u32(out, 16);
    put_u16(out, format);
    put_u16(out, channels);
    put_u32(out, rate);
    put_u32(out, rate * channels * 2);
    put_u16(out, static_cast<std::uint16_t>(channels * 2));
    put_u16(out, 16);
    put_tag(out, "LIST");
    // The chunk size leaves out the padding byte, so a reader must skip four bytes, not three, to
    // land on the data tag.
    put_u32(out, 3);
    for (char c : {'a', 'b', 'c', '\0'})  // odd size: padded to even
        out.push_back(static_cast<std::uint8_t>(c));
    put_tag(out, "data");
    put_u32(out, data_size);
    out.resize(out.size() + data_size, 0);
    return out;
}

std::shared_ptr<AudioClip> clip(std::string name, std::vector<std::uint8_t> bytes,
                                std::string encoding = "wav") {
    return std::make_shared<AudioClip>(std::move(name), std::move(encoding), std::move(bytes));
}

TEST(WavInfoTest, ReadsTheShapeOfPcmFilesAndRefusesTheRest) {
    WavInfo info;
    ASSERT_TRUE(WavInfo::TryRead(wav(22050, 44100, 2), info));
    EXPECT_EQ(info.SampleRate, 44100);
    EXPECT_EQ(info.Channels, 2);
    EXPECT_EQ(info.BitsPerSample, 16);
    EXPECT_EQ(info.FrameCount, 22050u);
    // 22050 frames at 44100 per second last half a second.
    EXPECT_FLOAT_EQ(info.Length, 0.5f);

    const std::vector<std::uint8_t> whole = wav(1000, 8000);
    // The data chunk still announces 2000 bytes, of which only 1990 remain.
    const std::vector<std::uint8_t> truncated(whole.begin(), whole.end() - 10);
    std::vector<std::uint8_t> not_riff = wav(10, 8000);
    not_riff[0] = 'X';
    // In order: no bytes, a cut data chunk, a wrong leading tag, a format code other than PCM's 1,
    // and a sample rate of zero, for which no length can be computed.
    const std::vector<std::vector<std::uint8_t>> bad = {
        {}, truncated, not_riff, wav(10, 8000, 1, 3), wav(10, 0)};
    for (const auto& bytes : bad)
        EXPECT_FALSE(WavInfo::TryRead(bytes, info));
    // A length that cannot be determined is reported as zero, both for no clip and for an encoding
    // that is not measured.
    EXPECT_EQ(ClipLength(nullptr), 0.0f);
    EXPECT_EQ(ClipLength(clip("music", {1, 2, 3}, "ogg").get()), 0.0f);
}

class AudioSourceTest : public ::testing::Test {
protected:
    // The world must be declared before source, because members are initialised in declaration
    // order and the reference binds to a component made in that world.
    AudioSourceTest() : source(world.CreateGameObject("DefaultAudioSource").AddComponent<AudioSource>()) {}
    void frames(int count, float dt = 0.1f) {
        for (int i = 0; i < count; ++i)
            world.RunFrame(dt);
    }
    World world;
    AudioSource& source;
};

TEST_F(AudioSourceTest, ASoundStopsPlayingOnceItsLengthHasPassed) {
    source.SetClip(clip("Common_ButtonClick", wav(2500, 10000)));  // 0.25 s
    EXPECT_FLOAT_EQ(source.ClipLength(), 0.25f);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    frames(2);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_FLOAT_EQ(source.Time(), 0.2f);
    // The third frame would bring the time to 0.3 s, past the 0.25 s length, so the source stops
    // and its time goes back to zero.
    frames(1);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.Time(), 0.0f);
    source.Play();  // plays again from the start
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(AudioSourceTest, ALoopingClipWrapsAndAPausedOneHoldsItsPlace) {
    source.SetClip(clip("Lobby", wav(2500, 10000)));
    source.Loop = true;
    source.Play();
    frames(3);
    EXPECT_TRUE(source.IsPlaying());
    // Three frames make 0.3 s, and wrapping at 0.25 s leaves 0.05 s. The comparison has a
    // tolerance because float steps are added up.
    EXPECT_NEAR(source.Time(), 0.05f, 1e-5f);
    source.Pause();
    frames(3);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_NEAR(source.Time(), 0.05f, 1e-5f);
    source.UnPause();
    frames(1);
    // The paused frames add nothing, so one more frame gives 0.05 + 0.1 = 0.15 s.
    EXPECT_NEAR(source.Time(), 0.15f, 1e-5f);
}

TEST_F(AudioSourceTest, NothingPlaysWithoutAClipOrOnADisabledSource) {
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    // This clip lasts a full second and no frame runs in this test, so the stops below cannot come
    // from reaching its end.
    source.SetClip(clip("Hit", wav(10000, 10000)));
    source.Play();
    source.SetClip(clip("Other", wav(10000, 10000)));  // changing the clip stops the source
    EXPECT_FALSE(source.IsPlaying());
    source.Play();
    source.SetEnabled(false);  // disabling stops it
    EXPECT_FALSE(source.IsPlaying());
    // Capturing starts only now, so the warning found must come from the Play call on the disabled
    // source.
    tarvane_test_support::LogCapture log;
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(
        log.Contains("[W]> AudioSource.Play: can not play a disabled audio source on [DefaultAudioSource]"));
}

TEST_F(AudioSourceTest, AnUnmeasuredClipEndsAtOnceUnlessItLoops) {
    source.SetClip(clip("Battle", {0, 1, 2}, "ogg"));
    source.Play();
    frames(1);
    EXPECT_FALSE(source.IsPlaying());
    // With a length of zero there is no end to wrap at: a looping source keeps playing while its
    // time stays at zero.
    source.Loop = true;
    source.Play();
    frames(3);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(source.Time(), 0.0f);
}

TEST_F(AudioSourceTest, SourcesAreListedForTheBackendUntilDestroyed) {
    AudioSource& second = source.gameObject().AddComponent<AudioSource>();
    second.SetVolume(1.5f);
    // Volume is limited to 1, so 1.5 is stored as 1.
    EXPECT_EQ(second.Volume(), 1.0f);
    AudioSystem& audio = AudioSystem::Of(world);
    EXPECT_EQ(audio.Sources(), (std::vector<AudioSource*>{&source, &second}));
    Object::Destroy(&second);
    // The list is checked after one frame, so the removal has to be done by then and need not
    // happen inside Destroy.
    frames(1);
    EXPECT_EQ(audio.Sources(), std::vector<AudioSource*>{&source});
}

}  // namespace
}  // namespace platform::engine
