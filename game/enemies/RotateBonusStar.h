#pragma once
// Spins an object about its own up axis, 100 degrees per second: the model of a bonus pickup.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace skyrail {

class RotateBonusStar : public engine::Component {
public:
    static constexpr float kSpeed = 100.f;  // degrees per second

    engine::Ref<engine::GameObject> myTransform;  // the object to spin

    // Every frame: turns the object about its up axis.
    void Update() override;
};

}  // namespace skyrail
