#pragma once
// The slow shot that a shooting asteroid fires. It flies straight to where the player was when it left (it
// does not home), spinning, and vanishes there; touching the player on the way it deals 5 damage and goes.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vec3.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

namespace skyrail {

class AsteroidShot : public engine::Component {
public:
    static constexpr float kDamage = 5.f;
    static constexpr float kSpinSpeed = 500.f;  // degrees per second

    engine::Vec3 targetPos;                       // where the player was on the shot's first frame
    engine::Ref<engine::GameObject> myTransform;  // its own object
    float speed = 10.f;                           // units per second
    engine::Vec3 randomRotation;                  // spin axis

    // On the first frame: takes aim at the player's present position and draws its spin axis.
    void Start() override;
    // Every frame: flies towards the target and removes itself on arrival; spins.
    void Update() override;
    // When another volume enters the shot's: the player takes the hit and the shot goes.
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace skyrail
