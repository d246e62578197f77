#include "game/enemies/SimpleMissile.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/Collider.h"
#include "game/core/CameraManager.h"
#include "game/enemies/MissileStrike.h"
#include "game/hud/HudManager.h"
#include "game/player/Player.h"

namespace skyrail {

engine::GameObject& SimpleMissile::Moving() const {
    return myTransform ? *myTransform : gameObject();
}

void SimpleMissile::Start() {
    health = maxHealth;
    gameFinished_ = HudManager::OnGameFinished.Subscribe([this] { GeneralDestroy(); });
}

void SimpleMissile::Update() {
    if (exploded_) return;
    if (Player* player = Player::instance.Get(); player && audioSource)
        audioSource->SetVolume(player->soundVolume * player->sfxVolume);
    if (!myTransform) return;
    const float dt = world().DeltaTime();
    engine::Transform& t = myTransform->transform();
    t.SetPosition(t.Position() + engine::Vec3::Up() * (static_cast<float>(dir) * moveSpeed * dt));
    if (dir == 1) {
        currentLifeTime += dt;
        if (currentLifeTime >= lifeTime) {
            exploded_ = true;
            gameFinished_.Reset();
            world().Destroy(&gameObject());  // a launch simply ends: no explosion
        }
    }
}

void SimpleMissile::OnTriggerEnter(engine::Collider& other) {
    if (dir != -1 || exploded_) return;
    if (MissileStrikes(other, kPlayerDamageShare, gameObject().GetComponent<engine::Collider>())) Destroy();
}

void SimpleMissile::ReceiveDamage(float damage) {
    if (exploded_) return;
    health -= damage;
    if (health < 0.f) Destroy();
    if (damageParticle) damageParticle->Play(true);
}

void SimpleMissile::Destroy() {
    Explode(true);
}

void SimpleMissile::GeneralDestroy() {
    Explode(false);
}

void SimpleMissile::Explode(bool shakeCamera) {
    // One explosion per missile, even when a shot and the ground reach it in the same frame.
    if (exploded_) return;
    exploded_ = true;
    gameFinished_.Reset();
    if (shakeCamera) {
        if (CameraManager* rig = CameraManager::Instance()) rig->ShakeOnce(kMissileShake);
    }
    engine::Transform& t = Moving().transform();
    if (explosionObj) world().Instantiate(explosionObj, t.Position(), t.Rotation());
    if (groundWarningObj) world().Destroy(groundWarningObj.Get());
    RemoveSelf();
}

void SimpleMissile::RemoveSelf() {
    engine::Transform& root = Moving().transform().Root();
    if (root.ChildCount() == 1) {
        world().Destroy(&root.gameObject());
        return;
    }
    // Leaving the root at once keeps its count of missiles true, so that of several missiles that explode
    // in the same frame the last one still takes the root with it.
    engine::GameObject& own = gameObject();
    if (&own.transform() != &root) own.transform().SetParent(nullptr, true);
    world().Destroy(&own);
}

void SimpleMissile::OnDestroy() {
    gameFinished_.Reset();
}

}  // namespace skyrail
