/*
 * Synthesises the power-up sounds from layered tones and noise. Each function mixes its layers,
 * normalises the mix and wraps it in a named clip held in a function-local static. The synthesis
 * therefore runs on the first call, and later calls hand out the same shared clip. Volume on a
 * layer sets its balance against the others, while Normalize sets the loudness of the finished
 * mix.
 */
#include "content/powerups/PowerUpSounds.h"

#include "engine/audio/Sound.h"
#include "engine/audio/Synth.h"

namespace content {

using engine::NoiseColor;
using engine::Sound;
using engine::Synth;
using engine::Wave;

engine::AudioClipPtr EnergySound() {
    static const engine::AudioClipPtr clip =
        Sound{Synth::Noise(NoiseColor::Pink, 1.2f, 31).LowPass(400.f, 6000.f, 2).Envelope(0.05f, 0.4f, 0.5f, 0.6f),
              Synth::Tone(Wave::Saw, 220.f, 1.f).Sweep(220.f, 880.f, 0.9f).LowPass(2400.f).Envelope(0.02f, 0.3f, 0.4f, 0.5f).Volume(0.35f)}
            .Normalize(0.6f)
            .Clip("energy");
    return clip;
}

// The second tone is a fifth above the first (1320 / 880 = 1.5). Starting 0.08 s late and lasting
// 0.7 s, it ends at 0.78 s, inside the first tone's 0.9 s.
engine::AudioClipPtr SphereSound() {
    static const engine::AudioClipPtr clip =
        Sound{Synth::Tone(Wave::Sine, 880.f, 0.9f).Vibrato(6.f, 0.3f).Envelope(0.01f, 0.2f, 0.3f, 0.6f),
              Synth::Tone(Wave::Sine, 1320.f, 0.7f).Envelope(0.01f, 0.2f, 0.2f, 0.4f).Delay(0.08f).Volume(0.5f)}
            .Normalize(0.45f)
            .Clip("sphere");
    return clip;
}

engine::AudioClipPtr SphereShotSound() {
    static const engine::AudioClipPtr clip =
        Sound{Synth::Tone(Wave::Triangle, 1800.f, 0.07f).Sweep(1800.f, 2600.f, 0.06f).Envelope(0.001f, 0.04f, 0.f, 0.02f)}
            .Normalize(0.3f)
            .Clip("sphere_shot");
    return clip;
}

// Both layers fall: the tone slides from 140 to 45 Hz while the noise filter closes from 900 to
// 150 Hz, which gives the thump its weight.
engine::AudioClipPtr PulsarWaveSound() {
    static const engine::AudioClipPtr clip =
        Sound{Synth::Tone(Wave::Sine, 90.f, 0.7f).Sweep(140.f, 45.f, 0.6f).Envelope(0.005f, 0.25f, 0.3f, 0.35f),
              Synth::Noise(NoiseColor::Pink, 0.6f, 7).LowPass(900.f, 150.f, 2).Envelope(0.005f, 0.2f, 0.2f, 0.3f).Volume(0.6f)}
            .Normalize(0.8f)
            .Clip("pulsar_wave");
    return clip;
}

engine::AudioClipPtr LaserStartSound() {
    static const engine::AudioClipPtr clip =
        Sound{Synth::Tone(Wave::Saw, 300.f, 0.5f).Sweep(200.f, 1200.f, 0.3f).LowPass(3000.f).Envelope(0.005f, 0.2f, 0.3f, 0.2f),
              Synth::Noise(NoiseColor::White, 0.3f, 11).HighPass(3000.f).Envelope(0.001f, 0.1f, 0.f, 0.1f).Volume(0.4f)}
            .Normalize(0.55f)
            .Clip("laser_start");
    return clip;
}

// No envelope here, unlike the other sounds, since a fade would be heard at each loop. Both tones
// fit whole cycles into the 2 s (220 and 441), so the end runs on into the start; keep that when
// changing pitch or length.
engine::AudioClipPtr LaserHumSound() {
    static const engine::AudioClipPtr clip =
        Sound{Synth::Tone(Wave::Saw, 110.f, 2.f).Vibrato(9.f, 0.15f).LowPass(900.f, 2),
              Synth::Tone(Wave::Square, 220.5f, 2.f).Duty(0.3f).LowPass(700.f).Volume(0.3f)}
            .Normalize(0.22f)
            .Clip("laser_hum");
    return clip;
}

// The two saws run 2 to 3 Hz apart throughout the sweep, so they beat against each other and sound
// wider than one.
engine::AudioClipPtr LaserFanSound() {
    static const engine::AudioClipPtr clip =
        Sound{Synth::Tone(Wave::Saw, 520.f, 1.2f).Sweep(900.f, 400.f, 1.f).LowPass(2600.f).Envelope(0.005f, 0.3f, 0.4f, 0.6f),
              Synth::Tone(Wave::Saw, 523.f, 1.2f).Sweep(903.f, 402.f, 1.f).LowPass(2600.f).Envelope(0.005f, 0.3f, 0.4f, 0.6f).Volume(0.8f),
              Synth::Noise(NoiseColor::White, 0.4f, 5).HighPass(2500.f).Envelope(0.001f, 0.15f, 0.f, 0.2f).Volume(0.35f)}
            .Normalize(0.55f)
            .Clip("laser_fan");
    return clip;
}

}  // namespace content
