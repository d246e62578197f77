/*
 * Scales the turn by frame time, so the spin rate does not depend on the frame rate.
 */
#include "game/enemies/RotateBonusStar.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace skyrail {

void RotateBonusStar::Update() {
    if (!myTransform) return;
    myTransform->transform().Rotate(engine::Vec3::Up(), kSpeed * world().DeltaTime(), engine::Space::Self);
}

}  // namespace skyrail
