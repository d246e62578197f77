/*
 * Checks AudioPlayer, which plays one main clip and overlapping one-shots as voices on a Mixer it
 * is bound to. The tests call the player, mix an exact number of frames by hand and read the
 * output, so no device or clock is involved. Ramp clips reveal the playback position through their
 * sample value, and Level clips make volumes easy to add up.
 */
#include "engine/audio/AudioPlayer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "AudioTestClips.h"

namespace engine {
namespace {

using audiotest::Level;
using audiotest::MixFrames;
using audiotest::Ramp;

class AudioPlayerTest : public ::testing::Test {
protected:
    // Left channel of the next frame.
    float Next() { return MixFrames(mixer, 1)[0]; }

    // Declared before the player, which holds on to it: members are destroyed in reverse order, so
    // the mixer outlives the player.
    Mixer mixer;
    AudioPlayer player{mixer};
};

TEST_F(AudioPlayerTest, PlayStartsTheClipAndPlayAgainRestartsIt) {
    player.SetClip(Ramp(1000));
    EXPECT_FALSE(player.IsPlaying());
    player.Play();
    EXPECT_TRUE(player.IsPlaying());
    MixFrames(mixer, 200);
    // Ramp's sample n is (n + 1) * 1e-5, so after 200 mixed frames the next one is index 200 and
    // reads 201e-5.
    EXPECT_FLOAT_EQ(Next(), 201e-5f);
    player.Play();
    EXPECT_FLOAT_EQ(Next(), 1e-5f) << "from the beginning, and the old voice is gone";
    EXPECT_EQ(mixer.VoiceCount(), 1);
}

TEST_F(AudioPlayerTest, MainClipEndsUnlessItLoops) {
    player.SetClip(Ramp(100));
    player.Play();
    MixFrames(mixer, 100);
    EXPECT_FALSE(player.IsPlaying());

    player.SetLoop(true);
    player.Play();
    MixFrames(mixer, 250);
    EXPECT_TRUE(player.IsPlaying());
    // 250 frames through a 100-frame loop leave the voice at index 50, which reads 51e-5. That
    // read moves it to 51, so 49 more frames finish the pass.
    EXPECT_FLOAT_EQ(Next(), 51e-5f);
    player.SetLoop(false);  // the voice finishes this pass and ends
    MixFrames(mixer, 49);
    EXPECT_FALSE(player.IsPlaying());
}

TEST_F(AudioPlayerTest, PauseHoldsEverythingAndResumeContinues) {
    player.SetClip(Ramp(1000));
    player.Play();
    player.PlayOneShot(Level(1000, 0.25f));
    MixFrames(mixer, 10);

    player.Pause();
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_TRUE(player.IsPaused());
    EXPECT_EQ(player.OneShotCount(), 1);
    for (float v : MixFrames(mixer, 300))
        ASSERT_EQ(v, 0.f);

    player.UnPause();
    EXPECT_TRUE(player.IsPlaying());
    // Ten frames were played before the pause, so both voices go on at index 10: the ramp gives
    // 11e-5 and the one-shot adds its 0.25.
    EXPECT_FLOAT_EQ(Next(), 11e-5f + 0.25f);
}

TEST_F(AudioPlayerTest, PlayWhilePausedRestartsWithoutAStaleBlip) {
    player.SetClip(Ramp(1000));
    player.Play();
    MixFrames(mixer, 10);
    player.Pause();
    player.Play();
    EXPECT_FALSE(player.IsPaused());
    EXPECT_TRUE(player.IsPlaying());
    // Exactly the first sample: a remainder of the paused voice, which stood at index 10, would
    // add to it.
    EXPECT_FLOAT_EQ(Next(), 1e-5f);
}

TEST_F(AudioPlayerTest, OneShotsOverlapAtSourceVolumeTimesTheirScale) {
    player.SetClip(Level(1000, 0.1f));
    player.SetVolume(0.8f);
    player.Play();
    const AudioClipPtr blip = Level(100, 0.05f);
    player.PlayOneShot(blip, 0.5f);
    player.PlayOneShot(blip, 0.5f);
    player.PlayOneShot(blip);
    EXPECT_EQ(player.OneShotCount(), 3);
    // The main clip gives 0.08, the two half-scale blips 0.04 together and the full-scale one
    // 0.04, which makes 0.16.
    EXPECT_NEAR(Next(), 0.8f * 0.1f + 2 * 0.8f * 0.5f * 0.05f + 0.8f * 0.05f, 1e-6f);
    EXPECT_TRUE(player.IsPlaying()) << "one-shots leave the main clip alone";

    // Together with the frame read by Next this makes 100, the blip's whole length.
    MixFrames(mixer, 99);
    EXPECT_EQ(player.OneShotCount(), 0);
    EXPECT_NEAR(Next(), 0.08f, 1e-6f);
}

TEST_F(AudioPlayerTest, VolumeChangeReachesTheSoundingVoices) {
    player.SetClip(Level(5000, 0.5f));
    player.Play();
    player.PlayOneShot(Level(5000, 0.1f), 0.5f);
    MixFrames(mixer, 10);
    player.SetVolume(0.5f);
    // A change to a sounding voice glides over kRampFrames, so the new level can be checked only
    // after that many frames.
    MixFrames(mixer, Mixer::kRampFrames);
    EXPECT_NEAR(Next(), 0.5f * 0.5f + 0.5f * 0.5f * 0.1f, 1e-6f);

    player.SetVolume(3.f);
    EXPECT_EQ(player.Volume(), 1.f);
}

TEST_F(AudioPlayerTest, StopEndsTheClipAndEveryOneShot) {
    player.SetClip(Level(1000, 0.1f));
    player.Play();
    player.PlayOneShot(Level(1000, 0.1f));
    player.Stop();
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(player.OneShotCount(), 0);
    EXPECT_EQ(mixer.VoiceCount(), 0);
}

TEST_F(AudioPlayerTest, NewClipStopsTheOldOne) {
    player.SetClip(Level(1000, 0.1f));
    player.Play();
    player.SetClip(Level(1000, 0.2f));
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(mixer.VoiceCount(), 0);
    player.Play();
    EXPECT_FLOAT_EQ(Next(), 0.2f);
}

TEST_F(AudioPlayerTest, DestroyedPlayerFallsSilent) {
    auto temporary = std::make_unique<AudioPlayer>(mixer);
    temporary->SetClip(Level(1000, 0.1f));
    // Looping means the main voice would not end by itself, so the silence below has to come from
    // the destructor.
    temporary->SetLoop(true);
    temporary->Play();
    temporary->PlayOneShot(Level(1000, 0.1f));
    temporary.reset();
    EXPECT_EQ(mixer.VoiceCount(), 0);
    EXPECT_EQ(Next(), 0.f);
}

TEST_F(AudioPlayerTest, UnboundOrClipLessPlayerDoesNothingHarmful) {
    player.Play();  // no clip yet
    EXPECT_FALSE(player.IsPlaying());
    player.PlayOneShot(nullptr);
    EXPECT_EQ(mixer.VoiceCount(), 0);

    AudioPlayer loose;
    loose.SetClip(Level(100, 0.1f));
    loose.Play();
    loose.Pause();
    loose.Resume();
    loose.PlayOneShot(Level(100, 0.1f));
    loose.SetVolume(0.3f);
    EXPECT_FALSE(loose.IsPlaying());
    EXPECT_EQ(loose.OneShotCount(), 0);
    EXPECT_EQ(loose.Time(), 0.f);

    // The clip set while unbound is kept, so binding a mixer is enough for Play to work.
    loose.Bind(&mixer);
    loose.Play();
    EXPECT_TRUE(loose.IsPlaying());
    loose.Bind(nullptr);
    EXPECT_EQ(mixer.VoiceCount(), 0) << "leaving a mixer stops what played on it";
}

}  // namespace
}  // namespace engine
