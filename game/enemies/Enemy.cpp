#include "game/enemies/Enemy.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/bosses/PrismBossManager.h"
#include "game/core/CameraManager.h"
#include "game/enemies/AsteroidSpawner.h"
#include "game/hud/HudEvents.h"

namespace skyrail {

namespace {
const CameraManager::ShakeParameters kDestroyedShake{5.f, 0.5f, 2.f};
}  // namespace

void Enemy::ListenForTheEnd() {
    gameFinished_ = HudEvents::OnGameFinished.Subscribe([this] { GeneralDestroy(); });
}

void Enemy::Destroy() {
    Explode(true);
}

void Enemy::GeneralDestroy() {
    Explode(false);
}

void Enemy::Explode(bool counted) {
    if (!canDestroy) return;
    canDestroy = false;
    // A counted death may end the level; this enemy has exploded already and must not do so again.
    gameFinished_.Reset();
    if (counted) {
        if (CameraManager* rig = CameraManager::Instance()) rig->ShakeOnce(kDestroyedShake);
    }
    engine::Transform& place = ExplosionPlace();
    if (explosionObj) world().Instantiate(explosionObj, place.Position(), place.Rotation());
    if (counted) Reported();
    Remove();
}

void Enemy::Expire() {
    canDestroy = false;
    gameFinished_.Reset();
    world().Destroy(&gameObject());
}

engine::Transform& Enemy::ExplosionPlace() {
    return transform();
}

void Enemy::Remove() {
    world().Destroy(&gameObject());
}

void Enemy::OnDestroy() {
    gameFinished_.Reset();
}

void CountedEnemy::Reported() {
    GameManager* manager = GameManager::instance.Get();
    if (manager && counted) manager->UncountEnemy(counter_);
    // The counter goes down before the step, so a wave that waits for none left starts with the last one.
    if (prismBossManager) {
        prismBossManager->NextSpawn();
    } else if (manager && manager->asteroidSpawner) {
        manager->asteroidSpawner->NextSpawn();
    }
}

}  // namespace skyrail
