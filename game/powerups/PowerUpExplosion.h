#pragma once
// The pulsar ("PowerUp_Explosion"): for 5 seconds it sets off a shock wave around the robot every 2
// seconds, a growing sphere that damages every enemy it reaches, with a camera shake. Each wave starts at the
// robot and stays where it started; the power-up ends once the last wave has finished.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/math/Color.h"

namespace engine {
class ParticleEmitter;
class SphereCollider;
}  // namespace engine

namespace skyrail {

class PowerUpExplosion : public engine::Component {
public:
    // The robot's glow while the pulsar runs.
    static constexpr engine::Color kGlow{0.2588235f, 0.4901772f, 1.f, 1.f};
    // The volume's radius between waves.
    static constexpr float kRestRadius = 0.1f;
    // How far above the robot a wave starts.
    static constexpr float kHeight = 2.f;

    int damageToApply = 0;                           // dealt to each enemy a wave touches
    engine::Ref<engine::GameObject> myTransform;     // the effect's own object
    engine::Ref<engine::ParticleEmitter> ps;         // the visible wave, one burst per wave
    engine::Ref<engine::SphereCollider> sphereCollider;  // the damaging volume, growing during a wave
    float radius = 14.f;                             // full radius of a wave
    float explosionRate = 2.f;                       // seconds between waves
    float explosionTime = 0.f;                       // seconds since the last wave
    float totalLifeTime = 5.f;                       // lifetime of the power-up
    float currentLifeTime = 0.f;                     // its age
    float colliderExposionSpeed = 25.f;              // growth of the volume's radius, units per second
    int waves = 0;                                   // waves set off so far

    // On the first frame: takes its own emitter and volume, arms the first wave, lights the robot's glow and
    // starts the HUD's timer.
    void Start() override;
    // Every frame: grows the volume while the wave plays, ends the power-up after its lifetime once the last
    // wave is over, and sets off a new wave every explosionRate seconds.
    void Update() override;
    // When another volume meets the wave's: an enemy, a spike wheel or a boss takes the damage.
    void OnTriggerEnter(engine::Collider& other) override;
    // When it is destroyed: the robot's glow goes out and the HUD's timer is hidden.
    void OnDestroy() override;

private:
    engine::ReferenceSteps explosionSteps_;  // `explosionTime` grows by whole 1/30 s steps
};

}  // namespace skyrail
