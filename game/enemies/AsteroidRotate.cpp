/*
 * Picks one axis at the start and passes it to a temporary Spin each frame.
 */
#include "game/enemies/AsteroidRotate.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "game/effects/Spin.h"

namespace skyrail {

void AsteroidRotate::Start() {
    // No component can be 0, so there is always an axis to turn about.
    rotateVector = {static_cast<float>(engine::Random::Range(1, 5)),
                    static_cast<float>(engine::Random::Range(1, 5)),
                    static_cast<float>(engine::Random::Range(1, 5))};
    myTransform = &gameObject();
}

void AsteroidRotate::Update() {
    Spin{rotateVector, speed}.Turn(myTransform.Get(), world().DeltaTime());
}

}  // namespace skyrail
