/*
 * Composes looping tracks and short sounds in code and hands them out as clips. Each public
 * function keeps its result in a function-local static, so the first call does the rendering and
 * later calls return the stored clip. The music sits on a grid of steps: a chord progression
 * drives pad, bass and arpeggio, while drums and melodies are placed at fixed steps. Chord spans,
 * fixed steps and the sequencer's bar count therefore have to agree.
 */
#include "content/city/CitySounds.h"

#include <vector>

#include "engine/audio/Instruments.h"
#include "engine/audio/Sequencer.h"
#include "engine/audio/Sound.h"
#include "engine/audio/Synth.h"

namespace content {

using engine::AudioClipPtr;
using engine::Instruments;
using engine::NoiseColor;
using engine::Sequencer;
using engine::SequencerEnd;
using engine::Sound;
using engine::Synth;
using engine::Wave;

namespace {

// Melody steps and drum strings are written out for this value: step 64 is the start of the fifth
// bar, and a drum string has sixteen characters. Changing it alone would pull the generated parts
// away from the written ones.
constexpr int kBar = 16;  // steps of a bar: four beats of four steps

// A chord progression: one chord every `barsPerChord` bars, as the root for the bass and the notes for the
// pad.
struct Chord {
    int root;
    // Needs at least two notes when used by the arpeggio, whose pattern length would otherwise be
    // zero and is used as a divisor.
    std::vector<float> notes;
};
using Progression = std::vector<Chord>;

// All notes of a chord start together and last until the next chord begins. At two bars a chord
// that is 32 steps, so four chords fill the 128 steps of an eight-bar song.
void Pad(Sequencer& song, const Progression& chords, int barsPerChord, float volume) {
    auto& pad = song.Track("pad", Instruments::Pad(), volume);
    int step = 0;
    for (const Chord& c : chords) {
        for (float note : c.notes)
            pad.Add(step, note, kBar * barsPerChord, 0.8f);
        step += kBar * barsPerChord;
    }
}

// Plays each chord's notes one after another, an octave up, every `every` steps.
void Arpeggio(Sequencer& song, const Progression& chords, int barsPerChord, int firstBar, int every,
              float volume, float pan) {
    auto& arp = song.Track("arpeggio", Instruments::Pluck(), volume, pan);
    int chordStart = 0;
    for (const Chord& c : chords) {
        const std::vector<float>& notes = c.notes;
        for (int step = 0; step < kBar * barsPerChord; step += every) {
            int at = chordStart + step;
            // Early notes are skipped, not moved, so the pattern keeps its place under the chords:
            // with firstBar 4 the first note sounds at step 64, where the third two-bar chord
            // begins.
            if (at < firstBar * kBar) continue;
            // The pattern does not repeat its end notes. Three notes give a length of 4 and picks
            // 0, 1, 2, 1, as 3 folds back to 4 - 3 = 1; four notes give 0, 1, 2, 3, 2, 1. It
            // starts afresh with each chord.
            size_t pick = static_cast<size_t>(step / every) % (notes.size() * 2 - 2);
            if (pick >= notes.size()) pick = notes.size() * 2 - 2 - pick;  // up and down again
            // The accent falls on every fourth note. For a three-note chord that is always its
            // first note; a four-note chord repeats after six, so there the accent wanders.
            arp.Add(at, notes[pick] + 12.f, every, (step % (every * 4)) == 0 ? 1.f : 0.7f);
        }
        chordStart += kBar * barsPerChord;
    }
}

AudioClipPtr RenderNightTrack() {
    // A minor, 96 beats a minute: Am, F, C, G, two bars each; the arpeggio joins in the second half.
    Sequencer song(96.f, 8);
    const Progression chords = {
        {45, {57, 60, 64}}, {41, {53, 57, 60}}, {48, {55, 60, 64}}, {43, {55, 59, 62}}};
    Pad(song, chords, 2, 0.38f);
    auto& bass = song.Track("bass", Instruments::Bass(), 0.75f);
    int bar = 0;
    for (const Chord& c : chords) {
        for (int b = 0; b < 2; ++b, ++bar) {
            int s = bar * kBar;
            float r = static_cast<float>(c.root);
            // Leaps an octave in mid-bar and leaves by the fifth: root 45 plays 45, 45, 45, 57,
            // 45, 52, and the last note ends on the bar line.
            bass.Add(s, r, 3).Add(s + 3, r, 2, 0.7f).Add(s + 6, r, 2, 0.8f).Add(s + 8, r + 12.f, 3);
            bass.Add(s + 11, r, 2, 0.7f).Add(s + 14, r + 7.f, 2, 0.8f);
        }
    }
    Arpeggio(song, chords, 2, 4, 2, 0.3f, 0.25f);
    song.Track("kick", Instruments::Kick(), 0.9f).Hits("X.......X.......").Repeat(kBar);
    song.Track("snare", Instruments::Snare(), 0.45f).Hits("....X.......X...", 60.f, 2 * kBar).Repeat(kBar);
    song.Track("hats", Instruments::HiHat(), 0.25f, -0.2f).Hits("x.x.x.x.X.x.x.x.", 60.f, kBar).Repeat(kBar);
    auto& lead = song.Track("lead", Instruments::Lead(), 0.3f, -0.1f);
    // The melody rests for four bars and enters with the arpeggio at step 64; its last note ends
    // at step 128, where the loop starts over.
    lead.Add(64, 76, 6).Add(70, 74, 2).Add(72, 72, 4).Add(76, 71, 4);
    lead.Add(80, 72, 6).Add(86, 74, 2).Add(88, 76, 8);
    lead.Add(96, 79, 6).Add(102, 76, 2).Add(104, 74, 4).Add(108, 72, 4);
    lead.Add(112, 71, 8).Add(120, 74, 8);
    return song.Render("night city");
}

AudioClipPtr RenderDuskTrack() {
    // D dorian, 112 beats a minute: Dm7, G, Am7, C, two bars each, over a broken beat.
    Sequencer song(112.f, 8);
    const Progression chords = {
        {38, {62, 65, 69, 72}}, {43, {62, 67, 71}}, {45, {64, 67, 69, 72}}, {48, {64, 67, 72}}};
    Pad(song, chords, 2, 0.32f);
    auto& bass = song.Track("bass", Instruments::Bass(), 0.7f);
    int bar = 0;
    for (const Chord& c : chords) {
        for (int b = 0; b < 2; ++b, ++bar) {
            int s = bar * kBar;
            float r = static_cast<float>(c.root);
            // After the leap the line walks down: root 38 plays 38, 50, 38, 48, 45, and the bar's
            // last step stays silent.
            bass.Add(s, r, 2)
                .Add(s + 3, r + 12.f, 1, 0.6f)
                .Add(s + 6, r, 2, 0.8f)
                .Add(s + 10, r + 10.f, 2, 0.7f);
            bass.Add(s + 12, r + 7.f, 3, 0.8f);
        }
    }
    Arpeggio(song, chords, 2, 0, 2, 0.28f, -0.3f);
    song.Track("kick", Instruments::Kick(), 0.85f).Hits("X..X..X...X.X...").Repeat(kBar);
    song.Track("snare", Instruments::Snare(), 0.4f).Hits("....X.......X..x", 60.f, kBar).Repeat(kBar);
    song.Track("hats", Instruments::HiHat(), 0.2f, 0.3f).Hits("xxXxxxXxxxXxxxXx").Repeat(kBar);
    auto& lead = song.Track("lead", Instruments::Lead(), 0.26f, 0.15f);
    lead.Add(64, 81, 4).Add(68, 79, 2).Add(70, 77, 2).Add(72, 76, 8);
    lead.Add(80, 74, 4).Add(84, 76, 4).Add(88, 77, 8);
    lead.Add(96, 79, 4).Add(100, 81, 4).Add(104, 84, 8);
    lead.Add(112, 83, 4).Add(116, 79, 4).Add(120, 76, 8);
    return song.Render("dusk city");
}

}  // namespace

// The two statics are separate, so asking for one theme renders only that one. A theme other than
// Dusk gets the night track.
AudioClipPtr LevelMusic(CityLook::Music theme) {
    if (theme == CityLook::Music::Dusk) {
        static const AudioClipPtr dusk = RenderDuskTrack();
        return dusk;
    }
    static const AudioClipPtr night = RenderNightTrack();
    return night;
}

AudioClipPtr EndOfLevelMusic() {
    static const AudioClipPtr clip = [] {
        // Up a C major arpeggio into a held chord.
        Sequencer song(108.f, 2);
        song.Track("pluck", Instruments::Pluck(), 0.7f)
            .Add(0, 72, 2)
            .Add(2, 76, 2)
            .Add(4, 79, 2)
            .Add(6, 84, 2);
        song.Track("lead", Instruments::Lead(), 0.45f).Add(8, 88, 12);
        // The chord ends at step 28 of the 32 in two bars, after the lead (20) and the bass (24)
        // have stopped.
        song.Track("pad", Instruments::Pad(), 0.5f).Chord(8, {60, 64, 67, 72}, 20);
        song.Track("bass", Instruments::Bass(), 0.6f).Add(0, 36, 6).Add(8, 48, 16);
        song.Track("kick", Instruments::Kick(), 0.7f).Hits("X.......X.......");
        return song.Render("level complete", SequencerEnd::Once);
    }();
    return clip;
}

AudioClipPtr BossMusic() {
    static const AudioClipPtr clip = [] {
        // E phrygian at 140: a pumping bass in sixteenths, four on the floor, stabs of E and F.
        Sequencer song(140.f, 4);
        auto& bass = song.Track("bass", Instruments::Bass(), 0.7f);
        for (int bar = 0; bar < 4; ++bar) {
            // The third bar moves up a semitone, from E at 40 to F at 41. The stabs (64 to 65) and
            // the pad chord at step 32 make the same move, so the three have to be changed
            // together.
            float root = bar == 2 ? 41.f : 40.f;
            for (int step = 0; step < kBar; ++step) {
                if (step % 4 == 2) continue;
                bass.Add(bar * kBar + step, step == 14 ? root + 12.f : root, 1, step % 4 == 0 ? 1.f : 0.65f);
            }
        }
        song.Track("kick", Instruments::Kick(), 0.95f).Hits("X...X...X...X...").Repeat(kBar);
        song.Track("snare", Instruments::Snare(), 0.5f).Hits("....X.......X..x").Repeat(kBar);
        song.Track("hats", Instruments::HiHat(), 0.3f, 0.25f).Hits("x.xXx.xXx.xXx.xX").Repeat(kBar);
        auto& stabs = song.Track("stabs", Instruments::Lead(), 0.3f, -0.2f);
        for (int bar = 0; bar < 4; ++bar) {
            float root = bar == 2 ? 65.f : 64.f;
            stabs.Chord(bar * kBar, {root, root + 7.f}, 2).Chord(bar * kBar + 3, {root, root + 7.f}, 2);
            stabs.Chord(bar * kBar + 10, {root + 1.f, root + 8.f}, 3);
        }
        song.Track("pad", Instruments::Pad(), 0.25f)
            .Chord(0, {52, 55, 59}, 32)
            .Chord(32, {53, 57, 60}, 16)
            .Chord(48, {52, 55, 59}, 16);
        return song.Render("boss");
    }();
    return clip;
}

AudioClipPtr MenuMusic() {
    static const AudioClipPtr clip = [] {
        // A minor at 84: Am, F, C, E, two bars each, a slow arpeggio and soft hats.
        Sequencer song(84.f, 8);
        const Progression chords = {
            {45, {57, 60, 64}}, {41, {53, 57, 60}}, {48, {55, 60, 64}}, {40, {56, 59, 64}}};
        Pad(song, chords, 2, 0.45f);
        auto& bass = song.Track("bass", Instruments::Bass(), 0.5f);
        int bar = 0;
        for (const Chord& c : chords) {
            for (int b = 0; b < 2; ++b, ++bar)
                bass.Add(bar * kBar, static_cast<float>(c.root), 12, 0.8f);
        }
        // One note a beat gives eight notes a chord, two full rounds of the four-note pattern.
        Arpeggio(song, chords, 2, 0, 4, 0.3f, 0.2f);
        song.Track("hats", Instruments::HiHat(), 0.12f, -0.3f)
            .Hits("..x...x...x...x.", 60.f, 4 * kBar)
            .Repeat(kBar);
        return song.Render("title");
    }();
    return clip;
}

AudioClipPtr ExplosionSound() {
    // Noise whose low-pass closes from 5000 to 250 Hz makes the blast, a sine falling from 90 to
    // 32 Hz the thump, and a very short high-passed hiss the crack at the start. Normalising comes
    // after the mix, so the layers' volumes set their balance, not the final loudness.
    static const AudioClipPtr clip = Sound{Synth::Noise(NoiseColor::Pink, 1.1f, 31)
                                               .LowPass(5000.f, 250.f, 2)
                                               .Envelope(0.002f, 0.35f, 0.25f, 0.7f),
                                           Synth::Tone(Wave::Sine, 90.f, 0.6f)
                                               .Sweep(90.f, 32.f, 0.5f)
                                               .Envelope(0.002f, 0.4f, 0.f, 0.15f)
                                               .Volume(0.9f),
                                           Synth::Noise(NoiseColor::White, 0.08f, 5)
                                               .HighPass(3000.f)
                                               .Envelope(0.001f, 0.05f, 0.f, 0.02f)
                                               .Volume(0.5f)}
                                         .Normalize(0.9f)
                                         .Clip("explosion");
    return clip;
}

AudioClipPtr ClickSound() {
    // The uneven duty adds even harmonics that a plain square wave lacks; the low-pass softens the
    // top.
    static const AudioClipPtr clip = Synth::Tone(Wave::Square, 1320.f, 0.05f)
                                         .Duty(0.3f)
                                         .LowPass(4000.f)
                                         .Envelope(0.001f, 0.03f, 0.f, 0.015f)
                                         .Volume(0.5f)
                                         .Clip("click");
    return clip;
}

}  // namespace content
