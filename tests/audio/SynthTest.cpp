/*
 * Measures rendered samples instead of comparing them with stored audio: zero crossings stand for
 * pitch, the peak in a short window for the envelope's level, and RMS for what a filter lets
 * through. Layers are built by chaining calls, and calls on a const layer or sound leave it
 * unchanged, so one base can serve several cases. Where the default fades would disturb a
 * measurement, a flat envelope replaces them. The last tests cover refused arguments and the
 * conversion between note names, semitone numbers and hertz.
 */
#include "engine/audio/Synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "AudioTestClips.h"
#include "engine/audio/Sound.h"

namespace engine {
namespace {

using audiotest::At;
using audiotest::Peak;
using audiotest::Rms;
using audiotest::ZeroCrossings;

// Holds full level from the first sample to the last, so counts and levels taken over the whole
// layer are not lowered by fades at its ends.
SynthLayer Flat(Wave wave, float hz, float seconds) {
    return Synth::Tone(wave, hz, seconds).Envelope(0.f, 0.f, 1.f, 0.f);
}

TEST(SynthTest, TonesHaveTheirFrequency) {
    const Wave waves[] = {Wave::Sine, Wave::Square, Wave::Saw, Wave::Triangle};
    const char* names[] = {"sine", "square", "saw", "triangle"};
    for (int w = 0; w < 4; ++w) {
        for (float hz : {55.f, 440.f, 1250.f, 5000.f}) {
            SCOPED_TRACE(testing::Message() << names[w] << " " << hz << " Hz");
            const std::vector<float> s = Flat(waves[w], hz, 1.f).Render();
            ASSERT_EQ(s.size(), 44100u);
            // A tone crosses zero twice a cycle, so one second at 440 Hz gives about 880
            // crossings. The margin covers a crossing gained or lost at either end.
            EXPECT_NEAR(ZeroCrossings(s), 2.f * hz, 2.f);
            EXPECT_NEAR(Peak(s), 1.f, 0.25f) << "smoothed edges take a little off the highest notes";
        }
    }
}

TEST(SynthTest, SweepGlidesExponentially) {
    // The pitch at time t is 1000 * 0.25^t Hz. Its mean over the first tenth of a second is about
    // 933 Hz and over the last about 268 Hz, which is why the checks use those figures and not
    // 1000 and 250.
    const std::vector<float> s = Flat(Wave::Sine, 1000.f, 1.f).Sweep(1000.f, 250.f).Render();
    // Crossings in a tenth of a second show the pitch there: 1000 Hz at the start, 250 Hz at the end, and
    // halfway the geometric mean, 500 Hz (a straight line would give 625 Hz).
    EXPECT_NEAR(ZeroCrossings(s, 0, At(0.1f)), 2 * 0.1f * 933.f, 6.f);
    EXPECT_NEAR(ZeroCrossings(s, At(0.45f), At(0.55f)), 2 * 0.1f * 500.f, 4.f);
    EXPECT_NEAR(ZeroCrossings(s, At(0.9f), At(1.f)), 2 * 0.1f * 268.f, 4.f);
}

TEST(SynthTest, ShortSweepHoldsItsLastPitch) {
    const std::vector<float> s = Flat(Wave::Sine, 800.f, 1.f).Sweep(800.f, 200.f, 0.2f).Render();
    // Half a second at 200 Hz gives 200 crossings. Springing back to 800 Hz after the sweep would
    // give 800, and gliding on downwards would give far fewer than 200.
    EXPECT_NEAR(ZeroCrossings(s, At(0.5f), At(1.f)), 2 * 0.5f * 200.f, 2.f);
}

TEST(SynthTest, EnvelopeShapesTheLevel) {
    // 0.1 s attack, 0.1 s decay to 0.5, held, 0.2 s release ending with the 1 s layer.
    const std::vector<float> s =
        Synth::Tone(Wave::Sine, 2000.f, 1.f).Envelope(0.1f, 0.1f, 0.5f, 0.2f).Render();
    struct Point {
        float time;
        float level;
    };
    // At 0.15 s the decay is halfway from 1 to 0.5, so the level is 0.75. The release starts at 1
    // - 0.2 = 0.8 s, so at 0.9 s it is halfway from 0.5 to 0.
    const Point points[] = {{0.f, 0.f},   {0.05f, 0.5f}, {0.1f, 1.f},   {0.15f, 0.75f},
                            {0.5f, 0.5f}, {0.8f, 0.5f},  {0.9f, 0.25f}, {0.999f, 0.f}};
    for (const Point& p : points) {
        SCOPED_TRACE(testing::Message() << "at " << p.time << " s");
        const size_t i = At(p.time);
        // A 2000 Hz cycle is about 22 samples long, so 11 on each side are enough to hold a crest,
        // whose height is the envelope's level. The condition stops the unsigned subtraction from
        // wrapping at time 0.
        EXPECT_NEAR(Peak(s, i > 11 ? i - 11 : 0, i + 11), p.level, 0.02f);
    }
}

TEST(SynthTest, DefaultEnvelopeOnlyRemovesClicks) {
    // A square wave jumps straight to full level, so without the default fades both ends would be
    // far from zero.
    const std::vector<float> s = Synth::Tone(Wave::Square, 100.f, 0.5f).Render();
    EXPECT_LT(std::fabs(s.front()), 0.01f);
    EXPECT_LT(std::fabs(s.back()), 0.01f);
    EXPECT_NEAR(Peak(s, At(0.01f), At(0.49f)), 1.f, 0.05f);
}

TEST(SynthTest, FiltersPassAndStopTheRightBands) {
    struct Case {
        const char* label;
        std::function<SynthLayer(SynthLayer)> filter;
        float hz;
        float low;  // RMS left, as a share of the unfiltered RMS
        float high;
    };
    // A decade beyond the cutoff one pole leaves about a tenth of the amplitude and two poles
    // about a hundredth, hence the ranges 0.07 to 0.14 and 0 to 0.02. At the cutoff itself half
    // the power remains, which is an amplitude of about 0.707.
    const std::vector<Case> cases = {
        {"low-pass passes a low tone", [](SynthLayer l) { return l.LowPass(2000.f); }, 100.f, 0.97f, 1.01f},
        {"one-pole low-pass a decade up", [](SynthLayer l) { return l.LowPass(500.f); }, 5000.f, 0.07f,
         0.14f},
        {"two-pole low-pass a decade up", [](SynthLayer l) { return l.LowPass(500.f, 2); }, 5000.f, 0.f,
         0.02f},
        {"high-pass passes a high tone", [](SynthLayer l) { return l.HighPass(200.f, 2); }, 5000.f, 0.97f,
         1.01f},
        {"one-pole high-pass a decade down", [](SynthLayer l) { return l.HighPass(2000.f); }, 200.f, 0.07f,
         0.14f},
        {"two-pole high-pass a decade down", [](SynthLayer l) { return l.HighPass(2000.f, 2); }, 200.f, 0.f,
         0.02f},
        {"cutoff at the tone halves the power", [](SynthLayer l) { return l.LowPass(1000.f, 2); }, 1000.f,
         0.68f, 0.74f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const SynthLayer tone = Flat(Wave::Sine, c.hz, 0.5f);
        // Both measurements skip the first 0.1 s, where the filter is still settling. Dividing by
        // the dry RMS cancels the level of the sine itself.
        const float dry = Rms(tone.Render(), At(0.1f));
        const float wet = Rms(c.filter(tone).Render(), At(0.1f));
        EXPECT_GE(wet / dry, c.low);
        EXPECT_LE(wet / dry, c.high);
    }
}

TEST(SynthTest, CutoffSweepDarkensNoise) {
    const std::vector<float> s =
        Synth::Noise(NoiseColor::White, 1.f).Envelope(0.f, 0.f, 1.f, 0.f).LowPass(15000.f, 150.f, 2).Render();
    // Darker noise crosses zero less often. Both windows last a tenth of a second, so the counts
    // compare directly, and the factor asks for at least a tenfold drop.
    EXPECT_LT(ZeroCrossings(s, At(0.9f), At(1.f)) * 10, ZeroCrossings(s, 0, At(0.1f)));
}

TEST(SynthTest, NoiseIsTheSameForTheSameSeed) {
    for (NoiseColor color : {NoiseColor::White, NoiseColor::Pink}) {
        const std::vector<float> a = Synth::Noise(color, 0.2f, 42).Render();
        EXPECT_EQ(a, Synth::Noise(color, 0.2f, 42).Render());
        // Neighbouring seeds must already give different noise.
        EXPECT_NE(a, Synth::Noise(color, 0.2f, 43).Render());
        EXPECT_GT(Peak(a), 0.5f) << "near full scale, not a whisper";
        EXPECT_LE(Peak(a), 1.f);
    }
}

TEST(SynthTest, PinkNoiseLeansToTheLowEnd) {
    // Returns the share of the noise's RMS that survives a 200 Hz low-pass. Using the same seed
    // twice compares one stretch of noise with itself, and dividing by the raw level cancels any
    // difference in loudness between the colours.
    const auto bass = [](NoiseColor color) {
        const std::vector<float> raw = Synth::Noise(color, 1.f, 3).Render();
        const std::vector<float> low = Synth::Noise(color, 1.f, 3).LowPass(200.f, 2).Render();
        return Rms(low) / Rms(raw);
    };
    EXPECT_GT(bass(NoiseColor::Pink), 2.f * bass(NoiseColor::White));
}

TEST(SynthTest, SoundMixesDelayedLayersAndNormalises) {
    const SynthLayer a = Flat(Wave::Sine, 300.f, 0.2f).Volume(0.5f);
    const SynthLayer b = Flat(Wave::Square, 700.f, 0.2f).Volume(0.25f).Delay(0.1f);
    const Sound sound{a, b};
    // The second layer starts at 0.1 s and lasts 0.2 s, so the mix ends at 0.3 s, with both layers
    // sounding from 0.1 to 0.2 s.
    EXPECT_EQ(sound.Frames(), static_cast<int>(At(0.3f)));
    EXPECT_FLOAT_EQ(sound.Seconds(), 0.3f);

    const std::vector<float> mixed = sound.Render();
    const std::vector<float> ra = a.Render();
    const std::vector<float> rb = b.Render();
    for (size_t i = 0; i < mixed.size(); ++i) {
        // A layer's own render leaves out its delay, so the second layer's samples are looked up
        // 0.1 s earlier than their place in the mix.
        const float expected = (i < ra.size() ? ra[i] : 0.f) + (i >= At(0.1f) ? rb[i - At(0.1f)] : 0.f);
        ASSERT_FLOAT_EQ(mixed[i], expected) << "sample " << i;
    }

    EXPECT_FLOAT_EQ(Peak(sound.Normalize(0.8f).Render()), 0.8f);
    // Silence has no peak to scale from; normalising it must leave it at zero.
    const std::vector<float> silent = Sound{a.Volume(0.f)}.Normalize().Render();
    EXPECT_EQ(Peak(silent), 0.f);

    const AudioClipPtr clip = sound.Normalize(0.5f).Clip("chord");
    EXPECT_EQ(clip->Name(), "chord");
    EXPECT_EQ(clip->Channels(), 1);
    EXPECT_EQ(clip->Frames(), sound.Frames());
}

TEST(SynthTest, RefusesNonsenseWithAReason) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The base tone is valid by itself, so in the cases that use it only the call under test can
    // throw.
    const SynthLayer tone = Synth::Tone(Wave::Sine, 440.f, 1.f);
    struct Case {
        const char* label;
        std::function<void()> make;
        const char* message;
    };
    // NaN compares false with every number, so a range check that only asks whether a value is too
    // small or too large would let it through. Two cases cover it.
    const std::vector<Case> cases = {
        {"negative pitch", [] { (void)Synth::Tone(Wave::Sine, -5.f, 1.f); }, "tone of -5 Hz"},
        {"pitch past the top", [] { (void)Synth::Tone(Wave::Sine, 30000.f, 1.f); }, "30000 Hz"},
        {"no length", [] { (void)Synth::Tone(Wave::Saw, 440.f, 0.f); }, "length of 0 s"},
        {"endless", [] { (void)Synth::Noise(NoiseColor::Pink, 1e6f); }, "length"},
        {"NaN length", [nan] { (void)Synth::Noise(NoiseColor::White, nan); }, "length"},
        {"sustain above full", [&] { (void)tone.Envelope(0.f, 0.f, 1.5f, 0.f); }, "sustain level of 1.5"},
        {"negative attack", [&] { (void)tone.Envelope(-1.f, 0.f, 1.f, 0.f); }, "attack"},
        {"three poles", [&] { (void)tone.LowPass(100.f, 3); }, "3 poles"},
        {"cutoff of zero", [&] { (void)tone.HighPass(0.f); }, "cutoff"},
        {"full duty", [&] { (void)tone.Duty(1.f); }, "duty of 1"},
        {"bad sweep", [&] { (void)tone.Sweep(440.f, nan); }, "sweep end"},
        {"negative volume", [&] { (void)tone.Volume(-1.f); }, "volume of -1"},
        {"zero peak", [&] { (void)Sound(tone).Normalize(0.f); }, "peak"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        try {
            c.make();
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& e) {
            // The fragments name the refused setting, several with its value, so an exception
            // thrown for some other reason does not pass.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(SynthTest, NoteNamesAndFrequencies) {
    struct Name {
        const char* name;
        float semitone;
    };
    // A number is (octave + 1) * 12 plus the place within the octave: F#2 is 3 * 12 + 6 = 42 and
    // Bb3 is 4 * 12 + 10 = 58. Letters may be in either case.
    for (const Name& n : {Name{"C4", 60.f}, Name{"A4", 69.f}, Name{"F#2", 42.f}, Name{"Bb3", 58.f},
                          Name{"c-1", 0.f}, Name{"G9", 127.f}, Name{"e5", 76.f}}) {
        EXPECT_EQ(Synth::NoteNumber(n.name), n.semitone) << n.name;
    }
    // C10 would be 132 and C#-2 would be -11, both outside 0 to 127. The others lack a letter or
    // an octave, or have characters that do not belong.
    for (const char* bad : {"", "C", "H4", "C10", "C#", "4C", "C#-2", "Cx4"}) {
        EXPECT_THROW((void)Synth::NoteNumber(bad), std::invalid_argument) << bad;
    }
    EXPECT_FLOAT_EQ(Synth::NoteHz(69.f), 440.f);
    EXPECT_FLOAT_EQ(Synth::NoteHz(57.f), 220.f);
    // Nine semitones below A4: 440 * 2^(-9/12) = 261.626 Hz.
    EXPECT_NEAR(Synth::NoteHz(60.f), 261.626f, 0.001f);
    EXPECT_NEAR(Synth::Semitone(Synth::NoteHz(43.5f)), 43.5f, 1e-4f);
    // Zero hertz lies infinitely far below any note, so there is no number to return.
    EXPECT_THROW((void)Synth::Semitone(0.f), std::invalid_argument);
}

}  // namespace
}  // namespace engine
