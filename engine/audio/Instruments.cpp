/*
 * Each factory returns a capture-free function that, given a frequency and a held time, builds a
 * fresh Sound from Synth tones and noise, layering two where one is not enough. Bass, Lead and Pad
 * add their release to the held time, so a note rings on past its steps. The drums leave both
 * parameters unnamed and build from constants.
 */
#include "engine/audio/Instruments.h"

#include <algorithm>

#include "engine/audio/Synth.h"

namespace engine {

Instrument Instruments::Bass() {
    return [](float hz, float seconds) -> Sound {
        constexpr float release = 0.06f;
        // A 0.5 s note makes a 0.56 s tone, which leaves the release its own time after the held
        // part.
        const float length = seconds + release;
        return Sound{
            Synth::Tone(Wave::Saw, hz, length)
                .LowPass(std::min(hz * 8.f, 6000.f), hz * 2.f, 2)
                .Envelope(0.004f, 0.12f, 0.7f, release),
            Synth::Tone(Wave::Sine, hz * 0.5f, length).Envelope(0.004f, 0.f, 1.f, release).Volume(0.6f)};
    };
}

Instrument Instruments::Lead() {
    return [](float hz, float seconds) -> Sound {
        constexpr float release = 0.08f;
        return Synth::Tone(Wave::Square, hz, seconds + release)
            .Duty(0.25f)
            .Vibrato(5.5f, 0.12f)
            .LowPass(5000.f)
            .Envelope(0.01f, 0.1f, 0.7f, release)
            .Volume(0.6f);
    };
}

Instrument Instruments::Pad() {
    return [](float hz, float seconds) -> Sound {
        constexpr float release = 0.4f;
        const float length = seconds + release;
        // Short notes shorten the attack to half their held time: 0.2 s gives 0.1 s, and from 0.6
        // s on it stays 0.3 s.
        const float attack = std::min(0.3f, seconds * 0.5f);
        return Sound{Synth::Tone(Wave::Saw, hz * 0.997f, length)
                         .LowPass(1400.f, 2)
                         .Envelope(attack, 0.2f, 0.8f, release)
                         .Volume(0.5f),
                     Synth::Tone(Wave::Saw, hz * 1.003f, length)
                         .LowPass(1400.f, 2)
                         .Envelope(attack, 0.2f, 0.8f, release)
                         .Volume(0.5f)};
    };
}

Instrument Instruments::Pluck() {
    return [](float hz, float seconds) -> Sound {
        // No release is added here: decay and release split the length 80 to 20, so the shortest
        // pluck, 0.3 s, gets 0.24 s and 0.06 s.
        const float length = std::max(seconds, 0.3f);
        return Synth::Tone(Wave::Triangle, hz, length)
            .LowPass(std::min(hz * 10.f, 8000.f), hz * 1.5f, 1)
            .Envelope(0.002f, length * 0.8f, 0.f, length * 0.2f);
    };
}

Instrument Instruments::Kick() {
    return [](float, float) -> Sound {
        return Sound{Synth::Tone(Wave::Sine, 150.f, 0.35f)
                         .Sweep(150.f, 45.f, 0.12f)
                         .Envelope(0.001f, 0.3f, 0.f, 0.04f),
                     Synth::Noise(NoiseColor::White, 0.012f, 7).HighPass(2000.f).Volume(0.3f)};
    };
}

Instrument Instruments::Snare() {
    return [](float, float) -> Sound {
        return Sound{
            Synth::Noise(NoiseColor::White, 0.2f, 11).HighPass(1200.f).Envelope(0.001f, 0.13f, 0.f, 0.06f),
            Synth::Tone(Wave::Triangle, 185.f, 0.1f).Envelope(0.001f, 0.07f, 0.f, 0.02f).Volume(0.6f)};
    };
}

Instrument Instruments::HiHat() {
    return [](float, float) -> Sound {
        return Synth::Noise(NoiseColor::White, 0.05f, 23)
            .HighPass(7000.f, 2)
            .Envelope(0.001f, 0.03f, 0.f, 0.015f);
    };
}

}  // namespace engine
