#pragma once
// A missile of the Sentinel boss that flies straight up or straight down in world space. A rising one
// (dir 1) is the launch seen from the boss: it touches nothing and vanishes after lifeTime seconds. A
// falling one (dir −1) comes down onto the rail over a marker on the ground and explodes on the ground or on
// the robot, costing it a quarter of its full health. Shots and power-ups can bring either down. Missiles
// are not counted by the game manager and never run a wave step. When the level ends
// (HudManager::OnGameFinished) every missile in flight explodes silently.
//
// A template may hold several falling missiles under one root: each removes itself, the last one the root.
// Its explosions (once, shaken or silent) are the Enemy's.
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "game/enemies/Enemy.h"

namespace engine {
class Collider;
class GameObject;
class ParticleEmitter;
}  // namespace engine

namespace skyrail {

class SimpleMissile : public Enemy {
public:
    static constexpr float kPlayerDamageShare = 0.25f;  // of the robot's maxHealth

    static constexpr float kMoveSpeed = 20.f;  // units per second, rising or falling

    int dir = 1;  // 1: rises and expires; −1: falls and can hit
    float moveSpeed = kMoveSpeed;
    engine::Ref<engine::GameObject> myTransform;       // the moving object (its own object when not set)
    engine::Ref<engine::GameObject> groundWarningObj;  // the marker on the ground; destroyed with the missile
    engine::Ref<engine::ParticleEmitter> damageParticle;
    engine::Ref<engine::AudioSource> audioSource;  // the flight sound
    float maxHealth = 2000.f;
    float health = 2000.f;
    float lifeTime = 2.f;
    float currentLifeTime = 0.f;

    // Loses `damage`; below 0 it explodes. Every hit plays the damage sparks.
    void ReceiveDamage(float damage) override;
    // True once it has exploded (Destroy(): camera shake, the explosion object, the marker goes, then the
    // missile or its root): it explodes only once, whatever else reaches it in that frame.
    bool Exploded() const { return !canDestroy; }

    // On the first frame: full health, and it listens for the end of the level.
    void Start() override;
    // Every frame: moves along the world's up axis; a rising missile counts its life time.
    void Update() override;
    // A falling missile explodes on the robot (hurting it) or on the ground.
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Transform& ExplosionPlace() override;
    void Remove() override;
    engine::GameObject& Moving() const;
};

}  // namespace skyrail
