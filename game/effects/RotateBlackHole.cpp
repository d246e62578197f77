/*
 * Scales the turn by frame time, so the spin rate does not depend on the frame rate.
 */
#include "game/effects/RotateBlackHole.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace skyrail {

void RotateBlackHole::Update() {
    engine::GameObject* target = myTransform ? myTransform.Get() : &gameObject();
    target->transform().Rotate(engine::Vec3::Forward(), speed * world().DeltaTime(), engine::Space::Self);
}

}  // namespace skyrail
