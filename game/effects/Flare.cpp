/*
 * Moves the alpha in a straight line towards its target, with fmin and fmax stopping it from
 * overshooting. At speed 1, going from 0 to 0.2 takes 0.2 seconds.
 */
#include "game/effects/Flare.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace skyrail {

void Flare::Update() {
    // This direction is a constant, so turning the object does not turn the ray.
    const engine::Vec3 behind{0.f, 0.f, -1.f};
    const bool hidden =
        world().Get<engine::PhysicsWorld>().Raycast(transform().Position(), behind, kReach).has_value();
    alphaTarget = hidden ? 0.f : alphaMax;
    const float step = speed * world().DeltaTime();
    const float a = color.a < alphaTarget ? std::fmin(color.a + step, alphaTarget)
                                          : std::fmax(color.a - step, alphaTarget);
    color = engine::Color::White().WithAlpha(a);
    if (mat) mat->SetColor("_Color", color);
}

}  // namespace skyrail
