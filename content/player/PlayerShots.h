#pragma once
// The robot's shot and its explosion, as templates:
//   "Shot_01"       a glowing bolt with a short trail and a trigger volume, carrying SimpleShot;
//   "Explosion_01"  a burst of additive sparks round a flash that plays the explosion sound through the
//                   sound manager (Explosion) and removes itself when its sparks are gone.
#include "engine/math/Color.h"

namespace engine {
class World;
}

namespace content {

inline constexpr const char* kPlayerShotPath = "Shot_01";
inline constexpr const char* kPlayerExplosionPath = "Explosion_01";
// The radius of the shot's trigger volume.
inline constexpr float kPlayerShotRadius = 0.7f;

void RegisterPlayerShotTemplates(engine::World& world);

}  // namespace content
