/*
 * Turns presses of two buttons into a smoothed sideways value. PointerDown and PointerUp set only
 * the target and the button sizes; Update moves input.x towards the target, and InputManager reads
 * it under the ARROW scheme.
 */
#include "game/player/MovementArrow.h"

#include "engine/core/World.h"
#include "engine/math/MathUtil.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/player/InputManager.h"

namespace skyrail {

namespace math = engine::math;

void MovementArrow::Start() {
    for (size_t i = 0; i < imgs.size(); ++i) {
        if (imgs[i]) colors[i] = imgs[i]->GetColor();
    }
}

void MovementArrow::Update() {
    float dt = world().DeltaTime();
    input.x = math::SmoothTowards(input.x, inputTarget.x, sensibility, dt);
    for (engine::Color& c : colors)
        c.a = alphaBackground;
    // The opacity worked out here reaches the colours on the next frame, since they were filled
    // just above. Without a pause image it is 0.5 at rest and 1 while held.
    if (imgs[0] && imgs[1]) {
        float pauseAlpha = pauseImg ? pauseImg->Alpha() : 1.f;
        alphaBackground = inputTarget.SqrLength() < 1e-10f ? pauseAlpha * 0.5f : pauseAlpha;
        for (size_t i = 0; i < imgs.size(); ++i)
            imgs[i]->SetColor(colors[i]);
    }
}

void MovementArrow::PointerDown(int dir) {
    if (!InputManager::LevelRunning()) return;
    if (world().input().TouchCount() == 0) {
        inputTarget.x = 0.f;
        return;
    }
    // The latest press wins, as it overwrites both the target and the two sizes; a `dir` other
    // than 1 or -1 changes nothing.
    if (dir == 1) {
        SetSizes(kPressedSize, kRestSize);
        inputTarget.x = 1.f;
    } else if (dir == -1) {
        SetSizes(kRestSize, kPressedSize);
        inputTarget.x = -1.f;
    }
}

// Takes no direction: releasing either button clears the target and both sizes, whether or not the
// level runs.
void MovementArrow::PointerUp() {
    inputTarget.x = 0.f;
    SetSizes(kRestSize, kRestSize);
}

void MovementArrow::SetSizes(float first, float second) {
    if (rects[0]) rects[0]->SetSizeDelta({first, first});
    if (rects[1]) rects[1]->SetSizeDelta({second, second});
}

}  // namespace skyrail
