#pragma once
// The constant turning of the Prism boss's centre and its two rings (and of its menu preview).
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vec3.h"

namespace engine {
class GameObject;
}

namespace skyrail {

class BossRotations : public engine::Component {
public:
    engine::Ref<engine::GameObject> center;
    engine::Ref<engine::GameObject> firstRing;
    engine::Ref<engine::GameObject> secondRing;
    int centerRotSpeed = 0;  // degrees per second
    int firstRingRotSpeed = 0;
    int secondRingRotSpeed = 0;
    engine::Vec3 firstRingRot{1.f, 4.f, 2.f};  // local axes
    engine::Vec3 secondRingRot{1.f, 4.f, 2.f};

    // Every frame: the centre turns about its local up axis, each ring about its own local axis.
    void Update() override;
};

}  // namespace skyrail
