/*
 * Advances the Sentinel's idle animation by one step, as four independent movements that share
 * only `dt`. The body and the front ring parts run back and forth along a curve, their time
 * turning round once it passes an end. The back ring and the centre part turn at a limited speed
 * towards a target that is drawn again whenever their timer runs out. A part that is not set is
 * skipped while its timers go on.
 */
#include "game/bosses/SentinelIdleMotion.h"

#include "engine/core/GameObject.h"
#include "engine/math/Random.h"

namespace skyrail {

using engine::Quat;
using engine::Vec3;

void SentinelIdleMotion::IdleAnimation(float dt) {
    // Body bob.
    animationTimePos += animationSpeed * dt * (animationDir == 1 ? 1.f : -1.f);
    targetPosY = animationCurve.Evaluate(animationTimePos);
    if (parentTransform) {
        engine::Transform& body = parentTransform->transform();
        Vec3 p = body.LocalPosition();
        p.y = targetPosY;
        body.SetLocalPosition(p);
    }
    // At the default speed of 5 the bob takes about two seconds each way.
    if (animationTimePos > 10.f) {
        animationDir = -1;
    } else if (animationTimePos < 0.f) {
        animationDir = 1;
    }

    // Back ring: a new tilt one to two seconds after the last.
    timeToRot += rotSteps_.AdvanceSeconds(dt);
    if (timeToRot >= timeRateToRot) {
        timeToRot = engine::Random::Range(0.f, timeRateToRot * 0.5f);
        indexRot = engine::Random::Range(0, 4);
    }
    if (backRingTransform && indexRot >= 0 && static_cast<size_t>(indexRot) < rotTarget.size()) {
        engine::Transform& ring = backRingTransform->transform();
        const Quat now = ring.Rotation();
        const Quat target = Quat::Euler(now.z, now.y, rotTarget[static_cast<size_t>(indexRot)]);
        ring.SetRotation(Quat::RotateTowards(now, target, kBackRingTurnSpeed * dt));
    }

    // Centre part.
    centerTimeToRot += centerRotSteps_.AdvanceSeconds(dt);
    // The timer starts at its limit, so the first call already draws a pose. After that it
    // restarts anywhere from 0 up to the limit, which by default makes a wait of up to 1.5
    // seconds.
    if (centerTimeToRot >= centerTimeRateToRot) {
        centerTimeToRot = engine::Random::Range(0.f, centerTimeRateToRot);
        centerIndexRot = engine::Random::Range(0, 4);
    }
    if (centerTransform && centerIndexRot >= 0 && static_cast<size_t>(centerIndexRot) < centerRotTarget.size()) {
        engine::Transform& centre = centerTransform->transform();
        centre.SetLocalRotation(Quat::RotateTowards(centre.LocalRotation(),
                                                    centerRotTarget[static_cast<size_t>(centerIndexRot)],
                                                    kCenterTurnSpeed * dt));
    }

    // Front ring parts.
    f_animationTimePos += f_animationSpeed * dt * (f_animationDir == 1 ? 1.f : -1.f);
    f_targetPos = f_animationCurve.Evaluate(f_animationTimePos);
    for (size_t i = 0; i < listFrontRingTransform.size() && i < 4; ++i) {
        if (!listFrontRingTransform[i]) continue;
        engine::Transform& part = listFrontRingTransform[i]->transform();
        Vec3 p = part.LocalPosition();
        // The parts of a pair mirror each other: at 0.2, parts 0 and 1 get x = 0.2 and -0.2, and
        // parts 2 and 3 get the same on y.
        const float spread = (i % 2 == 0) ? f_targetPos : -f_targetPos;
        if (i < 2) {
            p.x = spread;
        } else {
            p.y = spread;
        }
        part.SetLocalPosition(p);
    }
    if (f_animationTimePos > 5.f) {
        f_animationDir = -1;
    } else if (f_animationTimePos <= 0.f) {
        f_animationDir = 1;
    }
}

}  // namespace skyrail
