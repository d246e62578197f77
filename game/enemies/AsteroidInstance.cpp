/*
 * Moves an asteroid around the rail and runs its timed entry. DoMovement takes the angle by value
 * and leaves the new one in _angle, so a caller has to pass that back in for the next step.
 * TrailRotation wraps DoMovement between two calls of Angle, which share the remembered position
 * in _lastRotation.
 */
#include "game/enemies/AsteroidInstance.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/MathUtil.h"
#include "engine/math/Quat.h"
#include "engine/particles/ParticleEmitter.h"
#include "game/core/GameManager.h"
#include "game/core/MathUtils.h"

namespace skyrail {

using engine::Vec3;

engine::Routine AsteroidInstance::InitialAnimation(engine::Ref<engine::ParticleEmitter> spawnParticle,
                                                   engine::Ref<engine::ParticleEmitter> trailParticle,
                                                   engine::Ref<engine::GameObject> obj) {
    // The routine may be run by another component than this one; it stops touching this one once it is gone.
    engine::Ref<AsteroidInstance> self = this;
    initialAnimRunning = true;
    if (spawnParticle) spawnParticle->Play(true);
    co_await engine::WaitSeconds(kEntryBodyWait);
    // The object may have been destroyed during the wait, so the reference is tested after it.
    if (obj) obj->SetActive(true);
    co_await engine::WaitSeconds(kEntryTrailWait);
    if (trailParticle) trailParticle->Play(true);
    if (self) self->initialAnimRunning = false;
}

void AsteroidInstance::DoMovement(float angle, float speedX, float speedY, Vec3 randomRotation,
                                  engine::GameObject& positionTransf, engine::GameObject& rotateTransf) {
    const float dt = world().DeltaTime();
    // From 90 degrees, a speedX of 10 and a 0.02 second frame give 90.2.
    angle += dt * speedX;
    _angle = angle;
    Vec3 centre;
    // This radius applies when there is no game manager to supply one.
    float radius = 60.f;
    if (GameManager* manager = GameManager::instance.Get()) {
        if (manager->mapCenter) centre = manager->mapCenter->transform().Position();
        radius = manager->mapRadius;
    }
    const Vec3 p = MathUtils::FixPosOnPathByAngle(centre, radius, angle);
    engine::Transform& moved = positionTransf.transform();
    // x and z are worked out anew from the angle, while the height builds on the present one, so
    // sinking adds up from step to step.
    moved.SetPosition({p.x, moved.Position().y - dt * speedY, p.z});
    rotateTransf.transform().Rotate(randomRotation, dt * kSpinSpeed, engine::Space::Self);
}

void AsteroidInstance::TrailRotation(float angle, float speedX, float speedY, Vec3 randomRotation,
                                     Vec3 lastPosition, engine::GameObject& positionTransf,
                                     engine::GameObject& rotateTransf, engine::GameObject* trail) {
    // Called for its side effect: it stores the position before the move, so the second call
    // measures the travel of this step alone.
    Angle(lastPosition, positionTransf);
    DoMovement(angle, speedX, speedY, randomRotation, positionTransf, rotateTransf);
    const float a = Angle(_lastRotation, positionTransf);
    if (trail) trail->transform().SetRotation(engine::Quat::Euler(-a, -90.f, 0.f));
}

float AsteroidInstance::Angle(Vec3 lastPosition, engine::GameObject& positionTransf) {
    const Vec3 p = positionTransf.transform().Position();
    // Travel in z is left out. A move of 3 in x and 4 in y has length 5, and acos(0.6) gives about
    // 53.1 degrees.
    const Vec3 v{p.x - lastPosition.x, p.y - lastPosition.y, 0.f};
    const float length = v.Length();
    float result = 0.f;
    if (length >= 1e-15f) {
        // Rounding can push the ratio slightly past 1, where acos would return NaN, hence the
        // clamp.
        result = std::acos(engine::math::Clamp(v.x / length, -1.f, 1.f)) * engine::math::kRadToDeg;
    }
    _lastRotation = p;
    return result;
}

}  // namespace skyrail
