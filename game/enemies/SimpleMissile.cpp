#include "game/enemies/SimpleMissile.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/Collider.h"
#include "game/enemies/MissileStrike.h"
#include "game/player/Player.h"

namespace skyrail {

engine::GameObject& SimpleMissile::Moving() const {
    return myTransform ? *myTransform : gameObject();
}

void SimpleMissile::Start() {
    health = maxHealth;
    ListenForTheEnd();
}

void SimpleMissile::Update() {
    if (!canDestroy) return;
    if (Player* player = Player::instance.Get(); player && audioSource)
        audioSource->SetVolume(player->soundVolume * player->sfxVolume);
    if (!myTransform) return;
    const float dt = world().DeltaTime();
    engine::Transform& t = myTransform->transform();
    t.SetPosition(t.Position() + engine::Vec3::Up() * (static_cast<float>(dir) * moveSpeed * dt));
    if (dir == 1) {
        currentLifeTime += dt;
        if (currentLifeTime >= lifeTime) Expire();  // a launch simply ends: no explosion
    }
}

void SimpleMissile::OnTriggerEnter(engine::Collider& other) {
    if (dir != -1 || !canDestroy) return;
    if (MissileStrikes(other, kPlayerDamageShare, gameObject().GetComponent<engine::Collider>())) Destroy();
}

void SimpleMissile::ReceiveDamage(float damage) {
    if (!canDestroy) return;
    health -= damage;
    if (health < 0.f) Destroy();
    if (damageParticle) damageParticle->Play(true);
}

engine::Transform& SimpleMissile::ExplosionPlace() {
    return Moving().transform();
}

void SimpleMissile::Remove() {
    if (groundWarningObj) world().Destroy(groundWarningObj.Get());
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

}  // namespace skyrail
