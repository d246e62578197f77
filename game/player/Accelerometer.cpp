/*
 * Turns the device's tilt into sideways movement while the level runs: Update rotates each reading
 * by the calibration that Calibrate stores, and InputManager picks up input.x under the
 * ACCELEROMETER scheme.
 */
#include "game/player/Accelerometer.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/math/MathUtil.h"
#include "game/player/InputManager.h"

namespace skyrail {

using engine::Quat;
using engine::Vec3;

void Accelerometer::Update() {
    if (!InputManager::LevelRunning()) return;
    const engine::Input& device = world().input();
    if (!device.HasAccelerometer()) {
        acceleration = calibratedAcceleration = Vec3{};
        input.x = 0.f;
        return;
    }
    acceleration = device.Acceleration();
    calibratedAcceleration = calibration * acceleration;
    // With sensibility 2 a sideways reading of 0.5 gives 0.25, and 2 or more gives 1. A
    // sensibility of zero or less gives 0 instead of a division by zero.
    input.x =
        sensibility > 0.f ? engine::math::Clamp(calibratedAcceleration.x / sensibility, -1.f, 1.f) : 0.f;
}

void Accelerometer::Calibrate() {
    const engine::Input& device = world().input();
    if (!device.HasAccelerometer()) {
        engine::Log::Info("This device reports no tilt; there is nothing to calibrate.");
        return;
    }
    // Built from the raw reading, so calibrating again replaces the earlier rotation instead of
    // adding to it.
    calibration = Quat::Inverse(Quat::FromToRotation({0.f, 0.f, -1.f}, device.Acceleration()));
}

}  // namespace skyrail
