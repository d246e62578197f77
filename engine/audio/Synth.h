#pragma once
// The synthesiser's starting points: tones and noise bursts, shaped further through SynthLayer and mixed
// through Sound. Everything it makes depends only on its arguments (and a noise seed), never on chance.
#include <cstdint>
#include <string_view>

#include "engine/audio/Sound.h"
#include "engine/audio/SynthLayer.h"

namespace engine {

class Synth {
public:
    // A tone of a wave at a frequency (above 0, at most 22050 Hz) lasting `seconds` (above 0, at most 600).
    static SynthLayer Tone(Wave wave, float hz, float seconds);
    // A burst of noise; the same seed gives the same burst.
    static SynthLayer Noise(NoiseColor color, float seconds, std::uint32_t seed = 1);

    // Frequency of a semitone number: 69 is A at 440 Hz, 60 middle C, each step up one semitone.
    static float NoteHz(float semitone);
    static float Semitone(float hz);
    // Semitone number of a note name: a letter A-G, an optional # or b, an octave from -1 to 9 ("C4" is 60,
    // "A4" 69, "F#2" 42). Throws std::invalid_argument for anything else.
    static float NoteNumber(std::string_view name);
};

}  // namespace engine
