#include "game/core/CameraManager.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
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
    if (shake.duration <= 0.f) {
        shaking_ = false;
        return;
    }
    engine::Transform& camera = transform();
    // A new jitter every 1/30 s of real time, as large as one frame of 1/30 s makes it; a shorter frame
    // between two keeps the last one, so the shake looks the same per second at any frame rate.
    const float unscaled = world().time().unscaledDeltaTime;
    const bool fresh = !shaking_ || jitterSteps_.Advance(unscaled) > 0;
    if (!shaking_) jitterSteps_.Reset();
    shaking_ = true;
    if (fresh) {
        const float frames = engine::ReferenceFrames(unscaled);
        // Game time per frame of 1/30 s: the frame time itself at 30 frames a second.
        const float step = frames > 0.f ? dt / frames : 0.f;
        Vec3 r = engine::Random::InsideUnitSphere();
        jitterMove_ = r * (shake.power * math::Clamp01(step * 0.5f));
        camera.SetPosition(camera.Position() + jitterMove_);
        Vec3 turn = engine::Random::InsideUnitSphere();
        jitterTurn_ = turn * (shake.power * 2.f * math::Clamp01(step));
        camera.SetEulerAngles(camera.EulerAngles() + jitterTurn_);
    } else if (pivot) {
        // The follow has just put the camera back on its rest pose: the held jitter again.
        camera.SetPosition(camera.Position() + jitterMove_);
        camera.SetEulerAngles(camera.EulerAngles() + jitterTurn_);
    }
    shake.duration -= dt * shake.fadeOut;
}

}  // namespace skyrail
