#include "game/enemies/MissileStrike.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/player/Player.h"
#include "game/powerups/PowerUpShield.h"

namespace skyrail {

namespace {

// Whether `missile` overlaps the volume of a shield that stands now.
bool InShield(const engine::Collider& missile) {
    for (PowerUpShield* shield : missile.world().FindComponents<PowerUpShield>()) {
        if (!shield->IsActiveAndEnabled()) continue;
        engine::GameObject& object = shield->myTransform ? *shield->myTransform : shield->gameObject();
        for (engine::Collider* volume : object.GetComponents<engine::Collider>()) {
            if (volume->IsActiveAndEnabled() && volume->WorldShape().Overlaps(missile.WorldShape())) return true;
        }
    }
    return false;
}

}  // namespace

bool MissileStrikes(engine::Collider& other, float damageShare, const engine::Collider* self) {
    engine::GameObject& touched = other.gameObject();
    if (touched.CompareTag("Player")) {
        Player* player = Player::instance.Get();
        if (!player) return false;
        if (self && InShield(*self)) return true;  // the shield takes it
        IPlayer* target = touched.GetComponent<Player>();
        if (!target) target = touched.transform().Root().gameObject().GetComponent<Player>();
        if (!target) target = player;
        target->ReceiveDamage(player->maxHealth * damageShare);
        return true;
    }
    return touched.CompareTag("Ground");
}

}  // namespace skyrail
