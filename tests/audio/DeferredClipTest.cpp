// Music made when it is first heard: a deferred clip knows its length at once, is made once, never by a
// silent mixer, and sounds exactly as a clip made up front.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <vector>

#include "AudioTestClips.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioPump.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Instruments.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/Sequencer.h"
#include "engine/core/World.h"

namespace engine {
namespace {

using audiotest::MixFrames;

// A deferred mono clip whose samples are those of audiotest::Ramp, counting how often they are made.
struct CountedRamp {
    std::shared_ptr<std::atomic<int>> made = std::make_shared<std::atomic<int>>(0);
    AudioClipPtr clip;
    explicit CountedRamp(int frames) {
        auto count = made;
        clip = AudioClip::MakeDeferred("ramp", 1, frames, [count, frames] {
            ++*count;
            return audiotest::Ramp(frames)->Samples();
        });
    }
};

TEST(DeferredClipTest, KnowsItsLengthAtOnceAndMakesItsSamplesOnceWhenRead) {
    CountedRamp ramp(500);
    EXPECT_EQ(ramp.clip->Frames(), 500);
    EXPECT_FALSE(ramp.clip->Ready());
    EXPECT_EQ(*ramp.made, 0);
    EXPECT_FLOAT_EQ(ramp.clip->Sample(9, 0), 10e-5f);
    EXPECT_EQ(ramp.clip->Samples(), audiotest::Ramp(500)->Samples());
    EXPECT_TRUE(ramp.clip->Ready());
    EXPECT_EQ(*ramp.made, 1);
}

TEST(DeferredClipTest, AMakerThatGetsItWrongGivesSilenceAtTheGivenLength) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* label;
        std::vector<float> made;
    };
    for (const Case& c : {Case{"too few", {0.5f, 0.5f}}, Case{"too many", std::vector<float>(9, 0.5f)},
                          Case{"not finite", {0.5f, nan, 0.5f, 0.5f}}}) {
        SCOPED_TRACE(c.label);
        const AudioClipPtr clip =
            AudioClip::MakeDeferred("broken", 2, 2, [made = c.made] { return made; });
        EXPECT_EQ(clip->Samples(), std::vector<float>(4, 0.f));
        EXPECT_EQ(clip->Frames(), 2);
    }
}

TEST(DeferredClipTest, RefusesAShapeItCannotPlay) {
    auto maker = [] { return std::vector<float>{}; };
    EXPECT_THROW(AudioClip::MakeDeferred("surround", 6, 10, maker), std::invalid_argument);
    EXPECT_THROW(AudioClip::MakeDeferred("negative", 2, -1, maker), std::invalid_argument);
    EXPECT_THROW(AudioClip::MakeDeferred("no maker", 2, 10, nullptr), std::invalid_argument);
}

TEST(DeferredClipTest, AnAudibleMixerMakesTheClipBeforeTheVoiceStarts) {
    Mixer mixer;
    CountedRamp ramp(1000);
    mixer.Play(ramp.clip);
    EXPECT_TRUE(ramp.clip->Ready()) << "made on the game's thread, not in the sound device's callback";
    EXPECT_FLOAT_EQ(MixFrames(mixer, 100)[2 * 99], 100e-5f);
}

TEST(DeferredClipTest, ASilentMixerPlaysVoicesToTheirEndWithoutMakingThem) {
    Mixer mixer;
    mixer.SetAudible(false);
    AudioPump pump(mixer);
    CountedRamp once(44100 / 4);
    CountedRamp loop(1000);
    const VoiceHandle shot = mixer.Play(once.clip);
    const VoiceHandle music = mixer.Play(loop.clip, {.loop = true});
    for (int i = 0; i < 14; ++i)
        pump.Pump(1.f / 60.f);
    EXPECT_TRUE(mixer.IsPlaying(shot));
    pump.Pump(1.f / 60.f);
    EXPECT_FALSE(mixer.IsPlaying(shot)) << "a quarter of a second is over";
    EXPECT_TRUE(mixer.IsPlaying(music));
    EXPECT_EQ(*once.made + *loop.made, 0);

    // Heard from now on: the playing voice's clip is made, and it carries on where it had got to.
    mixer.SetAudible(true);
    EXPECT_EQ(*loop.made, 1);
    const int at = static_cast<int>(std::lround(mixer.Position(music) * 44100.f));
    EXPECT_FLOAT_EQ(MixFrames(mixer, 1)[0], static_cast<float>(at + 1) * 1e-5f);
}

