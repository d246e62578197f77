/*
 * Decides whether a touched object sets a missile off and, on the robot, deals the damage itself,
 * so a caller must ask once per explosion.
 */
#include "game/enemies/MissileStrike.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/core/Tags.h"
#include "game/player/Player.h"
#include "game/powerups/PowerUpShield.h"

namespace skyrail {

bool MissileStrikes(engine::Collider& other, float damageShare, const engine::Collider* self) {
    engine::GameObject& touched = other.gameObject();
    if (touched.CompareTag(Tags::kPlayer)) {
        Player* player = Player::instance.Get();
        if (!player) return false;
        if (self && PowerUpShield::Covers(*self)) return true;  // the shield takes it
        // The touched part may be a child without a Player, so the root is tried next, then the
        // current player.
        IPlayer* target = touched.GetComponent<Player>();
        if (!target) target = touched.transform().Root().gameObject().GetComponent<Player>();
        if (!target) target = player;
        target->ReceiveDamageFrom(player->maxHealth * damageShare,
                                  self ? self->transform().Position() : other.transform().Position());
        return true;
    }
    return touched.CompareTag(Tags::kGround);
}

}  // namespace skyrail
