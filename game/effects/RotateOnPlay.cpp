/*
 * The negative speed sets the sense of the turn: a 0.02 second frame turns it by -1 degree.
 */
#include "game/effects/RotateOnPlay.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace skyrail {

void RotateOnPlay::Update() {
    transform().Rotate(engine::Vec3{1.f, 5.f, 0.f}.Normalized(), kSpeed * world().DeltaTime(),
                       engine::Space::Self);
}

}  // namespace skyrail
