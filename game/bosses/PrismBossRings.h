#pragma once
// A ring of the Prism boss that reacts to hits: a hit plays the ring's own animation and nothing else; it
// never harms the boss.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/enemies/IEnemy.h"

namespace engine {
class Animator;
}

namespace skyrail {

class PrismBossRings : public engine::Component, public IEnemy {
public:
    engine::Ref<engine::Animator> animator;
    std::string damageTrigger;  // the trigger set when the ring is hit

    // Sets damageTrigger on the animator.
    void ReceiveDamage(float damage) override;
    void Collision() override {}
    // Does nothing: a ring is not destroyed.
    void Destroy() override {}
};

}  // namespace skyrail
