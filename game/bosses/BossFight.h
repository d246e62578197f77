#pragma once
// The steps both bosses take alike: the camera shake of their arrival and the end of the fight when they die.
#include "engine/core/Template.h"
#include "game/core/CameraManager.h"

namespace engine {
class Component;
}

namespace skyrail {

// How hard the camera shakes when a boss arrives and when it dies.
inline const CameraManager::ShakeParameters kBossShake{10.f, 2.f, 1.f};

// A boss is beaten: its health bar goes, the camera shakes, `explosion` (when set) is left where the boss stands,
// the enemies still on the scene stop counting so the level can end, and the boss's object is destroyed.
void EndBossFight(engine::Component& boss, engine::TemplateRef explosion);

}  // namespace skyrail
