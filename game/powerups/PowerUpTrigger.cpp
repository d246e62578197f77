/*
 * Deals a set damage to tagged objects, with useOnTriggerEnter choosing which of the two handlers
 * acts.
 */
#include "game/powerups/PowerUpTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/enemies/IEnemy.h"

namespace skyrail {

void PowerUpTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!useOnTriggerEnter) return;
    engine::GameObject& touched = other.gameObject();
    if (!touched.CompareTag("Enemy") && !touched.CompareTag("Enemy_02") && !touched.CompareTag("Boss")) return;
    if (IEnemy* enemy = FindEnemy(touched)) enemy->ReceiveDamage(damageToApply);
}

void PowerUpTrigger::OnTriggerStay(engine::Collider& other) {
    if (useOnTriggerEnter) return;
    engine::GameObject& touched = other.gameObject();
    if (!touched.CompareTag("Enemy") && !touched.CompareTag("Boss")) return;
    // The damage is not scaled by time, so a value of 2 over 50 steps adds up to 100.
    if (IEnemy* enemy = FindEnemy(touched)) enemy->ReceiveDamage(damageToApply);
}

}  // namespace skyrail
