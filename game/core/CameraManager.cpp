/*
 * Places the camera beside the pivot each frame, corrects its yaw, then adds the random offsets of
 * a running shake. The order matters: following after the shake would overwrite the offset before
 * it is seen.
 */
#include "game/core/CameraManager.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/math/MathUtil.h"
#include "engine/math/Quat.h"
#include "engine/math/Random.h"

namespace skyrail {

using engine::Vec3;
namespace math = engine::math;

void CameraManager::ShakeOnce(ShakeParameters p) {
    if (!Started()) return;
    // Written as a negated comparison so that a NaN fadeOut is refused too.
    if (!(p.fadeOut > 0.f) || !std::isfinite(p.duration) || !std::isfinite(p.power)) {
        engine::Log::Warning(
            "A camera shake needs a finite power and duration and a fadeOut above 0; ignored.");
        return;
    }
    if (shake.duration <= 0.f) shake = p;
}

void CameraManager::Start() {
    SetInstance(this);
    if (auto* animator = GetComponent<engine::Animator>()) animator->SetEnabled(false);
    initialPosition = transform().Position();
    initialAngle = transform().EulerAngles();
}

void CameraManager::LateUpdate() {
    float dt = world().DeltaTime();
    if (pivot) Follow(dt);
    ApplyShake(dt);
}

void CameraManager::Follow(float dt) {
    engine::Transform& camera = transform();
    Vec3 pivotPosition = pivot->transform().Position();
    Vec3 n = pivot->transform().Right().Normalized();
    Vec3 target{pivotPosition.x + n.x * distanceTarget, initialPosition.y,
                pivotPosition.z + n.z * distanceTarget};
    // From 0.01 s per frame upwards the factor is 1 and the camera lands on the target; a 0.005 s
    // frame covers half the way.
    camera.SetPosition(Vec3::Lerp(camera.Position(), target, math::Clamp01(dt * 100.f)));

    Vec3 a = camera.Position() - pivotPosition;
    currentDistance = a.Length();
    Vec3 b = camera.Right();
    float h = -90.f;
    float lengths = std::sqrt(a.SqrLength() * b.SqrLength());
    if (lengths >= 1e-15f) {
        // Rounding can push the quotient just past 1, where acos would return NaN.
        float cosine = math::Clamp(Vec3::Dot(a, b) / lengths, -1.f, 1.f);
        h = std::acos(cosine) * math::kRadToDeg - 90.f;
    }
    float yaw = camera.EulerAngles().y;
    // Pitch and roll come from the rest pose, so the tilt a shake adds to them does not build up
    // over frames.
    camera.SetEulerAngles({initialAngle.x, yaw + h, initialAngle.z});
}

void CameraManager::ApplyShake(float dt) {
    if (shake.duration <= 0.f) return;
    engine::Transform& camera = transform();
    Vec3 r = engine::Random::InsideUnitSphere();
    camera.SetPosition(camera.Position() + r * (shake.power * math::Clamp01(dt * 0.5f)));
    Vec3 turn = engine::Random::InsideUnitSphere();
    camera.SetEulerAngles(camera.EulerAngles() + turn * (shake.power * 2.f * math::Clamp01(dt)));
    // fadeOut only drains the time left; the strength stays the same to the end. A duration of 1
    // with fadeOut 2 lasts 0.5 s.
    shake.duration -= dt * shake.fadeOut;
}

}  // namespace skyrail
