#pragma once
// A tap on tilt where the device asks the player before it reports tilt (some phones' browsers): that tap
// asks, and the choice waits for the answer. Allowed: tilt is chosen. Refused: the arrows are chosen (the
// page says why in one line). Everywhere else tilt is chosen at once. The menu's options and the pause
// window use it alike.
#include <optional>

#include "game/core/Controller.h"

namespace engine {
class Input;
}

namespace skyrail {

class TiltAsk {
public:
    // Whether tilt reads the device now (nothing to ask, or already allowed).
    static bool TiltReady(const engine::Input& device);

    // A tap on `chosen`: true when it takes effect at once; false when the device was asked (tilt) and the
    // choice waits for Answer.
    bool Tap(Controller chosen, engine::Input& device);
    // Once a frame: the scheme to choose when the answer has come (tilt or the arrows), else nothing.
    std::optional<Controller> Answer(const engine::Input& device);
    // Another choice made meanwhile drops the wait.
    void Drop() { waiting_ = false; }
    bool Waiting() const { return waiting_; }

private:
    bool waiting_ = false;
};

}  // namespace skyrail
