/*
 * Draws one spin axis at the start and turns the object about it, scaling speed by frame time: at
 * 10 degrees per second, a frame of 0.02 seconds turns it 0.2 degrees.
 */
#include "game/enemies/AsteroidRotate.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"

namespace skyrail {

void AsteroidRotate::Start() {
    rotateVector = {static_cast<float>(engine::Random::Range(1, 5)),
                    static_cast<float>(engine::Random::Range(1, 5)),
                    static_cast<float>(engine::Random::Range(1, 5))};
    myTransform = &gameObject();
}

void AsteroidRotate::Update() {
    if (!myTransform) return;
    myTransform->transform().Rotate(rotateVector, speed * world().DeltaTime(), engine::Space::Self);
}

}  // namespace skyrail
