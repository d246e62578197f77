#pragma once
// A stand-alone spinner for decorative rocks: turns its object about a random axis at `speed` degrees per
// second.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vec3.h"

namespace engine {
class GameObject;
}

namespace skyrail {

class AsteroidRotate : public engine::Component {
public:
    engine::Ref<engine::GameObject> myTransform;  // its own object
    engine::Vec3 rotateVector;                    // the spin axis, drawn on the first frame
    float speed = 10.f;                           // degrees per second

    // On the first frame: draws the spin axis, each component a whole number from 1 to 4.
    void Start() override;
    // Every frame: turns about the axis in its own frame.
    void Update() override;
};

}  // namespace skyrail
