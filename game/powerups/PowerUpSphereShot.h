#pragma once
// The sphere's homing shot ("PowerUpSphereShot"): flies straight at its target's current position at 50 units
// per second for at most one second, and hurts the first enemy, boss or boss part it touches. It never hurts
// spike wheels. A shot whose target is gone stops and dies of age.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace skyrail {

class PowerUpSphereShot : public engine::Component {
public:
    static constexpr float kDamage = 250.f;

    engine::Ref<engine::GameObject> target;       // what it homes in on
    engine::Ref<engine::GameObject> myTransform;  // the shot's own object
    float speed = 50.f;                           // units per second
    float lifeTime = 1.f;                         // seconds
    float time = 0.f;                             // its age

    // Takes the shot's own object (the firing volume sets it itself).
    void Init();

    // Every frame: closes on the target, ages, and is gone once older than lifeTime.
    void Update() override;
    // When another volume meets the shot's: an enemy, boss or boss part takes the damage and the shot is spent.
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace skyrail
