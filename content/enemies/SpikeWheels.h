#pragma once
// The spike wheel that the wave data names and the bosses send, and its explosion:
//   "SpikeWheel"            a dark steel wheel with a hot magenta core and a crown of spikes, rolling on the
//   rail; "Explosions/SpikeWheel" its burst of magenta sparks and steel shards, with the explosion's sound.
// The root carries SpikeWheel, its trigger volume tagged "Enemy_02" and an animator whose "Damage" trigger
// flashes the core white and makes the wheel swell for a moment. Its children are the wheel body ("Wheel"),
// the spikes ("Spikes"), both hidden until the entry ends, the entry effect ("Entry") and the sparks of a hit
// ("HitSparks"). The wheel's forward axis is its axle: SpikeWheel turns it to face the rail's centre.
#include "engine/math/Color.h"

namespace engine {
class World;
}

namespace content {

inline constexpr const char* kSpikeWheelPath = "SpikeWheel";
inline constexpr const char* kSpikeWheelExplosionPath = "Explosions/SpikeWheel";

// The wheel's measures: the tyre rolls on the rail's top, the spikes reach beyond it.
inline constexpr float kSpikeWheelTyreRadius = 1.32f;
inline constexpr float kSpikeWheelSpikeReach = 2.3f;   // from the hub to a spike's tip
// The trigger volume reaches past the spikes, so that a sideways shot from the gun (3.67 above the hub)
// meets a wheel rolling on the rail; the wheels of a chain (6.28 apart) still do not touch.
inline constexpr float kSpikeWheelVolumeRadius = 3.1f;
// The glow that marks a wheel apart from the asteroids and the robot.
inline constexpr engine::Color kSpikeWheelGlow{1.f, 0.17f, 0.84f, 1.f};

void RegisterSpikeWheelTemplates(engine::World& world);

}  // namespace content
