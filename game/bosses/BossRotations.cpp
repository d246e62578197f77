/*
 * Turns up to three objects by speed times frame time, so the rate holds at any frame rate: 90 at
 * a 0.02 second frame gives 1.8 degrees. Unset references are skipped.
 */
#include "game/bosses/BossRotations.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace skyrail {

void BossRotations::Update() {
    const float dt = world().DeltaTime();
    if (center) center->transform().Rotate(engine::Vec3::Up(), static_cast<float>(centerRotSpeed) * dt);
    if (firstRing) firstRing->transform().Rotate(firstRingRot, static_cast<float>(firstRingRotSpeed) * dt);
    if (secondRing) secondRing->transform().Rotate(secondRingRot, static_cast<float>(secondRingRotSpeed) * dt);
}

}  // namespace skyrail
