#pragma once
// Spins an object about its own forward axis.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace skyrail {

class RotateBlackHole : public engine::Component {
public:
    engine::Ref<engine::GameObject> myTransform;  // the object to spin (its own object when empty)
    float speed = 0.f;                            // degrees per second

    // Every frame: turns by speed × frame time.
    void Update() override;
};

}  // namespace skyrail
