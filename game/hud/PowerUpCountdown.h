#pragma once
// Which timed power-up the HUD's dial (TimeViewer) counts down: the one started last for as long as it runs;
// when it ends while an earlier one still runs, the dial goes back to that one with the time it has left,
// and it hides only when none runs.
#include <vector>

#include "engine/core/Object.h"

namespace engine {
class Component;
}

namespace skyrail {

class HudManager;

class PowerUpCountdown {
public:
    explicit PowerUpCountdown(HudManager& hud) : hud_(hud) {}

    // HudManager::TimeViewerSetup.
    void Setup(float time);
    void Setup(float time, engine::Component& by, int powerUp);
    int PowerUp() const { return powerUp_; }

private:
    struct TimedPowerUp {
        engine::Ref<engine::Component> by;
        int powerUp = -1;
        float duration = 0.f;
        float endsAt = 0.f;  // game time
    };
    void Show(const TimedPowerUp& timed);

    HudManager& hud_;
    std::vector<TimedPowerUp> timed_;  // the timed power-ups that run, the one started last at the back
    int powerUp_ = -1;
};

}  // namespace skyrail
