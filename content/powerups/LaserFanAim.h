#pragma once
// The laser fan ("PowerUp_Laser_01"): holds the fan at the robot's gun and turns it with the aim, the way
// the steerable laser turns (its beams leave along the aim in the screen's plane, at most 5000 degrees per
// second). With no aim it keeps its last direction. While it runs the robot glows in the fan's colour and
// the HUD's dial counts down its `duration`; the fan's own animation switches it off at the end.
#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace content {

class LaserFanAim : public engine::Component {
public:
    float duration = 4.f;
    engine::Color glow = engine::Color::White();
    float angle = 0.f;  // the fan's angle now, degrees: 0 up, negative to the right

    // On the first frame: the glow and the dial.
    void Start() override;
    // After the robot has moved and aimed: to the gun, along the aim.
    void LateUpdate() override;
    // When it goes: the glow is off and the dial hidden.
    void OnDestroy() override;
};

}  // namespace content
