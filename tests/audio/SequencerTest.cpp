/*
 * Renders small songs through the step sequencer and reads the samples back to check timing,
 * mixing and error handling. Two hand-made instruments with hard edges let note starts and tails
 * be measured to the frame. Tests that compare levels directly render with a peak of 0, which they
 * rely on to leave the mix unscaled; the normalising test asks for a real peak instead. Frame
 * arithmetic assumes 44100 frames a second, and a step's frame is rounded to the nearest whole
 * one.
 */
#include "engine/audio/Sequencer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "AudioTestClips.h"
#include "engine/audio/Instruments.h"
#include "engine/audio/Synth.h"

namespace engine {
namespace {

using audiotest::Peak;

// A burst of noise, full level from its first sample, lasting the note: shows exactly where notes begin.
Sound Burst(float, float seconds) {
    // The flat envelope replaces the default one, whose short fades would blur the first and last
    // samples. The fixed seed gives the same noise for each note.
    return Synth::Noise(NoiseColor::White, seconds, 5).Envelope(0.f, 0.f, 1.f, 0.f).Volume(0.5f);
}

// Rings for a fixed 0.3 s whatever the note's length.
Sound Bell(float hz, float) {
    // At 120 bpm a step lasts 0.125 s, so a 0.3 s bell on the last step has to ring past the end
    // of the bar.
    return Synth::Tone(Wave::Sine, hz, 0.3f).Envelope(0.f, 0.f, 1.f, 0.f).Volume(0.5f);
}

// Returns the first frame where either channel differs from exact zero, or SIZE_MAX for a silent
// clip, a value that matches no expected frame. It reads channel 1, so the clip must be stereo.
size_t FirstSound(const AudioClip& clip) {
    for (int i = 0; i < clip.Frames(); ++i) {
        if (clip.Sample(i, 0) != 0.f || clip.Sample(i, 1) != 0.f) return static_cast<size_t>(i);
    }
    return SIZE_MAX;
}

TEST(SequencerTest, LoopLastsExactlyItsBars) {
    struct Case {
        float bpm;
        int bars;
        int beats;
        int steps;
    };
    for (const Case& c : {Case{120.f, 2, 4, 4}, Case{90.f, 4, 3, 4}, Case{137.f, 8, 4, 4},
                          Case{73.5f, 3, 7, 3}, Case{400.f, 1, 1, 1}}) {
        SCOPED_TRACE(testing::Message() << c.bpm << " bpm, " << c.bars << " bars of " << c.beats);
        Sequencer song(c.bpm, c.bars, c.beats, c.steps);
        // A hit on the very last step is the likeliest to run over the end, and the clip must not
        // grow to hold it.
        song.Track("kick", Instruments::Kick()).Add(0, 36.f).Add(song.Steps() - 1, 36.f);
        const AudioClipPtr clip = song.Render("loop");
        // For 137 bpm and 8 bars of 4 beats this gives 32 * 60 / 137 = 14.0146 s, which rounds to
        // 618044 frames.
        const double seconds = c.bars * c.beats * 60.0 / static_cast<double>(c.bpm);
        EXPECT_EQ(clip->Frames(), std::llround(seconds * 44100.0));
        EXPECT_EQ(clip->Frames(), song.Frames());
        EXPECT_EQ(clip->Channels(), 2);
        EXPECT_EQ(song.Steps(), c.bars * c.beats * c.steps);
    }
}

TEST(SequencerTest, NotesStartOnTheirStep) {
    Sequencer song(120.f, 1);  // 16 steps of an eighth of a second... a sixteenth note each: 5512.5 frames
    song.Track("burst", Burst).Add(5, 60.f);
    const AudioClipPtr clip = song.Render("one note", SequencerEnd::Loop, 0.f);
    EXPECT_EQ(FirstSound(*clip), static_cast<size_t>(song.StepFrame(5)));
    EXPECT_EQ(song.StepFrame(5), 27563);  // 5 * 5512.5, rounded
    // Step 6 begins at 6 * 5512.5 = 33075 exactly. The note's start was rounded up by half a
    // frame, so its last frame may fall just before or on that boundary; the checks look one frame
    // to each side and leave the boundary itself alone.
    EXPECT_NE(clip->Sample(song.StepFrame(6) - 1, 0), 0.f);
    EXPECT_EQ(clip->Sample(song.StepFrame(6) + 1, 0), 0.f) << "a one-step note lasts one step";
}

TEST(SequencerTest, LoopWrapsTailsToTheStartAndOnceLetsThemRing) {
    Sequencer song(120.f, 1);
    song.Track("bell", Bell).Add(15, 69.f).Add(2, 81.f);
    const AudioClipPtr loop = song.Render("loop", SequencerEnd::Loop, 0.f);
    const AudioClipPtr once = song.Render("jingle", SequencerEnd::Once, 0.f);

    const int bars = song.Frames();
    // Step 15 starts at 82687.5, rounded to 82688. Adding the bell's 13230 frames and taking off
    // the bar's 88200 leaves an overhang of 7718 frames, short enough to fold back once.
    const int tail = song.StepFrame(15) + static_cast<int>(0.3 * 44100) - bars;
    ASSERT_GT(tail, 0);
    EXPECT_EQ(loop->Frames(), bars);
    EXPECT_EQ(once->Frames(), bars + tail);
    EXPECT_EQ(FirstSound(*once), static_cast<size_t>(song.StepFrame(2)) + 1) << "a sine starts at zero";
    EXPECT_EQ(FirstSound(*loop), 0u) << "the tail of the last note opens the loop";
    // Played end to end, the loop is the jingle with its overhang folded back onto the start.
    for (int i = 0; i < bars; ++i) {
        // The guard on the tail also keeps the second read inside the jingle, which ends at frame
        // bars + tail.
        const float folded = once->Sample(i, 0) + (i < tail ? once->Sample(bars + i, 0) : 0.f);
        ASSERT_FLOAT_EQ(loop->Sample(i, 0), folded) << "frame " << i;
    }
}

TEST(SequencerTest, TrackVolumePanAndVelocityScaleNotes) {
    Sequencer plain(100.f, 1);
    plain.Track("a", Bell).Add(0, 60.f);
    Sequencer shaped(100.f, 1);
    shaped.Track("a", Bell, 0.5f, 0.5f).Add(0, 60.f, 1, 0.4f);
    const AudioClipPtr p = plain.Render("plain", SequencerEnd::Loop, 0.f);
    const AudioClipPtr s = shaped.Render("shaped", SequencerEnd::Loop, 0.f);
    for (int i = 0; i < 2000; i += 97) {
        // Panning halfway to the right halves the left channel and leaves the right at full. With
        // track volume 0.5 and velocity 0.4 the left keeps 0.1 of the plain level and the right
        // 0.2.
        EXPECT_FLOAT_EQ(s->Sample(i, 0), p->Sample(i, 0) * 0.5f * 0.5f * 0.4f);
        EXPECT_FLOAT_EQ(s->Sample(i, 1), p->Sample(i, 1) * 0.5f * 0.4f);
    }
}

TEST(SequencerTest, RenderNormalisesAndIsRepeatable) {
    Sequencer song(128.f, 2);
    // Two bars are 32 steps, so Repeat(16) copies the first bar into the second.
    song.Track("bass", Instruments::Bass()).Add(0, 36.f, 4).Add(8, 43.f, 4).Repeat(16);
    song.Track("lead", Instruments::Lead(), 0.6f, -0.2f).Add(0, 72.f, 2).Add(4, 75.f, 2).Add(12, 79.f, 4);
    song.Track("pad", Instruments::Pad(), 0.4f).Chord(0, {60.f, 63.f, 67.f}, 32);
    song.Track("pluck", Instruments::Pluck(), 0.5f, 0.3f).Hits("x.x.x.x.x.x.x.x.", 84.f).Repeat(16);
    song.Track("kick", Instruments::Kick()).Hits("X...X...X...X...").Repeat(16);
    song.Track("snare", Instruments::Snare(), 0.7f).Hits("....X.......X...").Repeat(16);
    song.Track("hats", Instruments::HiHat(), 0.4f, 0.4f).Hits("xxXx xxXx xxXx xxXX").Repeat(16);
    const AudioClipPtr a = song.Render("theme", SequencerEnd::Loop, 0.8f);
    EXPECT_FLOAT_EQ(Peak(a->Samples()), 0.8f);
    // The second render must match sample for sample, so rendering may neither change the song nor
    // depend on anything that differs between calls.
    EXPECT_EQ(a->Samples(), song.Render("again", SequencerEnd::Loop, 0.8f)->Samples());
}

TEST(SequencerTest, HitsAndRepeatPlaceNotesOnTheGrid) {
    Sequencer song(120.f, 2);
    SequencerTrack& drums = song.Track("drums", Burst);
    // Spaces and the bar sign take no step, so the pattern covers eight steps from step 4 and
    // places notes on 4, 6 and 10. The copies land on 20, 22 and 26; the next would start at 36,
    // past the last step, 31.
    drums.Hits("X.x. | ..X.", 38.f, 4).Repeat(16);
    const std::vector<SequencerNote>& notes = drums.Notes();
    ASSERT_EQ(notes.size(), 6u);
    const int steps[] = {4, 6, 10, 20, 22, 26};
    // A capital X plays at full velocity and a small x at 0.6.
    const float velocities[] = {1.f, 0.6f, 1.f, 1.f, 0.6f, 1.f};
    for (size_t i = 0; i < notes.size(); ++i) {
        EXPECT_EQ(notes[i].step, steps[i]);
        EXPECT_FLOAT_EQ(notes[i].velocity, velocities[i]);
        EXPECT_NEAR(notes[i].hz, Synth::NoteHz(38.f), 1e-3f);
    }
    SequencerTrack& late = song.Track("late", Burst);
    // 30 + 4 = 34 is past the last step, so Repeat adds nothing and does not throw, whereas Add
    // refuses a step outside the song.
    late.Add(30, 60.f).Repeat(4);
    EXPECT_EQ(late.Notes().size(), 1u) << "repeats past the end of the loop are dropped";
}

TEST(SequencerTest, RefusesWhatCannotBePlayedWithAReason) {
    struct Case {
        const char* label;
        std::function<void()> make;
        const char* message;
    };
    // The song is static so that the returned track pointer stays valid after the lambda ends.
    const auto track = [] {
        static Sequencer song(120.f, 1);
        return &song.Track("bass", Burst);
    };
    const std::vector<Case> cases = {
        {"no tempo", [] { Sequencer(0.f, 4); }, "tempo"},
        {"no bars", [] { Sequencer(120.f, 0); }, "0 bars"},
        {"hours long", [] { Sequencer(20.f, 1000); }, "ten minutes"},
        {"no instrument", [] { Sequencer(120.f, 1).Track("mute", nullptr); }, "'mute'"},
        {"past the end", [&] { track()->Add(16, 60.f); }, "step 16"},
        {"before the start", [&] { track()->Add(-1, 60.f); }, "step -1"},
        {"no length", [&] { track()->Add(0, 60.f, 0); }, "0 steps long"},
        {"too loud", [&] { track()->Add(0, 60.f, 1, 2.f); }, "velocity"},
        {"inaudible", [&] { track()->AddHz(0, 0.f); }, "0.000000 Hz"},
        {"bad pattern", [&] { track()->Hits("X.o."); }, "'o'"},
        {"long pattern", [&] { track()->Hits("X...X...X...X...X"); }, "runs past"},
        {"bad peak", [] { (void)Sequencer(120.f, 1).Render("x", SequencerEnd::Loop, 2.f); }, "peak"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        try {
            c.make();
            // Reached only when the call did not throw. An exception of another type is not caught
            // here and fails the test as well.
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace engine
