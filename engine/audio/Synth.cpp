/*
 * Creates tone and noise layers and converts between note names, semitone numbers and frequencies.
 * Tone and Noise send their numbers through SynthLayer's checked setters, then set its private
 * source fields directly as a friend. NoteNumber yields the number that NoteHz turns into hertz,
 * and Semitone is the inverse of NoteHz.
 */
#include "engine/audio/Synth.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>

namespace engine {

SynthLayer Synth::Tone(Wave wave, float hz, float seconds) {
    // Checked before Sweep runs, so the error speaks of a tone and not of a sweep start.
    if (!(std::isfinite(hz) && hz > 0.f && hz <= 0.5f * AudioClip::kSampleRate)) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", static_cast<double>(hz));
        throw std::invalid_argument(std::string("Synth: a tone of ") + text +
                                    " Hz; it must be above 0 and at most 22050 Hz");
    }
    SynthLayer l = SynthLayer().Length(seconds).Sweep(hz, hz);
    l.source_ = SynthLayer::Source::Tone;
    l.wave_ = wave;
    return l;
}

SynthLayer Synth::Noise(NoiseColor color, float seconds, std::uint32_t seed) {
    SynthLayer l = SynthLayer().Length(seconds).Seed(seed);
    l.source_ = SynthLayer::Source::Noise;
    l.color_ = color;
    return l;
}

float Synth::NoteHz(float semitone) {
    // Twelve steps double the frequency: 81 gives 440 * 2 = 880 Hz.
    return 440.f * std::exp2((semitone - 69.f) / 12.f);
}

float Synth::Semitone(float hz) {
    if (!(std::isfinite(hz) && hz > 0.f)) {
        throw std::invalid_argument("Synth: " + std::to_string(hz) +
                                    " Hz has no semitone; a frequency is above 0");
    }
    return 69.f + 12.f * std::log2(hz / 440.f);
}

float Synth::NoteNumber(std::string_view name) {
    const auto bad = [name]() {
        return std::invalid_argument("Synth: '" + std::string(name) +
                                     "' is not a note name; write a letter A-G, an optional # or b and an "
                                     "octave from -1 to 9, e.g. C4 or F#2");
    };
    // Two characters at least, so name[1] can be read below.
    if (name.size() < 2) throw bad();
    static constexpr int kLetters[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    const char letter = static_cast<char>(name[0] >= 'a' ? name[0] - ('a' - 'A') : name[0]);
    if (letter < 'A' || letter > 'G') throw bad();
    // Semitones above C within the octave. For "F#2": 5 + 1 = 6, then 12 * (2 + 1) + 6 = 42.
    int pitch = kLetters[letter - 'A'];
    size_t i = 1;
    if (name[i] == '#') {
        ++pitch;
        ++i;
    } else if (name[i] == 'b') {
        --pitch;
        ++i;
    }
    // For "C#" this is empty, which the size check below rejects.
    std::string_view octaveText = name.substr(i);
    if (octaveText == "-1") return static_cast<float>(pitch);
    if (octaveText.size() != 1 || octaveText[0] < '0' || octaveText[0] > '9') throw bad();
    return static_cast<float>(12 * (octaveText[0] - '0' + 1) + pitch);
}

}  // namespace engine
