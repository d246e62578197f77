#pragma once
// The control scheme the player chose; the input manager takes the same values.
namespace skyrail {

enum class Controller : int { JOYSTICK = 0, ACCELEROMETER = 1, ARROW = 2, KEYBOARD = 3 };

}  // namespace skyrail
