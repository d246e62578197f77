#pragma once
// Makes the graphics on its object fade with another one: the on-screen sticks fade their base and knob in
// while held and out when let go, and the stick's outer ring, which shows how far the knob reaches, follows
// the base.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Graphic;
}

namespace content {

class AlphaFollower : public engine::Component {
public:
    engine::Ref<engine::Graphic> source;
    float factor = 1.f;  // this object's alpha is the source's times this

    // After every Update (the stick fades its base in Update): takes the source's alpha.
    void LateUpdate() override;
};

}  // namespace content
