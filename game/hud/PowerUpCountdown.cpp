#include "game/hud/PowerUpCountdown.h"

#include "engine/core/World.h"
#include "game/hud/HudManager.h"
#include "game/hud/TimeViewer.h"

namespace skyrail {

void PowerUpCountdown::Setup(float time) {
    // A countdown set from outside the power-ups' own bookkeeping takes the dial over.
    timed_.clear();
    powerUp_ = -1;
    if (hud_.timeViewer) hud_.timeViewer->SetTimeViewer(time);
}

void PowerUpCountdown::Setup(float time, engine::Component& by, int powerUp) {
    const bool wasShown = !timed_.empty() && timed_.back().by.Get() == &by;
    std::erase_if(timed_, [&by](const TimedPowerUp& t) { return !t.by || t.by.Get() == &by; });
    if (time > 0.f) {
        timed_.push_back(TimedPowerUp{engine::Ref<engine::Component>(&by), powerUp, time,
                                      hud_.world().time().time + time});
        Show(timed_.back());
    } else if (!wasShown) {
        // An earlier power-up ended under the dial of a later one: the dial stays on that one.
    } else if (timed_.empty()) {
        powerUp_ = -1;
        if (hud_.timeViewer) hud_.timeViewer->SetTimeViewer(0.f);
    } else {
        Show(timed_.back());
    }
}

void PowerUpCountdown::Show(const TimedPowerUp& timed) {
    powerUp_ = timed.powerUp;
    TimeViewer* dial = hud_.timeViewer.Get();
    if (!dial) return;
    const float left = timed.endsAt - hud_.world().time().time;
    if (left <= 0.f) {
        dial->SetTimeViewer(0.f);
        return;
    }
    dial->SetTimeViewer(timed.duration);
    // Back to one that was running: the dial shows what is left of it.
    dial->currentValue = left;
}

}  // namespace skyrail
