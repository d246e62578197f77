/*
 * Settles a tapped control scheme at once or holds it while the device asks the player; waiting_
 * is the only state, set by Tap and cleared by the first Answer that finds access open or refused.
 */
#include "game/menu/TiltAsk.h"

#include "engine/core/Input.h"

namespace skyrail {

bool TiltAsk::TiltReady(const engine::Input& device) {
    return device.AccelerometerAccess() == engine::Input::TiltAccess::Open;
}

bool TiltAsk::Tap(Controller chosen, engine::Input& device) {
    if (chosen != Controller::ACCELEROMETER || TiltReady(device)) {
        waiting_ = false;
        return true;
    }
    device.RequestAccelerometer();
    waiting_ = true;
    return false;
}

std::optional<Controller> TiltAsk::Answer(const engine::Input& device) {
    // Without a pending tap, access already refused must not switch the player to the arrows.
    if (!waiting_) return std::nullopt;
    switch (device.AccelerometerAccess()) {
        case engine::Input::TiltAccess::Open:
            waiting_ = false;
            return Controller::ACCELEROMETER;
        case engine::Input::TiltAccess::Refused:
            waiting_ = false;
            return Controller::ARROW;
        default:
            return std::nullopt;
    }
}

}  // namespace skyrail
