#include "game/powerups/PowerUpLaserFirst.h"

#include "engine/core/World.h"

namespace skyrail {

void PowerUpLaserFirst::Update() {
    // A reference that is gone altogether counts as switched off too.
    if (objReference && objReference->ActiveInHierarchy()) return;
    world().Destroy(objRoot ? objRoot.Get() : &gameObject());
}

}  // namespace skyrail
