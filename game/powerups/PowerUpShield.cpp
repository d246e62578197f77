/*
 * Keeps a bubble on the robot by easing its scale towards a target size. That target, defaultSize,
 * drives the whole life: 4 while the shield stands, 0 once time reaches lifeTime, after which
 * Update goes on easing until the bubble is small enough to destroy. A contact pushes the current
 * size above the target, and the same easing brings it back. OnDestroy sets canGetShield as Update
 * does, so a shield removed from elsewhere also frees the next one.
 */
#include "game/powerups/PowerUpShield.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/Collider.h"
#include "game/core/GameManager.h"
#include "game/core/Tags.h"
#include "game/enemies/IEnemy.h"
#include "game/player/Player.h"

namespace skyrail {

using engine::Vec3;

engine::GameObject& PowerUpShield::Shield() const {
    return myTransform ? *myTransform : gameObject();
}

void PowerUpShield::SetSize(float size) {
    Shield().transform().SetLocalScale({size, size, size});
}

void PowerUpShield::Init() {
    if (bonusTexTransform) bonusTexTransform->transform().SetParent(&Shield().transform(), true);
    if (Player* player = Player::instance.Get()) {
        SetSize(0.f);
        Shield().transform().SetPosition(player->transform().Position() + Vec3(0.f, kHeight, -2.f));
    }
    time = 0.f;
}

void PowerUpShield::Update() {
    const float dt = world().DeltaTime();
    time += dt;
    if (Player* player = Player::instance.Get()) {
        Shield().transform().SetPosition(player->transform().Position() + Vec3(0.f, kHeight, 0.f));
        // The step is a share of the remaining gap, capped at 1 so that a frame longer than 0.1 s
        // lands on the target instead of passing it. At 1/60 s the share is 1/6, so a new shield
        // goes from 0 to 0.67, then 1.22.
        currentSize += (defaultSize - currentSize) * std::min(1.f, kGrowRate * dt);
        SetSize(currentSize);
    }
    if (time >= lifeTime) {
        defaultSize = 0.f;
        time = 0.f;
        if (ps) ps->Stop(true);
        canDestroy = true;
    } else if (!canDestroy) {
        return;
    }
    // The size only approaches 0, hence a threshold: from 4, at 60 frames a second, it takes about
    // 12 frames.
    if (canDestroy && currentSize <= kGoneSize) {
        canDestroy = false;
        if (GameManager* manager = GameManager::instance.Get()) manager->canGetShield = true;
        world().Destroy(&gameObject());
    }
}

void PowerUpShield::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& touched = other.gameObject();
    if (!touched.CompareTag(Tags::kEnemy) && !touched.CompareTag(Tags::kSpikeWheel)) return;
    if (IEnemy* enemy = touched.GetComponent<IEnemy>()) enemy->ReceiveDamage(kContactDamage);
    currentSize = defaultSize + kPulse;
    SetSize(currentSize);
}

bool PowerUpShield::Covers(const engine::Collider& volume) {
    for (PowerUpShield* shield : volume.world().FindComponents<PowerUpShield>()) {
        if (!shield->IsActiveAndEnabled()) continue;
        for (engine::Collider* own : shield->Shield().GetComponents<engine::Collider>()) {
            if (own->IsActiveAndEnabled() && own->WorldShape().Overlaps(volume.WorldShape())) return true;
        }
    }
    return false;
}

void PowerUpShield::OnDestroy() {
    if (GameManager* manager = GameManager::instance.Get()) manager->canGetShield = true;
}

}  // namespace skyrail
