#pragma once
// Movement from the device's tilt: input.x is the sideways acceleration, turned by the calibration and
// divided by `sensibility`, clamped to [-1, 1]. Calibrate makes the attitude the device is held in now the
// neutral one. On a device without an accelerometer the input stays at 0.
#include "engine/core/Component.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace skyrail {

class Accelerometer : public engine::Component {
public:
    engine::Vec2 input;        // the output; only x changes
    float sensibility = 2.f;   // sideways acceleration (in g) that gives full input
    engine::Quat calibration;  // turns the raw reading; none until Calibrate has run
    engine::Vec3 calibratedAcceleration;
    engine::Vec3 acceleration;  // the last raw reading

    // Makes the current attitude the neutral one: it then reads as (0, 0, -1) and gives input.x 0.
    void Calibrate();

    // Every frame while the level runs: reads the device and sets input.x.
    void Update() override;
};

}  // namespace skyrail
