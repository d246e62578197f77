#pragma once
// One instrument's part in a sequencer loop: notes placed on the step grid.
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/Sound.h"

namespace engine {

// Makes the sound of one note: its frequency and how long it is held (the length of the note in steps).
// The sound may ring on past that (a release tail, a drum that ignores it); the sequencer handles the
// overlap.
using Instrument = std::function<Sound(float hz, float seconds)>;

struct SequencerNote {
    float hz;
    int step;
    int length;      // in steps, at least 1
    float velocity;  // 0 .. 1, scales the note's level
};

class SequencerTrack {
public:
    // Made by Sequencer::Track(); `steps` is the length of the loop the notes must start within.
    SequencerTrack(std::string name, Instrument instrument, float volume, float pan, int steps);

    // A note by semitone number (69 is A 440 Hz, 60 middle C; see Synth::NoteNumber for names).
    SequencerTrack& Add(int step, float semitone, int length = 1, float velocity = 1.f);
    SequencerTrack& AddHz(int step, float hz, int length = 1, float velocity = 1.f);
    // Several notes starting together.
    SequencerTrack& Chord(int step, std::initializer_list<float> semitones, int length = 1,
                          float velocity = 1.f);
    // A rhythm written one character per step from `firstStep`: 'X' a full hit, 'x' a softer one, '.' a rest;
    // spaces and '|' only help reading and take no step.
    SequencerTrack& Hits(std::string_view pattern, float semitone = 60.f, int firstStep = 0);
    // Repeats every note so far each `everySteps` until the end of the loop (write one bar, repeat it).
    SequencerTrack& Repeat(int everySteps);

    const std::string& Name() const { return name_; }
    const Instrument& Voice() const { return instrument_; }
    float Volume() const { return volume_; }
    float Pan() const { return pan_; }
    const std::vector<SequencerNote>& Notes() const { return notes_; }

private:
    void Check(int step, int length, float velocity) const;

    std::string name_;
    Instrument instrument_;
    float volume_;
    float pan_;
    int steps_;
    std::vector<SequencerNote> notes_;
};

}  // namespace engine
