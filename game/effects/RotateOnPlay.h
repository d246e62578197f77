#pragma once
// Turns its object slowly about its own tilted axis (1, 5, 0), at 50 degrees per second.
#include "engine/core/Component.h"

namespace skyrail {

class RotateOnPlay : public engine::Component {
public:
    static constexpr float kSpeed = -50.f;

    // Every frame: turns by −50 × frame time degrees.
    void Update() override;
};

}  // namespace skyrail
