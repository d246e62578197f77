/*
 * Derives the ring's fill, its direction and the label's dots from one running clock.
 */
#include "content/scenes/LoadingIndicator.h"

#include <cmath>
#include <string>

#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace content {

void LoadingIndicator::Update() {
    time_ += world().time().unscaledDeltaTime;
    // A cycle of zero or less would spoil the division below, so it counts as one second.
    const float cycle = cycleSeconds > 0.f ? cycleSeconds : 1.f;
    // Runs from 0 up to 2: with a cycle of 1.2, a time of 1.8 gives 1.5, so the ring is half full
    // and emptying.
    const float phase = std::fmod(time_, 2.f * cycle) / cycle;
    if (ring) {
        // Round once clockwise, then the start of the arc follows its end.
        ring->SetFillClockwise(phase < 1.f);
        ring->SetFillAmount(phase < 1.f ? phase : 2.f - phase);
    }
    if (label) {
        // Moves on three times a second through 0 to 3 dots: at 1.5 seconds, 4 % 4 gives none.
        const int dots = static_cast<int>(time_ * 3.f) % 4;
        label->SetString("Loading" + std::string(static_cast<size_t>(dots), '.'));
    }
}

}  // namespace content
