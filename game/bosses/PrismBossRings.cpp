/*
 * Turns a hit into an animator trigger; without an animator or trigger name nothing happens.
 */
#include "game/bosses/PrismBossRings.h"

#include "engine/anim/Animator.h"

namespace skyrail {

void PrismBossRings::ReceiveDamage(float /*damage*/) {
    if (animator && !damageTrigger.empty()) animator->SetTrigger(damageTrigger);
}

}  // namespace skyrail
