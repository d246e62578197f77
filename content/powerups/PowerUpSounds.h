#pragma once
// The power-ups' sounds, synthesised once and shared.
#include "engine/audio/AudioClip.h"

namespace content {

engine::AudioClipPtr EnergySound();      // a rising rush as the carriers leave
engine::AudioClipPtr SphereSound();      // a bright chime as the sphere appears
engine::AudioClipPtr SphereShotSound();  // a short blip per homing shot
engine::AudioClipPtr PulsarWaveSound();  // a deep thump per wave
engine::AudioClipPtr LaserStartSound();  // the laser's ignition
engine::AudioClipPtr LaserHumSound();    // the laser's hum, looped while it lives
engine::AudioClipPtr LaserFanSound();    // the fan's burst

}  // namespace content
