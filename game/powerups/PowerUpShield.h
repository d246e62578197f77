#pragma once
// The shield: a bubble round the robot that a shield bonus brings up (it is not bought from the stock). It
// grows to full size, follows the robot for 20 seconds, then shrinks away; any asteroid or spike wheel that
// touches it is destroyed, and the bubble pulses. A new shield bonus while it is up starts its 20 seconds
// over. When it has gone the game manager may let the next shield bonus bring up a new one.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Collider;
class GameObject;
class ParticleEmitter;
}  // namespace engine

namespace skyrail {

class PowerUpShield : public engine::Component {
public:
    static constexpr float kGrowRate = 10.f;  // fraction per second of the way to the target size
    static constexpr float kPulse = 2.f;      // a touch makes it this much larger for a moment
    static constexpr float kGoneSize = 0.5f;  // a shrinking shield at or below this size is removed
    static constexpr float kContactDamage = 99999.f;
    static constexpr float kHeight = 1.5f;  // above the robot's position

    engine::Ref<engine::ParticleEmitter> ps;            // its particles, stopped when it ends
    engine::Ref<engine::GameObject> myTransform;        // its position, rotation and scale
    engine::Ref<engine::GameObject> bonusTexTransform;  // a decoration that Init attaches to it
    float defaultSize = 4.f;                            // the scale it grows to; 0 once it ends
    float currentSize = 0.f;
    float lifeTime = 20.f;    // seconds
    float time = 0.f;         // its age; a new shield bonus sets it back to 0
    bool canDestroy = false;  // it is shrinking towards its end

    // Attaches the decoration and, when the robot exists, starts the shield at size 0 by the robot; its age
    // is 0. The shield's template calls it.
    void Init();

    // Every frame: ages, follows the robot growing towards its size, and ends after its life time once it
    // has shrunk away.
    void Update() override;
    // When another volume enters the shield's: an asteroid or a spike wheel is destroyed; the shield pulses.
    void OnTriggerEnter(engine::Collider& other) override;
    // When it is destroyed, however it goes: the next shield bonus may bring up a new shield.
    void OnDestroy() override;

    // Whether `volume` overlaps the volume of a shield that stands now. Something that reaches the robot
    // while it does has come through the shield, and the shield takes it, whichever of the two contacts a
    // step tells first.
    static bool Covers(const engine::Collider& volume);

private:
    engine::GameObject& Shield() const;
    void SetSize(float size);
};

}  // namespace skyrail
