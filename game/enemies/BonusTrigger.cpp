#include "game/enemies/BonusTrigger.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/math/MathUtil.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/Collider.h"
#include "game/core/GameManager.h"
#include "game/player/Player.h"
#include "game/powerups/PowerUpShield.h"

namespace skyrail {

engine::GameObject& BonusTrigger::Moving() const {
    return myTransform ? *myTransform : gameObject();
}

void BonusTrigger::Awake() {
    newPos = Moving().transform().Position();
    initPosY = newPos.y;
}

void BonusTrigger::Init() {
    engine::Transform& moving = Moving().transform();
    if (bonusTexTransform) bonusTexTransform->transform().SetParent(&moving, true);
    newPos = moving.Position();
    initPosY = newPos.y;
}

void BonusTrigger::Update() {
    const float dt = world().DeltaTime();
    if (dt <= 0.f) return;  // paused
    if (newPos.y < initPosY + kRise && !canFall) {
        newPos.y += (initPosY + kRiseTarget - newPos.y) * std::clamp(kRiseRate * dt, 0.f, 1.f);
    } else {
        canFall = true;
        fallSpeed = std::min(fallSpeed + kFallGain * engine::ReferenceFrames(dt), kFallSpeedMax);
        newPos.y = engine::math::MoveTowards(newPos.y, kRestHeight, fallSpeed * dt);
    }
    Moving().transform().SetPosition(newPos);
}

void BonusTrigger::OnTriggerEnter(engine::Collider& other) {
    if (triggerChecked || !other.gameObject().CompareTag("Player")) return;
    triggerChecked = true;
    Collect();
}

void BonusTrigger::Collect() {
    switch (bonusTriggerType) {
        case BonusTriggerType::SHIELD: {
            GameManager* manager = GameManager::instance.Get();
            if (!manager || manager->canGetShield) {
                if (engine::TemplateRef shield = world().LoadTemplate(kShieldPath)) {
                    if (manager) manager->canGetShield = false;
                    world().Instantiate(shield);
                } else {
                    engine::Log::Error(std::string("There is no shield template \"") + kShieldPath +
                                       "\"; the shield bonus brings no shield.");
                }
            } else if (PowerUpShield* running = world().FindComponent<PowerUpShield>()) {
                running->time = 0.f;  // its full life time starts over
            }
            break;
        }
        case BonusTriggerType::SCORE:
            if (Player* player = Player::instance.Get()) player->currentScore += scoreToReceive;
            break;
    }
    if (embersParticle) {
        embersParticle->transform().SetParent(nullptr, true);
        embersParticle->Play(true);
    }
    world().Destroy(&gameObject());
}

}  // namespace skyrail
