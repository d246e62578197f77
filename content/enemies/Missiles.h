#pragma once
// The Sentinel boss's missiles, their explosions and their sounds:
//   "Missiles/Launch"     a missile shot straight up from the boss at each dip of a volley: it touches
//                         nothing and is gone after two seconds (SimpleMissile, dir 1);
//   "Missiles/VolleyRight" three missiles falling onto the right half of the robot's arc, each over a
//                         pulsing red ring on the rail where it will land (SimpleMissile, dir −1, under one
//                         root that carries their place in the scene);
//   "Missiles/VolleyLeft" the same on the left half: together the two volleys leave only the middle free;
//   "Missiles/Follow"     the following missile, a violet-white dart that curves in on the robot
//                         (FollowMissile);
//   "Explosions/Missile"  the burst of every missile.
// Every missile carries a trigger volume tagged "Enemy" (the robot's shots bring it down), its flight sound
// and the sparks of a hit.
#include <vector>

#include "engine/math/Vec3.h"

namespace engine {
class World;
}

namespace content {

inline constexpr const char* kLaunchMissilePath = "Missiles/Launch";
inline constexpr const char* kVolleyRightPath = "Missiles/VolleyRight";
inline constexpr const char* kVolleyLeftPath = "Missiles/VolleyLeft";
inline constexpr const char* kFollowMissilePath = "Missiles/Follow";
inline constexpr const char* kMissileExplosionPath = "Explosions/Missile";

// The ring angles on which the missiles of the right volley land; the left volley mirrors them across the
// middle of the arc.
inline constexpr float kVolleyRightAngles[] = {276.f, 285.f, 294.f};
// The height from which a volley's missiles fall.
inline constexpr float kVolleyStartHeight = 30.f;

// Where the missiles of one volley start, in world coordinates.
std::vector<engine::Vec3> VolleyStarts(bool right);

void RegisterMissileTemplates(engine::World& world);

}  // namespace content
