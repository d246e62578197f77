#pragma once
// What the bosses' missiles share: what they do to what they touch, and how hard the camera shakes when one is
// shot down or strikes.
#include "game/core/CameraManager.h"

namespace engine {
class Collider;
}

namespace skyrail {

inline const CameraManager::ShakeParameters kMissileShake{5.f, 0.5f, 2.f};

// A missile touched `other`. The robot (touched on any of its parts) takes `damageShare` of its maxHealth; the
// robot and the ground set the missile off. Returns whether it explodes: not on anything else, and not on the
// robot while no robot is in play.
bool MissileStrikes(engine::Collider& other, float damageShare);

}  // namespace skyrail
