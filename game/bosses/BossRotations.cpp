/*
 * Hands the frame's time to three separate spins each frame, so the centre and the two rings turn
 * independently, each at its own speed.
 */
#include "game/bosses/BossRotations.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/effects/Spin.h"

namespace skyrail {

void BossRotations::Update() {
    const float dt = world().DeltaTime();
    Spin{engine::Vec3::Up(), static_cast<float>(centerRotSpeed)}.Turn(center.Get(), dt);
    Spin{firstRingRot, static_cast<float>(firstRingRotSpeed)}.Turn(firstRing.Get(), dt);
    Spin{secondRingRot, static_cast<float>(secondRingRotSpeed)}.Turn(secondRing.Get(), dt);
}

}  // namespace skyrail
