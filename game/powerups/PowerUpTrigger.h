#pragma once
// The power-ups' generic damage volume: deals a set damage to what its trigger volume touches, once on
// entering (enemies, spike wheels and bosses) or on every physics step while inside (enemies and bosses, not
// spike wheels). Any power-up template can carry it beside a volume.
#include "engine/core/Component.h"

namespace skyrail {

class PowerUpTrigger : public engine::Component {
public:
    float damageToApply = 0.f;     // per contact, or per physics step while inside
    bool useOnTriggerEnter = true;  // true: once on entering; false: every step while inside

    // When another volume enters: with useOnTriggerEnter, an enemy, wheel or boss takes the damage.
    void OnTriggerEnter(engine::Collider& other) override;
    // While another volume stays inside: without useOnTriggerEnter, an enemy or boss takes the damage.
    void OnTriggerStay(engine::Collider& other) override;
};

}  // namespace skyrail
