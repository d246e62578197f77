/*
 * Carries an object around the map centre and reverses it at either x limit. Init() has to run
 * first, since Update() moves nothing while myTransform is unset.
 */
#include "game/bosses/PrismBossLaserTarget.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/core/GameManager.h"

namespace skyrail {

void PrismBossLaserTarget::Init() {
    myTransform = &gameObject();
}

void PrismBossLaserTarget::Update() {
    GameManager* manager = GameManager::instance.Get();
    if (myTransform && manager && manager->mapCenter) {
        myTransform->transform().RotateAround(manager->mapCenter->transform().Position(), engine::Vec3::Up(),
                                              static_cast<float>(dir) * kTurnSpeed * world().DeltaTime());
    }
    const float x = transform().Position().x;
    // Testing dir as well as x stops a target still beyond the limit from flipping again next
    // frame: at x = 41, −1 becomes 1 and stays.
    if (dir == -1 && x > kTurnBackX) {
        dir = 1;
    } else if (dir == 1 && x < -kTurnBackX) {
        dir = -1;
    }
}

}  // namespace skyrail
