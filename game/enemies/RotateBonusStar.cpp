/*
 * Hands Spin the frame time, so a frame of 0.02 s turns the model 2 degrees.
 */
#include "game/enemies/RotateBonusStar.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/effects/Spin.h"

namespace skyrail {

void RotateBonusStar::Update() {
    Spin{engine::Vec3::Up(), kSpeed}.Turn(myTransform.Get(), world().DeltaTime());
}

}  // namespace skyrail
