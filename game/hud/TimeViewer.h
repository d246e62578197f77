#pragma once
// The power-up timer of the HUD: a radial dial on its own object that empties while a timed power-up runs.
// The HUD manager starts it with the power-up's duration and hides it with 0 (TimeViewerSetup). The dial
// counts on game time, so it holds while the game is paused. Its object starts hidden in the HUD layout.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
}

namespace skyrail {

class TimeViewer : public engine::Component {
public:
    engine::Ref<engine::Image> img;  // the dial: a filled image
    float maxValue = 0.f;            // the full duration, seconds
    float currentValue = 0.f;        // seconds left
    float currentFillAmount = 0.f;   // the last fill written

    // A time other than 0 starts a countdown of that many seconds on a full dial and shows the timer; 0
    // hides it. A negative time is refused (logged) and hides it too.
    void SetTimeViewer(float time);

    // Every frame while shown: counts down and empties the dial.
    void Update() override;
};

}  // namespace skyrail
