/*
 * Checks how sounds and music start, pause, stop and expire while a small game world is advanced
 * frame by frame. The play calls return handles, which the tests use to query playback and look up
 * entries in AudioDict, and some tests also count the source components on the audio carrier.
 * Several tests expect literal handles such as 1, 2 and 3; this works because gtest builds a new
 * fixture, and with it a new world, for each test.
 */
#include "framework/audio/AudioManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/GameWorld.h"
#include "tests/support/LogCapture.h"

namespace DIDadezazev {
namespace {

using platform::engine::AudioSource;
using tarvane_test_support::GameWorld;

class AudioManagerTest : public ::testing::Test {
protected:
    void SetUp() override { game.Start(); }
    AudioManager& audio() { return game.Audio(); }
    // A source can still be listed after its destruction was requested, so those already marked
    // are left out of the count.
    std::size_t live_sources() {
        std::size_t count = 0;
        for (const auto& component : game.audio_carrier->gameObject().Components())
            if (dynamic_cast<AudioSource*>(component.get()) && !component->IsDestroyRequested()) ++count;
        return count;
    }
    // Long enough for the 50 ms test sounds to end and a tick to see it.
    void let_sounds_finish() { game.Frames(8); }

    GameWorld game;
};

TEST_F(AudioManagerTest, AtMostThreeCopiesOfOneSoundPlayAtOnce) {
    std::vector<std::int32_t> handles;
    for (int i = 0; i < 4; ++i)
        handles.push_back(audio().PlaySound("Short"));
    // The fourth call is refused with -1 and takes no handle, which is why the other sound below
    // gets 4. Copies are counted under the full path, although PlaySound was given the short name.
    EXPECT_EQ(handles, (std::vector<std::int32_t>{1, 2, 3, -1}));
    EXPECT_EQ(audio().LiveCopies("Audio/Sound/Short"), 3);
    // Another sound is counted on its own.
    EXPECT_EQ(audio().PlaySound("Other"), 4);
    EXPECT_EQ(live_sources(), 4u);
    for (std::int32_t handle : {1, 2, 3, 4})
        EXPECT_TRUE(audio().IsAudioPlaying(handle));
}

TEST_F(AudioManagerTest, FinishedSoundsAreRemovedByTheTickAndThenPlayAgain) {
    for (int i = 0; i < 3; ++i)
        audio().PlaySound("Short");
    // At 16 ms a frame, 8 frames make 128 ms, well past the 50 ms clips.
    let_sounds_finish();
    EXPECT_TRUE(audio().AudioDict().empty());
    EXPECT_EQ(audio().LiveCopies("Audio/Sound/Short"), 0);
    EXPECT_EQ(live_sources(), 0u);
    EXPECT_FALSE(audio().IsAudioPlaying(1));
    // The dictionary is empty again, yet numbering goes on after 3, so an old handle cannot come
    // to mean a new sound.
    EXPECT_EQ(audio().PlaySound("Short"), 4);
}

// Music and sound draw from one counter, whether started by name or by full path. Stopping a
// handle a second time returns false.
TEST_F(AudioManagerTest, HandlesAreNeverReused) {
    EXPECT_EQ(audio().PlayMusic("Theme"), 1);
    EXPECT_TRUE(audio().StopMusic(1));
    EXPECT_FALSE(audio().StopMusic(1));
    EXPECT_EQ(audio().PlaySound("Short"), 2);
    EXPECT_TRUE(audio().StopSound(2));
    // A clip that cannot be loaded uses no handle up.
    EXPECT_EQ(audio().PlaySound("Missing"), -1);
    EXPECT_EQ(audio().PlayMusic("Missing"), -1);
    EXPECT_EQ(audio().PlayMusicWithFullPath("Audio/Music/Second"), 3);
    EXPECT_EQ(audio().PlaySoundWithFullPath("Audio/Sound/Short"), 4);
}

// Unlike music that is switched off, a sound is not kept for later: it gets no handle, no entry
// and no source.
TEST_F(AudioManagerTest, SoundOffPlaysNothing) {
    audio().SetSoundOpen(false);
    EXPECT_FALSE(audio().IsSoundOpen());
    EXPECT_EQ(audio().PlaySound("Short"), -1);
    EXPECT_TRUE(audio().AudioDict().empty());
    EXPECT_EQ(live_sources(), 0u);
}

TEST_F(AudioManagerTest, MusicOffStaysSilentUntilSwitchedOn) {
    audio().SetMusicOpen(false);
    const std::int32_t music = audio().PlayMusic("Theme");
    ASSERT_GT(music, 0);
    EXPECT_EQ(audio().LastMusicID(), music);
    // These frames give the tick a chance to drop the entry. A silent source alone must not count
    // as finished, or there would be nothing left to start when music is switched on.
    game.Frames(5);
    EXPECT_FALSE(audio().IsAudioPlaying(music));
    ASSERT_TRUE(audio().AudioDict().contains(music));
    EXPECT_TRUE(audio().AudioDict().at(music).Pausing);
    audio().SetMusicOpen(true);
    EXPECT_TRUE(audio().IsAudioPlaying(music));
    game.Frames(5);
    EXPECT_TRUE(audio().IsAudioPlaying(music));
    audio().SetMusicOpen(false);
    game.Frames(5);
    EXPECT_FALSE(audio().IsAudioPlaying(music));
    EXPECT_TRUE(audio().AudioDict().contains(music));
}

TEST_F(AudioManagerTest, PauseAndResumeActOnTheCurrentMusicWhileMusicIsOn) {
    const std::int32_t music = audio().PlayMusic("Theme");
    audio().PauseMusic();
    game.Frames(5);
    EXPECT_TRUE(audio().AudioDict().contains(music));
    EXPECT_FALSE(audio().IsAudioPlaying(music));
    audio().ResumeMusic();
    EXPECT_TRUE(audio().IsAudioPlaying(music));

    audio().SetMusicOpen(false);
    // Resuming does not override the music switch, so the track stays silent.
    audio().ResumeMusic();
    EXPECT_FALSE(audio().IsAudioPlaying(music));
}

TEST_F(AudioManagerTest, TurningSoundOffSilencesEverythingButTheCurrentMusic) {
    const std::int32_t older = audio().PlayMusic("Second");
    // The later call makes this track the current one, and the older track then falls under the
    // sound switch.
    const std::int32_t current = audio().PlayMusic("Theme");
    const std::int32_t sound = audio().PlaySound("Short");
    audio().SetSoundOpen(false);
    EXPECT_FALSE(audio().IsAudioPlaying(sound));
    EXPECT_FALSE(audio().IsAudioPlaying(older));
    EXPECT_TRUE(audio().IsAudioPlaying(current));
    // Silence is immediate, but the entries are only expected to be gone after some frames.
    game.Frames(2);
    EXPECT_FALSE(audio().AudioDict().contains(sound));
    EXPECT_FALSE(audio().AudioDict().contains(older));
    EXPECT_TRUE(audio().AudioDict().contains(current));
}

TEST_F(AudioManagerTest, MusicVolumeIsClampedAndReportsTheVolumeBefore) {
    EXPECT_EQ(audio().SetMusicVolume(0.5f), 0.0f);  // no music yet
    const std::int32_t music = audio().PlayMusic("Theme", 0.8f);
    // The request of 1.5 is stored as 1.0 while the call returns the former 0.8. The next request,
    // -2.0, returns that 1.0 and leaves the source at 0.0.
    EXPECT_FLOAT_EQ(audio().SetMusicVolume(1.5f), 0.8f);
    EXPECT_FLOAT_EQ(audio().AudioDict().at(music).Volume, 1.0f);
    EXPECT_FLOAT_EQ(audio().SetMusicVolume(-2.0f), 1.0f);
    EXPECT_FLOAT_EQ(audio().AudioDict().at(music).Source->Volume(), 0.0f);
    // A stopped current music leaves the music operations without effect.
    audio().StopMusic(music);
    EXPECT_EQ(audio().SetMusicVolume(0.5f), 0.0f);
    audio().PauseMusic();
    audio().SetMusicOpen(true);
    EXPECT_TRUE(audio().AudioDict().empty());
}

TEST_F(AudioManagerTest, LoopingMusicOutlivesItsClipLength) {
    const std::int32_t music = audio().PlayMusic("Theme");
    game.Frames(100);  // 1.6 s of a 1 s clip
    EXPECT_TRUE(audio().IsAudioPlaying(music));
    // The third argument turns looping off, so this entry is removed once its clip has ended,
    // within the 100 frames that follow.
    const std::int32_t once = audio().PlayMusic("Second", 1.0f, false);
    game.Frames(100);
    EXPECT_FALSE(audio().AudioDict().contains(once));
}

}  // namespace
}  // namespace DIDadezazev
