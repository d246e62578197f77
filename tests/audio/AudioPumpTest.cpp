/*
 * Checks that AudioPump turns frame times into the right number of mixed frames, so voices end on
 * time without a device.
 */
#include "engine/audio/AudioPump.h"

#include <gtest/gtest.h>

#include <limits>

#include "AudioTestClips.h"

namespace engine {
namespace {

TEST(AudioPumpTest, FrameTimesAddUpToWholeSecondsOfSamples) {
    Mixer mixer;
    AudioPump pump(mixer);
    for (int i = 0; i < 600; ++i)
        pump.Pump(1.f / 60.f);
    EXPECT_EQ(mixer.FramesMixed(), 10 * 44100);
    // One step is 44100 / 144 = 306.25 frames, so the fraction must be carried over; dropping it
    // would lose 360 frames in these ten seconds.
    for (int i = 0; i < 1440; ++i)
        pump.Pump(1.f / 144.f);
    EXPECT_EQ(mixer.FramesMixed(), 20 * 44100);
}

TEST(AudioPumpTest, SilentRunEndsVoicesOnTime) {
    Mixer mixer;
    AudioPump pump(mixer);
    const VoiceHandle shot = mixer.Play(audiotest::Level(44100 / 4, 0.5f));  // a quarter of a second
    // Each step mixes 735 frames: 14 steps reach 10290 of the clip's 11025, and the fifteenth ends
    // it exactly.
    for (int i = 0; i < 14; ++i)
        pump.Pump(1.f / 60.f);
    EXPECT_TRUE(mixer.IsPlaying(shot));
    pump.Pump(1.f / 60.f);
    EXPECT_FALSE(mixer.IsPlaying(shot));

    const VoiceHandle music = mixer.Play(audiotest::Level(1000, 0.5f), {.loop = true});
    pump.Pump(3.f);  // a long hitch, mixed in blocks
    EXPECT_TRUE(mixer.IsPlaying(music));
}

TEST(AudioPumpTest, IgnoresTimeThatIsNotATime) {
    Mixer mixer;
    AudioPump pump(mixer);
    for (float bad :
         {-1.f, 0.f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        pump.Pump(bad);
    }
    EXPECT_EQ(mixer.FramesMixed(), 0);
}

}  // namespace
}  // namespace engine
