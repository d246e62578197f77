/*
 * Runs a countdown whose remaining share of the full time becomes the image's fill. SetTimeViewer
 * sets the duration and shows or hides the object; Update only drains it, so a finished dial stays
 * visible and empty until it is given 0.
 */
#include "game/hud/TimeViewer.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/math/MathUtil.h"
#include "engine/ui/Image.h"

namespace skyrail {

void TimeViewer::SetTimeViewer(float time) {
    if (time < 0.f) {
        engine::Log::Error("The power-up timer was given a negative time (" + std::to_string(time) +
                           " s); it is hidden instead.");
        time = 0.f;
    }
    if (time == 0.f) {
        gameObject().SetActive(false);
        return;
    }
    maxValue = time;
    currentValue = time;
    currentFillAmount = 1.f;
    if (img) img->SetFillAmount(1.f);
    gameObject().SetActive(true);
}

void TimeViewer::Update() {
    if (!img) return;
    if (currentValue > 0.f) currentValue -= world().DeltaTime();
    // A dial shown before any countdown has no duration to divide by: it reads empty.
    float fill = maxValue > 0.f ? currentValue / maxValue : 0.f;
    // The last step can take currentValue below zero, hence the clamp. With 2.5 s left of 10 the
    // fill is 0.25.
    currentFillAmount = engine::math::Clamp01(fill);
    img->SetFillAmount(currentFillAmount);
}

}  // namespace skyrail
