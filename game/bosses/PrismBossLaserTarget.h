#pragma once
// One of the Prism boss's two invisible beam targets: it circles the map centre along the rail at 10 degrees
// a second and swings back once it passes x = ±40, so the beam that runs to it sweeps across the robot's arc.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace skyrail {

class PrismBossLaserTarget : public engine::Component {
public:
    static constexpr float kTurnSpeed = 10.f;  // degrees per second
    static constexpr float kTurnBackX = 40.f;

    engine::Ref<engine::GameObject> myTransform;  // its own object, from Init()
    int dir = 1;                                  // 1 or −1: the sense of its circling

    // Takes its own object as the one it moves.
    void Init();
    // Every frame: turns about the vertical axis through the map centre, swinging back past x = ±40.
    void Update() override;
};

}  // namespace skyrail
