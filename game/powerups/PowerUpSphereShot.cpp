/*
 * Moves a shot towards its target and destroys it on the first contact with a matching tag or when
 * its age passes lifeTime. Without a target, or without myTransform (set by the creator or by
 * Init), it stays in place and only ages.
 */
#include "game/powerups/PowerUpSphereShot.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/core/Tags.h"
#include "game/enemies/IEnemy.h"

namespace skyrail {

void PowerUpSphereShot::Init() {
    myTransform = &gameObject();
}

void PowerUpSphereShot::Update() {
    const float dt = world().DeltaTime();
    if (target && myTransform) {
        engine::Transform& shot = myTransform->transform();
        // MoveTowards stops at the target, so a long frame cannot overshoot it; at 1/60 s the step
        // is about 0.83 units.
        shot.SetPosition(engine::Vec3::MoveTowards(shot.Position(), target->transform().Position(), speed * dt));
    }
    time += dt;
    if (time > lifeTime) {
        time = 0.f;
        world().Destroy(&gameObject());
    }
}

void PowerUpSphereShot::OnTriggerEnter(engine::Collider& other) {
    if (gameObject().MarkedForDestruction()) return;  // spent already: one hit per shot
    engine::GameObject& touched = other.gameObject();
    if (!touched.CompareTag(Tags::kEnemy) && !touched.CompareTag(Tags::kBoss) && !touched.CompareTag(Tags::kBossRing)) return;
    if (IEnemy* enemy = FindEnemy(touched)) enemy->ReceiveDamage(kDamage);
    world().Destroy(&gameObject());
}

}  // namespace skyrail
