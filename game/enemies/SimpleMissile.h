#pragma once
// A missile of the Sentinel boss that flies straight up or straight down in world space. A rising one
// (dir 1) is the launch seen from the boss: it touches nothing and vanishes after lifeTime seconds. A
// falling one (dir −1) comes down onto the rail over a marker on the ground and explodes on the ground or on
// the robot, costing it a quarter of its full health. Shots and power-ups can bring either down. Missiles
// are not counted by the game manager and never run a wave step. When the level ends
// (HudManager::OnGameFinished) every missile in flight explodes silently.
//
// A template may hold several falling missiles under one root: each removes itself, the last one the root.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "game/enemies/IEnemy.h"

namespace engine {
class Collider;
class GameObject;
class ParticleEmitter;
}  // namespace engine

namespace skyrail {

class SimpleMissile : public engine::Component, public IEnemy {
public:
    static constexpr float kPlayerDamageShare = 0.25f;  // of the robot's maxHealth

    static constexpr float kMoveSpeed = 20.f;  // units per second, rising or falling

    int dir = 1;  // 1: rises and expires; −1: falls and can hit
    float moveSpeed = kMoveSpeed;
    engine::Ref<engine::GameObject> myTransform;       // the moving object (its own object when not set)
    engine::Ref<engine::GameObject> groundWarningObj;  // the marker on the ground; destroyed with the missile
    engine::Ref<engine::ParticleEmitter> damageParticle;
    engine::TemplateRef explosionObj = nullptr;
    engine::Ref<engine::AudioSource> audioSource;  // the flight sound
    float maxHealth = 2000.f;
    float health = 2000.f;
    float lifeTime = 2.f;
    float currentLifeTime = 0.f;

    // Loses `damage`; below 0 it explodes. Every hit plays the damage sparks.
    void ReceiveDamage(float damage) override;
    // Does nothing.
    void Collision() override {}
    // The explosion: camera shake, the explosion object, the marker goes, then the missile (or its root).
    void Destroy() override;
    // True once it has exploded: it explodes only once, whatever else reaches it in that frame.
    bool Exploded() const { return exploded_; }

    // On the first frame: full health, and it listens for the end of the level.
    void Start() override;
    // Every frame: moves along the world's up axis; a rising missile counts its life time.
    void Update() override;
    // A falling missile explodes on the robot (hurting it) or on the ground.
    void OnTriggerEnter(engine::Collider& other) override;
    // When it is destroyed: stops listening for the end of the level.
    void OnDestroy() override;

private:
    void GeneralDestroy();  // the level ended: it goes off where it is, without a shake
    void Explode(bool shakeCamera);
    void RemoveSelf();
    engine::GameObject& Moving() const;

    bool exploded_ = false;
    engine::Subscription gameFinished_;
};

}  // namespace skyrail
