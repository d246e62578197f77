/*
 * Turns its own object each frame through a Spin built from a unit-length axis and the fixed
 * kSpeed.
 */
#include "game/effects/RotateOnPlay.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/effects/Spin.h"

namespace skyrail {

void RotateOnPlay::Update() {
    Spin{engine::Vec3{1.f, 5.f, 0.f}.Normalized(), kSpeed}.Turn(&gameObject(), world().DeltaTime());
}

}  // namespace skyrail
