#pragma once
// The power-up buttons on a keyboard: keys 1 to 5 press the buttons of index 0 to 4, as a click would. Nothing
// is pressed while the game is paused (the time scale is 0).
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace skyrail {

class PowerUpManager;

class PowerUpKeys : public engine::Component {
public:
    engine::Ref<PowerUpManager> manager;

    // Every frame: a key pressed this frame uses its power-up.
    void Update() override;
};

}  // namespace skyrail
