#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <vector>

#include "AudioTestClips.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"

namespace engine {
namespace {

using audiotest::Level;

class AudioSourceTest : public ::testing::Test {
protected:
    void Step(int frames = 1) { world.StepFrames(frames, 1.f / 30.f); }
    Mixer& mixer() { return world.Get<AudioSystem>().mixer(); }

    World world;
    GameObject& object = world.CreateObject("speaker");
    AudioSource& source = object.AddComponent<AudioSource>(Level(44100 / 4, 0.2f));
};

TEST_F(AudioSourceTest, PlaysOnTheWorldMixerOnRealTimeWhateverTheTimeScale) {
    world.time().timeScale = 0.f;  // the game is paused; its sounds still finish
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(mixer().VoiceCount(), 1);
    Step(7);  // 0.233 s of the 0.25 s clip
    EXPECT_TRUE(source.IsPlaying());
    Step(1);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, DestroyingTheObjectSilencesEverything) {
    source.SetLoop(true);
    source.Play();
    source.PlayOneShot(Level(44100, 0.1f));
    EXPECT_EQ(mixer().VoiceCount(), 2);
    world.Destroy(&object);
    Step();
    EXPECT_EQ(mixer().VoiceCount(), 0);
}

TEST_F(AudioSourceTest, DisablingStopsAndPlayOnEnableStartsAgain) {
    source.SetLoop(true);
    source.SetPlayOnEnable(true);
    source.Play();
    object.SetActive(false);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(mixer().VoiceCount(), 0);

    source.Play();
    source.PlayOneShot(Level(100, 0.1f));
    EXPECT_EQ(mixer().VoiceCount(), 0) << "a hidden source stays silent";

    object.SetActive(true);
    EXPECT_TRUE(source.IsPlaying());
    source.SetEnabled(false);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, PauseAndResumeFromTheGame) {
    source.Play();
    Step(2);
    const float at = source.Time();
    EXPECT_GT(at, 0.f);
    source.Pause();
    Step(3);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_FLOAT_EQ(source.Time(), at);
    source.UnPause();
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(AudioSourceTest, SystemPumpsItsOutputWithTheFramesRealTime) {
    struct Recorder : AudioOutput {
        void Pump(float seconds) override { pumped.push_back(seconds); }
        std::vector<float> pumped;
    } device;
    AudioSystem& audio = world.Get<AudioSystem>();
    audio.SetOutput(&device);
    EXPECT_TRUE(audio.HasOutput());
    world.time().timeScale = 0.5f;
    Step(2);
    EXPECT_EQ(device.pumped, (std::vector<float>{1.f / 30.f, 1.f / 30.f}));

    audio.SetOutput(nullptr);
    const auto before = audio.mixer().FramesMixed();
    Step(1);
    EXPECT_EQ(device.pumped.size(), 2u);
    EXPECT_EQ(audio.mixer().FramesMixed() - before, 1470) << "silent again: a thirtieth of a second mixed";
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// The sound device mixes on its own thread at any moment of a frame; what it hears is what the mixer holds.
float HeardLevel(Mixer& mixer) {
    const std::vector<float> out = audiotest::MixFrames(mixer, 4 * Mixer::kRampFrames);
    return out[out.size() - 2];  // the left channel once any glide is over
}

TEST_F(AudioSourceTest, AVolumeChangeReachesTheMixerInTheFramesAudioPhase) {
    source.SetLoop(true);
    source.SetVolume(0.5f);
    source.Play();  // a voice that starts takes the source's volume at once
    EXPECT_NEAR(HeardLevel(mixer()), 0.1f, 1e-6f);

    source.SetVolume(0.25f);
    EXPECT_FLOAT_EQ(source.Volume(), 0.25f);
    EXPECT_FLOAT_EQ(source.MixedVolume(), 0.5f);
    EXPECT_NEAR(HeardLevel(mixer()), 0.1f, 1e-6f) << "not before the audio phase";
    Step();
    EXPECT_FLOAT_EQ(source.MixedVolume(), 0.25f);
    EXPECT_NEAR(HeardLevel(mixer()), 0.05f, 1e-6f);

    // Up and back down within one frame: the mixer never plays the louder value.
    source.SetVolume(1.f);
    EXPECT_NEAR(HeardLevel(mixer()), 0.05f, 1e-6f);
    source.SetVolume(0.25f);
    Step();
    EXPECT_NEAR(HeardLevel(mixer()), 0.05f, 1e-6f);

    // Out-of-range values are kept within 0 .. 1, as the mixer would.
    source.SetVolume(3.f);
    EXPECT_FLOAT_EQ(source.Volume(), 1.f);
    source.SetVolume(-1.f);
    EXPECT_FLOAT_EQ(source.Volume(), 0.f);
    Step();
    EXPECT_NEAR(HeardLevel(mixer()), 0.f, 1e-6f);
}

TEST_F(AudioSourceTest, APendingVolumeOfADestroyedSourceIsDropped) {
    source.Play();
    source.SetVolume(0.3f);
    world.Destroy(&object);
    Step(2);
    EXPECT_EQ(mixer().VoiceCount(), 0);
}

}  // namespace
}  // namespace engine
