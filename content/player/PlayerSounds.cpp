/*
 * Synthesises the shot clip from a falling square-wave tone and a much shorter burst of
 * high-passed noise, then normalises the mix. The function-local static runs the synthesis once,
 * on the first call, and later calls return the same shared clip, so a change made through one
 * pointer would reach every user of it.
 */
#include "content/player/PlayerSounds.h"

#include "engine/audio/Sound.h"
#include "engine/audio/Synth.h"

namespace content {

using engine::NoiseColor;
using engine::Sound;
using engine::Synth;
using engine::Wave;

engine::AudioClipPtr ShotSound() {
    static const engine::AudioClipPtr clip = Sound{Synth::Tone(Wave::Square, 1500.f, 0.09f)
                                                       .Duty(0.25f)
                                                       .Sweep(1500.f, 520.f, 0.08f)
                                                       .LowPass(3800.f)
                                                       .Envelope(0.001f, 0.05f, 0.f, 0.03f),
                                                   Synth::Noise(NoiseColor::White, 0.03f, 17)
                                                       .HighPass(5000.f)
                                                       .Envelope(0.001f, 0.015f, 0.f, 0.01f)
                                                       .Volume(0.35f)}
                                                 .Normalize(0.45f)
                                                 .Clip("shot");
    return clip;
}

}  // namespace content
