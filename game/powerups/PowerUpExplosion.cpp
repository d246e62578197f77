/*
 * Sends out damaging shock waves from the robot's position for a limited time. Start fills in
 * missing references and arms the timer; Update then sizes the sphere, tests for the end and sets
 * off waves, in that order, while the sphere's contacts arrive in OnTriggerEnter as damage. The
 * glow and the HUD timer that Start switches on are undone in OnDestroy.
 */
#include "game/powerups/PowerUpExplosion.h"

#include "engine/core/World.h"
#include "engine/math/MathUtil.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"
#include "game/core/CameraManager.h"
#include "game/core/Tags.h"
#include "game/enemies/IEnemy.h"
#include "game/hud/HudManager.h"
#include "game/powerups/PowerUpManager.h"
#include "game/player/Player.h"

namespace skyrail {

void PowerUpExplosion::Start() {
    if (!ps) ps = GetComponent<engine::ParticleEmitter>();
    if (!sphereCollider) sphereCollider = GetComponent<engine::SphereCollider>();
    if (!myTransform) myTransform = &gameObject();
    if (sphereCollider) {
        sphereCollider->SetRadius(kRestRadius);
        sphereCollider->SetEnabled(true);
    }
    explosionTime = explosionRate;  // the first wave goes off on the first update
    if (Player* player = Player::instance.Get()) player->PowerUpEffect(kGlow, true);
    if (HudManager* hud = HudManager::instance.Get())
        hud->TimeViewerSetup(totalLifeTime, *this, PowerUpManager::kPulsarIndex);
}

void PowerUpExplosion::Update() {
    const float dt = world().DeltaTime();
    currentLifeTime += dt;
    // Grows in whole steps, while the age above takes the plain frame time. With the default
    // values, waves go off at about 0, 2 and 4 seconds.
    explosionTime += explosionSteps_.AdvanceSeconds(dt);

    if (ps && sphereCollider) {
        // The volume follows the emitter: growing from 0.1 to 14 at 25 units per second takes
        // about 0.56 s, and it shrinks back once the emitter no longer plays.
        if (ps->IsPlaying()) {
            sphereCollider->SetRadius(engine::math::MoveTowards(sphereCollider->Radius(), radius,
                                                                colliderExposionSpeed * dt));
        } else {
            sphereCollider->SetRadius(kRestRadius);
        }
    }

    // Age alone does not end it, so a wave still playing can finish. Because this comes before the
    // wave test, the return also keeps a new wave from starting on the last frame.
    if (currentLifeTime >= totalLifeTime && !(ps && ps->IsPlaying())) {
        currentLifeTime = 0.f;
        world().Destroy(&gameObject());
        return;
    }

    if (explosionTime >= explosionRate) {
        Player* player = Player::instance.Get();
        if (myTransform && player && player->myTransform) {
            engine::Transform& robot = player->myTransform->transform();
            engine::Transform& wave = myTransform->transform();
            wave.SetPosition(robot.Position() + engine::Vec3{0.f, kHeight, 0.f});
            wave.SetEulerAngles({0.f, robot.EulerAngles().y - 90.f, 0.f});
        }
        explosionTime = 0.f;
        // Back to the small radius even if the previous wave is still playing, so the new one
        // grows from its own centre.
        if (sphereCollider) sphereCollider->SetRadius(kRestRadius);
        if (CameraManager* camera = CameraManager::Instance()) camera->ShakeOnce({10.f, 0.5f, 2.f});
        if (ps) ps->Play();
        ++waves;
    }
}

void PowerUpExplosion::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& touched = other.gameObject();
    if (!touched.CompareTag(Tags::kEnemy) && !touched.CompareTag(Tags::kSpikeWheel) && !touched.CompareTag(Tags::kBoss)) return;
    if (IEnemy* enemy = FindEnemy(touched)) enemy->ReceiveDamage(static_cast<float>(damageToApply));
}

void PowerUpExplosion::OnDestroy() {
    if (Player* player = Player::instance.Get()) player->PowerUpEffect(engine::Color(1.f, 1.f, 1.f, 1.f), false);
    if (HudManager* hud = HudManager::instance.Get())
        hud->TimeViewerSetup(0.f, *this, PowerUpManager::kPulsarIndex);
}

}  // namespace skyrail
