/*
 * Turns an object by rate times frame time, so its speed is independent of frame rate.
 */
#include "game/effects/Spin.h"

#include "engine/core/GameObject.h"

namespace skyrail {

void Spin::Turn(engine::GameObject* target, float deltaTime) const {
    if (!target) return;
    target->transform().Rotate(axis, degreesPerSecond * deltaTime, engine::Space::Self);
}

}  // namespace skyrail
