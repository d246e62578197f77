/*
 * Checks the Mixer by starting voices, mixing blocks of chosen sizes and comparing the interleaved
 * stereo output sample by sample. Play returns a handle through which a voice is later paused,
 * changed or stopped, and the tests cover what a handle still means once its voice has ended.
 * Further tests cover looping, dropping voices when the slots are full, the limiter, and mixing on
 * a second thread while voices change. MixFrames fills its buffer with a non-zero value first, so
 * a zero in the output was written by the mixer.
 */
#include "engine/audio/Mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <thread>
#include <vector>

#include "AudioTestClips.h"
#include "engine/audio/Synth.h"

namespace engine {
namespace {

using audiotest::Level;
using audiotest::MixFrames;
using audiotest::Ramp;

class MixerTest : public ::testing::Test {
protected:
    Mixer mixer;
};

TEST_F(MixerTest, SilenceWithoutVoices) {
    for (float v : MixFrames(mixer, 300))
        ASSERT_EQ(v, 0.f);
    EXPECT_EQ(mixer.FramesMixed(), 300);
}

TEST_F(MixerTest, OverlappingOneShotsSumExactlyAtLowLevels) {
    const AudioClipPtr a = Synth::Tone(Wave::Sine, 330.f, 0.05f).Volume(0.3f).Clip("a");
    const AudioClipPtr b = Synth::Tone(Wave::Saw, 510.f, 0.03f).Volume(0.25f).Clip("b");
    mixer.Play(a);
    mixer.Play(b);
    // Ten frames more than the longer clip, so the silence after both voices have ended is
    // compared too.
    const std::vector<float> out = MixFrames(mixer, a->Frames() + 10);
    for (int i = 0; i < a->Frames() + 10; ++i) {
        const float sa = i < a->Frames() ? a->Sample(i, 0) : 0.f;
        const float sb = i < b->Frames() ? b->Sample(i, 0) : 0.f;
        // Exact equality holds because the sum stays low enough for the limiter to leave it
        // untouched. A mono clip goes to both sides unchanged.
        ASSERT_EQ(out[2 * static_cast<size_t>(i)], sa + sb) << "frame " << i;
        ASSERT_EQ(out[2 * static_cast<size_t>(i) + 1], sa + sb) << "frame " << i;
    }
}

TEST_F(MixerTest, StereoClipKeepsItsChannelsApart) {
    mixer.Play(AudioClip::Make("lr", 2, {0.1f, -0.2f, 0.3f, -0.4f}));
    const std::vector<float> out = MixFrames(mixer, 2);
    EXPECT_EQ(out, (std::vector<float>{0.1f, -0.2f, 0.3f, -0.4f}));
}

TEST_F(MixerTest, PauseSilencesAndResumeContinuesFromTheSameFrame) {
    const VoiceHandle voice = mixer.Play(Ramp(1000));
    const std::vector<float> before = MixFrames(mixer, 100);
    EXPECT_FLOAT_EQ(before[2 * 99], 100e-5f);

    mixer.Pause(voice);
    EXPECT_FALSE(mixer.IsPlaying(voice));
    EXPECT_TRUE(mixer.IsPaused(voice));
    EXPECT_TRUE(mixer.IsAlive(voice));
    // Mixing goes on while the voice is paused, but its position must not move: the next frame
    // after Resume is index 100, which reads 101e-5.
    for (float v : MixFrames(mixer, 500))
        ASSERT_EQ(v, 0.f);

    mixer.Resume(voice);
    EXPECT_TRUE(mixer.IsPlaying(voice));
    const std::vector<float> after = MixFrames(mixer, 3);
    EXPECT_FLOAT_EQ(after[0], 101e-5f);
    EXPECT_FLOAT_EQ(after[4], 103e-5f);
    EXPECT_NEAR(mixer.Position(voice), 103.f / 44100.f, 1e-7f);
}

TEST_F(MixerTest, VolumeAndPanScaleEachSide) {
    struct Case {
        float volume;
        float pan;
        float left;
        float right;
    };
    // Pan lowers only the side it turns away from, in a straight line: volume 0.5 with pan 0.25
    // gives 0.4 * 0.5 * 0.75 = 0.15 on the left and the full 0.2 on the right. Volume 2 does
    // amplify, a negative volume counts as 0, and pan 7 acts as 1.
    const Case cases[] = {
        {1.f, 0.f, 0.4f, 0.4f}, {0.5f, 0.f, 0.2f, 0.2f}, {0.f, 0.f, 0.f, 0.f},     {2.f, 0.f, 0.8f, 0.8f},
        {1.f, 1.f, 0.f, 0.4f},  {1.f, -1.f, 0.4f, 0.f},  {1.f, -0.5f, 0.4f, 0.2f}, {0.5f, 0.25f, 0.15f, 0.2f},
        {-3.f, 0.f, 0.f, 0.f},  {1.f, 7.f, 0.f, 0.4f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "volume " << c.volume << " pan " << c.pan);
        // A new mixer for each row, so that voices of earlier rows do not add to the sum.
        Mixer m;
        m.Play(Level(64, 0.4f), {.volume = c.volume, .pan = c.pan});
        const std::vector<float> out = MixFrames(m, 1);
        EXPECT_NEAR(out[0], c.left, 1e-6f);
        EXPECT_NEAR(out[1], c.right, 1e-6f);
    }
}

TEST_F(MixerTest, VolumeChangeWhilePlayingGlidesThenHolds) {
    const VoiceHandle voice = mixer.Play(Level(1000, 0.5f), {.loop = true});
    MixFrames(mixer, 10);
    mixer.SetVolume(voice, 0.2f);
    // Volume reports the target at once, although the output is still on its way there.
    EXPECT_FLOAT_EQ(mixer.Volume(voice), 0.2f);
    const std::vector<float> glide = MixFrames(mixer, Mixer::kRampFrames);
    float last = 0.5f;
    for (size_t i = 0; i < glide.size(); i += 2) {
        ASSERT_LE(glide[i], last + 1e-7f) << "the level only falls";
        // The whole fall is 0.5 - 0.1 = 0.4, spread evenly over kRampFrames; the factor 1.01
        // leaves room for rounding.
        ASSERT_LT(last - glide[i], 0.4f / Mixer::kRampFrames * 1.01f) << "no jump";
        last = glide[i];
    }
    EXPECT_FLOAT_EQ(last, 0.1f);
    for (float v : MixFrames(mixer, 50))
        ASSERT_FLOAT_EQ(v, 0.1f);
}

TEST_F(MixerTest, MasterVolumeScalesEverything) {
    mixer.SetMasterVolume(0.25f);
    mixer.Play(Level(10, 0.4f));
    mixer.Play(Level(10, 0.4f), {.pan = 1.f});
    // The second voice is heard only on the right, so the sums are 0.4 and 0.8 before the master
    // volume of 0.25 brings them to 0.1 and 0.2.
    const std::vector<float> out = MixFrames(mixer, 1);
    EXPECT_FLOAT_EQ(out[0], 0.1f);
    EXPECT_FLOAT_EQ(out[1], 0.2f);
    mixer.SetMasterVolume(5.f);
    EXPECT_EQ(mixer.MasterVolume(), 1.f);
}

TEST_F(MixerTest, NonLoopingVoiceEndsInsideABlock) {
    const VoiceHandle voice = mixer.Play(Ramp(100));
    const std::vector<float> out = MixFrames(mixer, 256);
    EXPECT_FLOAT_EQ(out[2 * 99], 100e-5f);
    for (size_t i = 2 * 100; i < out.size(); ++i)
        ASSERT_EQ(out[i], 0.f);
    EXPECT_FALSE(mixer.IsPlaying(voice));
    EXPECT_FALSE(mixer.IsAlive(voice));
    EXPECT_EQ(mixer.VoiceCount(), 0);
}

TEST_F(MixerTest, VoiceEndingExactlyAtABlockEdgeIsNotPlaying) {
    const VoiceHandle voice = mixer.Play(Ramp(128));
    MixFrames(mixer, 127);
    EXPECT_TRUE(mixer.IsPlaying(voice));
    MixFrames(mixer, 1);
    EXPECT_FALSE(mixer.IsPlaying(voice));
}

TEST_F(MixerTest, LoopingVoiceWrapsSeamlessly) {
    const VoiceHandle voice = mixer.Play(Ramp(100), {.loop = true});
    std::vector<float> all;
    // The sizes add up to 451 frames and put the loop point at different places in a block; the
    // last block is longer than the clip and wraps more than once.
    for (int block : {37, 100, 1, 63, 250}) {
        const std::vector<float> out = MixFrames(mixer, block);
        all.insert(all.end(), out.begin(), out.end());
    }
    for (size_t i = 0; i < all.size() / 2; ++i) {
        ASSERT_FLOAT_EQ(all[2 * i], static_cast<float>(i % 100 + 1) * 1e-5f) << "frame " << i;
    }
    EXPECT_TRUE(mixer.IsPlaying(voice));

    mixer.SetLoop(voice, false);  // 451 frames in: ends at the end of this pass
    // Frame 451 is index 51 of the fifth pass, which leaves 49 frames.
    MixFrames(mixer, 49);
    EXPECT_FALSE(mixer.IsPlaying(voice));
}

TEST_F(MixerTest, StaleAndNullHandlesAreHarmless) {
    Mixer single(1);  // one slot, so the next voice reuses the old voice's slot
    const VoiceHandle old = single.Play(Level(1000, 0.1f));
    single.Stop(old);
    const VoiceHandle fresh = single.Play(Level(1000, 0.2f));
    // Same slot but unequal handles: this is what lets the mixer tell the ended voice from the one
    // that took its place.
    ASSERT_EQ(fresh.Slot(), old.Slot());
    ASSERT_NE(fresh, old);

    // Slot 57 does not exist in a mixer with one slot, so the lookup has to check the range as
    // well.
    const VoiceHandle beyond(57, 1);
    for (VoiceHandle h : {old, VoiceHandle{}, beyond}) {
        single.Stop(h);
        single.Pause(h);
        single.SetVolume(h, 0.f);
        single.SetPan(h, 1.f);
        single.SetLoop(h, true);
        EXPECT_FALSE(single.IsPlaying(h));
        EXPECT_FALSE(single.IsPaused(h));
        EXPECT_FALSE(single.IsAlive(h));
        EXPECT_EQ(single.Volume(h), 0.f);
    }
    single.Resume(old);
    EXPECT_TRUE(single.IsPlaying(fresh));
    const std::vector<float> out = MixFrames(single, 1);
    // Still 0.2 on both sides: neither the volume of 0 nor the pan of 1 sent through the old
    // handle reached the new voice.
    EXPECT_FLOAT_EQ(out[0], 0.2f);
    EXPECT_FLOAT_EQ(out[1], 0.2f);
}

TEST_F(MixerTest, MissingOrEmptyClipGivesTheNullHandle) {
    EXPECT_TRUE(mixer.Play(nullptr).IsNull());
    EXPECT_TRUE(mixer.Play(AudioClip::Make("empty", 1, {})).IsNull());
    EXPECT_EQ(mixer.VoiceCount(), 0);
}

TEST_F(MixerTest, FullMixerDropsItsOldestOneShotNeverALoop) {
    Mixer two(2);
    const VoiceHandle music = two.Play(Level(100, 0.1f), {.loop = true});
    const VoiceHandle first = two.Play(Level(100, 0.1f));
    const VoiceHandle second = two.Play(Level(100, 0.1f));
    // The loop is the oldest voice, yet the third Play takes the slot of the oldest voice that
    // does not loop.
    EXPECT_TRUE(two.IsPlaying(music));
    EXPECT_FALSE(two.IsAlive(first));
    EXPECT_TRUE(two.IsPlaying(second));

    Mixer loops(1);
    const VoiceHandle hum = loops.Play(Level(100, 0.1f), {.loop = true});
    // With loops in every slot there is nothing to drop, so the new sound is refused with the null
    // handle.
    EXPECT_TRUE(loops.Play(Level(100, 0.1f)).IsNull());
    EXPECT_TRUE(loops.IsPlaying(hum));
}

TEST_F(MixerTest, StopAllEndsEveryVoice) {
    const VoiceHandle a = mixer.Play(Level(100, 0.1f), {.loop = true});
    const VoiceHandle b = mixer.Play(Level(100, 0.1f), {.paused = true});
    EXPECT_TRUE(mixer.IsPaused(b));
    mixer.StopAll();
    EXPECT_FALSE(mixer.IsAlive(a));
    EXPECT_FALSE(mixer.IsAlive(b));
    for (float v : MixFrames(mixer, 10))
        ASSERT_EQ(v, 0.f);
}

TEST_F(MixerTest, LimiterKeepsManyLoudVoicesInsideTheRangeAndThenLetsGo) {
    const AudioClipPtr loud = Synth::Tone(Wave::Square, 97.f, 0.5f).Envelope(0.f, 0.f, 1.f, 0.f).Clip("loud");
    // Fills every slot with the same loud wave at the highest volume, so the voices add up in step
    // and far exceed the range.
    for (int i = 0; i < Mixer::kDefaultMaxVoices; ++i)
        mixer.Play(loud, {.volume = Mixer::kMaxVolume});
    float peak = 0.f;
    for (int block = 0; block < 30; ++block) {
        for (float v : MixFrames(mixer, 1024)) {
            ASSERT_TRUE(std::isfinite(v));
            ASSERT_LT(std::fabs(v), 1.f);
            peak = std::max(peak, std::fabs(v));
        }
    }
    EXPECT_GT(peak, 0.9f) << "loud stays loud, only limited";

    // Three seconds after the noise a quiet sound passes unchanged again.
    MixFrames(mixer, 3 * 44100);
    mixer.Play(Level(10, 0.3f));
    // Exact equality: the limiter's gain has to be back at precisely 1, not just close to it.
    EXPECT_EQ(MixFrames(mixer, 1)[0], 0.3f);
}

TEST_F(MixerTest, MixingOnAnotherThreadWhileTheGameChangesVoices) {
    std::atomic<bool> done{false};
    std::atomic<long> blocks{0};
    std::thread device([&] {
        std::vector<float> out(2 * 256);
        while (!done) {
            mixer.Mix(out.data(), 256);
            for (float v : out) {
                // Written as a negated comparison so that NaN fails too, since any comparison with
                // NaN is false.
                if (!(std::fabs(v) < 1.f)) std::abort();
            }
            ++blocks;
        }
    });
    const AudioClipPtr clip = Ramp(300, 1e-3f);
    std::vector<VoiceHandle> voices;
    for (int i = 0; i < 20000; ++i) {
        switch (i % 5) {
            case 0:
                // Runs at i = 0 first, so voices is never empty when the other cases take an index
                // modulo its size. Handles are not removed, so many later calls hit voices that
                // have already ended, which the mixer has to tolerate.
                voices.push_back(mixer.Play(clip, {.loop = (i % 3) == 0}));
                break;
            case 1:
                mixer.SetVolume(voices[static_cast<size_t>(i) % voices.size()], 0.5f);
                break;
            case 2:
                mixer.Pause(voices[static_cast<size_t>(i * 7) % voices.size()]);
                break;
            case 3:
                mixer.Resume(voices[static_cast<size_t>(i * 3) % voices.size()]);
                break;
            default:
                mixer.Stop(voices[static_cast<size_t>(i * 11) % voices.size()]);
                break;
        }
    }
    // The loop above may finish before the other thread has mixed much, so this waits for at least
    // ten blocks.
    while (blocks < 10)
        std::this_thread::yield();
    // Must be set before join, because the thread leaves its loop only when it sees the flag.
    done = true;
    device.join();
    mixer.StopAll();
    EXPECT_EQ(mixer.VoiceCount(), 0);
}

TEST(MixerSetupTest, RefusesAnImpossibleVoiceCount) {
    EXPECT_THROW(Mixer(0), std::invalid_argument);
    EXPECT_THROW(Mixer(100000), std::invalid_argument);
}

}  // namespace
}  // namespace engine
