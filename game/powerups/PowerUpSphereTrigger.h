#pragma once
// The sphere's firing volume: at most once every half second, the first object it finds staying inside gets
// a homing shot (PowerUpSphereShot) if it is an enemy or a boss. Any other object inside spends that half
// second's chance. Spike wheels are never fired at.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"

namespace skyrail {

class PowerUpSphereShot;

class PowerUpSphereTrigger : public engine::Component {
public:
    std::string shotPath = "PowerUpSphereShot";       // resource path of the shot template
    engine::Ref<engine::GameObject> myTransform;      // the volume's own object
    engine::Ref<PowerUpSphereShot> powerUpSphereShot;  // the last shot created
    engine::TemplateRef obj;                          // the loaded shot template
    float fireRate = 0.5f;                            // seconds between two firing decisions
    float time = 0.f;                                 // seconds since the last decision

    // On the first frame: loads the shot template.
    void Start() override;
    // Every frame: the clock of the firing decisions.
    void Update() override;
    // While another volume stays inside: once the half second is over, a shot at an enemy or a boss.
    void OnTriggerStay(engine::Collider& other) override;
};

}  // namespace skyrail
