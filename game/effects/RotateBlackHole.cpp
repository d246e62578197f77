/*
 * Turns the chosen object through a Spin built anew each frame, so a changed speed applies at the
 * next Update.
 */
#include "game/effects/RotateBlackHole.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/effects/Spin.h"

namespace skyrail {

void RotateBlackHole::Update() {
    Spin{engine::Vec3::Forward(), speed}.Turn(myTransform ? myTransform.Get() : &gameObject(),
                                              world().DeltaTime());
}

}  // namespace skyrail
