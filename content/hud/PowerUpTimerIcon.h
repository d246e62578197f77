#pragma once
// The symbol in the middle of the power-up timer: the symbol and colour of the power-up whose countdown the
// dial shows (the HUD's TimerPowerUp), following it when a later power-up takes the dial over or when the
// dial goes back to one that still runs, so the player sees which power-up is running out.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
}

namespace content {

class PowerUpTimerIcon : public engine::Component {
public:
    engine::Ref<engine::Image> icon;

    // The dial's object is shown when a timed power-up starts.
    void OnEnable() override;
    // Every frame while the dial shows: follows the power-up that it counts down.
    void LateUpdate() override;

private:
    void Follow();
    int shown_ = -1;
};

}  // namespace content