TEST(DeferredClipTest, AdvancingMovesVoicesExactlyAsMixingDoes) {
    // Two mixers given the same voices and volume glides; one mixes, the other only advances. Afterwards
    // both sound the same, sample for sample (the levels stay below the limiter).
    Mixer mixed, advanced;
    for (Mixer* m : {&mixed, &advanced}) {
        const VoiceHandle a = m->Play(audiotest::Level(3000, 0.1f), {.volume = 0.5f, .loop = true});
        const VoiceHandle b = m->Play(audiotest::Ramp(700), {.pan = 0.3f});
        m->Play(audiotest::Level(500, 0.2f));
        if (m == &mixed) {
            MixFrames(*m, 100);
        } else {
            m->Advance(100);
        }
        m->SetVolume(a, 1.5f);  // glides over the next 256 frames
        m->SetPan(b, -0.5f);
        if (m == &mixed) {
            MixFrames(*m, 130);
        } else {
            m->Advance(130);
        }
    }
    EXPECT_EQ(advanced.FramesMixed(), mixed.FramesMixed());
    EXPECT_EQ(advanced.VoiceCount(), mixed.VoiceCount());
    EXPECT_EQ(MixFrames(advanced, 4000), MixFrames(mixed, 4000));
}

TEST(DeferredClipTest, SequencedMusicIsTheSameMadeLateAsTheNotesAddUpTo) {
    // A loop and a jingle, each rendered twice: the clip read at once and the clip read after a silent
    // run are the same, and a jingle's length is known before a note is rendered.
    int voiced = 0;
    Instrument counted = [&voiced](float hz, float seconds) {
        ++voiced;
        return Instruments::Pluck()(hz, seconds);
    };
    Sequencer song(120.f, 1);
    song.Track("pluck", counted, 0.6f, 0.2f).Add(0, 60, 2).Add(4, 64, 2).Add(8, 60, 2).Add(14, 72, 2);
    song.Track("kick", Instruments::Kick(), 0.8f).Hits("X...X...X...X...");
    const AudioClipPtr loop = song.Render("loop");
    EXPECT_EQ(voiced, 0) << "a loop's length is its bars";
    const AudioClipPtr once = song.Render("once", SequencerEnd::Once);
    EXPECT_GT(once->Frames(), song.Frames()) << "the last pluck rings past the bars";
    EXPECT_FALSE(once->Ready());

    Mixer silent;
    silent.SetAudible(false);
    silent.Play(loop, {.loop = true});
    silent.Advance(44100);
    EXPECT_FALSE(loop->Ready());

    EXPECT_EQ(loop->Samples(), song.Render("again")->Samples());
    EXPECT_EQ(once->Samples(), song.Render("again", SequencerEnd::Once)->Samples());
    EXPECT_EQ(static_cast<int>(once->Samples().size()), 2 * once->Frames());
}

// An output that only counts what it is asked to play.
class CountingOutput : public AudioOutput {
public:
    void Pump(float) override { ++pumps; }
    int pumps = 0;
};

TEST(DeferredClipTest, AWorldWithoutASoundDeviceNeverMakesItsMusic) {
    World world;
    CountedRamp music(44100);
    AudioSource& source = world.CreateObject("music").AddComponent<AudioSource>();
    source.SetClip(music.clip);
    source.SetLoop(true);
    source.Play();
    world.StepFrames(60);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(*music.made, 0);

    CountingOutput device;
    world.Get<AudioSystem>().SetOutput(&device);
    EXPECT_EQ(*music.made, 1) << "the device hears the music that is playing";
    world.StepFrames(2);
    EXPECT_EQ(device.pumps, 2);
    world.Get<AudioSystem>().SetOutput(nullptr);
}

}  // namespace
}  // namespace engine
