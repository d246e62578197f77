#pragma once
// Ready-made sequencer instruments, for music written in code. Melodic ones hold for the note's length and
// then release; drums ignore pitch and length and always sound the same.
#include "engine/audio/SequencerTrack.h"

namespace engine {

class Instruments {
public:
    // A saw bass through a closing low-pass with a sine an octave below.
    static Instrument Bass();
    // A narrow square lead with a little vibrato.
    static Instrument Lead();
    // Two detuned saws, slow to rise and fall, softened by a low-pass.
    static Instrument Pad();
    // A short triangle pluck whose brightness dies away.
    static Instrument Pluck();
    static Instrument Kick();
    static Instrument Snare();
    static Instrument HiHat();
};

}  // namespace engine
