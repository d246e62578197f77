#pragma once
// What every asteroid template sets: its parts (body, trail, emitters, explosion), its life and its habits
// (health bar, shooting), and the start parameters that its creator gives it before its first frame. An
// asteroid is a counted enemy: its creator counts it on asteroidsOnScene, and its counted explosion uncounts
// it.
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/math/Vec3.h"
#include "game/enemies/Enemy.h"

namespace engine {
class Animator;
class GameObject;
class ParticleEmitter;
}  // namespace engine

namespace skyrail {

class AsteroidParameters : public CountedEnemy {
public:
    AsteroidParameters() : CountedEnemy(GameManager::Counter::ASTEROIDS) {}

    // --- Set by the template
    engine::Ref<engine::Animator> animator;               // gets "Damage" on a hit that does not kill
    engine::Ref<engine::GameObject> objTransform;         // the visible body; its root is the asteroid's root
    engine::Ref<engine::GameObject> particleTranform;     // the trail, turned once along the first step
    engine::Ref<engine::ParticleEmitter> spawnParticle;   // played when the asteroid enters
    engine::Ref<engine::ParticleEmitter> trailParticle;   // played when the entry ends
    engine::Ref<engine::ParticleEmitter> damageParticle;  // played on a hit that does not kill
    float life = 400.f;
    bool showHealthBar = false;  // the asteroid drives the HUD's enemy health bar
    bool shootOnPlayer = false;  // the asteroid fires shots at the player
    std::string shotPath = "Shot_03";
    float shootRate = 1.f;  // seconds between two shots
    float shootTime = 0.f;  // seconds since the last shot

    // --- Drawn or derived on the first frame
    engine::Vec3 randomRotation;  // spin axis of the body
    float speedX = 0.f;           // travel along the rail, degrees per second
    float speedY = 0.f;           // sinking, units per second

    // --- Set by the creator before the first frame
    float speedBased = 0.f;  // base speed
    float angle = 0.f;       // ring angle, degrees
    bool bonus = false;      // carries the score bonus
    bool shield = false;     // carries the shield bonus
    int dir = 0;             // factor of the travel along the rail; its sign gives the sense

    // Set when the entry is over; until then the asteroid neither moves nor takes damage.
    bool canMove = false;
};

}  // namespace skyrail
