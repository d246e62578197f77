/*
 * Turns, fades and lays out an arc of line strips. Start copies the settings once and builds the
 * points; after that Update moves startAngle from the arrow keys, fades the material towards
 * TargetAlpha, and calls BuildPoints only when the angle has changed.
 */
#include "game/effects/LineRendererAnim.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/math/MathUtil.h"
#include "engine/render/LineStrip.h"
#include "game/effects/LineRendererParameters.h"

namespace skyrail {

float LineRendererAnim::TargetAlpha(float angle) {
    // The two ranges meet where Update wraps the angle, so 0 and 360 both count as front.
    const bool front = (angle >= 0.f && angle <= 100.f) || (angle >= 300.f && angle <= 360.f);
    return front ? 0.f : 1.f;
}

void LineRendererAnim::Start() {
    if (lineRendererParameters) {
        smooth = lineRendererParameters->smooth;
        radius = lineRendererParameters->ray;
        startAngle = lineRendererParameters->startAngle;
        angleLength = lineRendererParameters->targetAngle;
    }
    previousStartAngle = startAngle;
    BuildPoints();
}

void LineRendererAnim::Update() {
    engine::Input& input = world().input();
    // Left wins when both keys are held.
    const int direction = input.GetKey(engine::Key::Left) ? -1 : input.GetKey(engine::Key::Right) ? 1 : 0;
    int turns = 0;
    // A press or a change of direction drops the time gathered so far and turns one step at once;
    // a held key then turns by as many steps as the elapsed real time yields.
    if (direction != heldDirection_) {
        turns_.Reset();
        turns = direction != 0 ? 1 : 0;
    } else if (direction != 0) {
        turns = turns_.Advance(world().time().unscaledDeltaTime);
    }
    heldDirection_ = direction;
    for (; turns > 0; --turns) {
        if (direction < 0) {
            startAngle -= kTurnPerFrame;
            // Turning left from 5 reaches 0 and is stored as 360, while turning right from 355 is
            // stored as 0.
            if (startAngle <= 0.f) startAngle = 360.f;
        } else {
            startAngle += kTurnPerFrame;
            if (startAngle >= 360.f) startAngle = 0.f;
        }
    }

    const float target = TargetAlpha(startAngle);
    const float step = kFadeSpeed * world().DeltaTime();
    // The step is clamped at the target so the alpha cannot overshoot; a full fade takes 0.2
    // seconds of game time.
    color.a = color.a < target ? std::fmin(color.a + step, target) : std::fmax(color.a - step, target);
    if (mat) mat->SetColor("_Color", color);

    if (startAngle != previousStartAngle) {
        previousStartAngle = startAngle;
        BuildPoints();
    }
}

void LineRendererAnim::BuildPoints() {
    const engine::Vec3 centre =
        lineRendererParameters ? lineRendererParameters->transform().Position() : transform().Position();
    // The fraction is cut off, and zero or less leaves the strips without points.
    const int n = smooth > 0.f ? static_cast<int>(smooth) : 0;
    for (const auto& strip : lineRenderer) {
        if (!strip) continue;
        strip->SetPointCount(0);
        strip->SetPointCount(n);
        if (n == 0) continue;
        const float height = strip->transform().Position().y;
        const float step = angleLength / static_cast<float>(n);
        float a = startAngle;
        for (int i = 0; i < n; ++i) {
            radAngle = a * engine::math::kDegToRad;
            xPos = std::cos(radAngle) * radius;
            zPos = std::sin(radAngle) * radius;
            strip->SetPosition(i, {centre.x + xPos, height, centre.z + zPos});
            // The wrap applies before the step: an arc across 360 takes one short step there.
            const float wrapped = (a >= 0.f && a <= 360.f) ? a : (a < 0.f ? 360.f : 0.f);
            // With a step of 5, 358 is followed by 363, which then counts as 0 and leads to 5:
            // those last two points lie only 2 degrees apart.
            a = step + wrapped;
        }
    }
}

}  // namespace skyrail
