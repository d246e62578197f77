/*
 * Deals damageToApply to tagged objects from one of two callbacks; useOnTriggerEnter picks which
 * one acts, and the other returns at once.
 */
#include "game/powerups/PowerUpTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/core/Tags.h"
#include "game/enemies/IEnemy.h"

namespace skyrail {

void PowerUpTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!useOnTriggerEnter) return;
    engine::GameObject& touched = other.gameObject();
    if (!touched.CompareTag(Tags::kEnemy) && !touched.CompareTag(Tags::kSpikeWheel) && !touched.CompareTag(Tags::kBoss)) return;
    if (IEnemy* enemy = FindEnemy(touched)) enemy->ReceiveDamage(damageToApply);
}

void PowerUpTrigger::OnTriggerStay(engine::Collider& other) {
    if (useOnTriggerEnter) return;
    engine::GameObject& touched = other.gameObject();
    if (!touched.CompareTag(Tags::kEnemy) && !touched.CompareTag(Tags::kBoss)) return;
    // The damage adds up per physics step, not per second: 2 per step at 50 steps a second would
    // make 100.
    if (IEnemy* enemy = FindEnemy(touched)) enemy->ReceiveDamage(damageToApply);
}

}  // namespace skyrail
