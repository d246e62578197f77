#pragma once
// The steady turn behind every spinner of the game (the menu's vortex and rock, the bonus models, the
// decorative rocks, the Prism boss's centre and rings): an object turned about an axis of its own frame by a
// rate in degrees per second times the frame time. The spinner components only say what turns, about which
// axis and how fast.
#include "engine/math/Vec3.h"

namespace engine {
class GameObject;
}

namespace skyrail {

struct Spin {
    engine::Vec3 axis;       // in the turning object's own frame; need not be of unit length
    float degreesPerSecond;  // its sign is the direction, as Transform::Rotate takes it

    // Turns `target` by degreesPerSecond × deltaTime degrees; nothing when there is no target.
    void Turn(engine::GameObject* target, float deltaTime) const;
};

}  // namespace skyrail
