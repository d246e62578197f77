#pragma once
// The Sentinel boss's following missile: fired from the boss, it flies a curved path over the boss's two aim
// points to where the robot was when it was fired, turning smoothly along the path, and waits there until it
// touches something or is shot down. On the robot it costs an eighth of the robot's full health. Not counted
// by the game manager; when the level ends (HudManager::OnGameFinished) it explodes silently.
//
// The path is one cubic Bezier segment: the boss, aim point 0, aim point 1 (mirrored across x = 0 while the
// robot is on the left half, so the missile swings in from the robot's side), the robot.
#include <array>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "game/enemies/Enemy.h"

namespace engine {
class Collider;
class GameObject;
class ParticleEmitter;
}  // namespace engine

namespace skyrail {

// Its explosions (once, shaken or silent) are the Enemy's.
class FollowMissile : public Enemy {
public:
    static constexpr float kPlayerDamageShare = 0.125f;  // of the robot's maxHealth
    static constexpr float kTurnRate = 15.f;             // fraction of the turn per second

    engine::Ref<engine::ParticleEmitter> damageParticle;
    engine::Ref<engine::AudioSource> audioSource;
    float maxHealth = 2000.f;
    float health = 2000.f;
    engine::Ref<engine::GameObject> myTransform;  // its own object, from the first frame
    float movementSpeed = 40.f;
    bool canFollowPath = false;
    std::array<engine::Vec3, 4> controlPoints{};
    int curveCount = 1;
    int segmentCount = 10;
    std::vector<engine::Vec3> bezierCurvePoints;
    engine::Quat targetRotation = engine::Quat::Identity();
    int indexPos = 0;

    // Loses `damage`; at 0 or below it explodes. Every hit plays the damage sparks.
    void ReceiveDamage(float damage) override;
    // True once it has exploded (Destroy(): camera shake, the explosion object, the missile goes).
    bool Exploded() const { return !canDestroy; }

    // On the first frame: listens for the end of the level, takes full health and lays out its path.
    void Start() override;
    // Every frame: flies along the path.
    void Update() override;
    // Explodes on the robot (hurting it) or on the ground.
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void SetControlPoints();
    void SetBezierCurvePoint();
    void FollowPath();
};

}  // namespace skyrail
