/*
 * Moves a pickup up and then down to its resting height, keeps its label clear of the others and
 * pays out its bonus when the player touches it. Awake, and Init once a label is given, set the
 * height from which Update measures the rise. LateUpdate then works with the positions Update has
 * written, and a touch leads through Collect to the pickup's destruction.
 */
#include "game/enemies/BonusTrigger.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/math/MathUtil.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/GameManager.h"
#include "game/core/Tags.h"
#include "game/effects/ScorePopups.h"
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
    if (bonusTexTransform) {
        bonusTexTransform->transform().SetParent(&moving, true);
        // Read after the change of parent, so it is the offset from the pickup and no longer from
        // the asteroid.
        labelBase_ = bonusTexTransform->transform().LocalPosition();
        hasLabelBase_ = true;
    }
    newPos = moving.Position();
    initPosY = newPos.y;
}

void BonusTrigger::Update() {
    const float dt = world().DeltaTime();
    if (dt <= 0.f) return;  // paused
    if (newPos.y < initPosY + kRise && !canFall) {
        // Easing slows near its target, so it aims at 3 and stops at 2, which it reaches while
        // still moving. A frame of 0.05 s covers 0.2 of the way left, 0.6 units on the first step;
        // the clamp keeps a long frame from overshooting.
        newPos.y += (initPosY + kRiseTarget - newPos.y) * std::clamp(kRiseRate * dt, 0.f, 1.f);
    } else {
        // Kept set, because the fall soon brings the pickup below the rise limit, where it would
        // otherwise climb again.
        canFall = true;
        // At 1/30 s a frame the speed grows by 0.5, reaching the cap of 10 after 20 frames.
        fallSpeed = std::min(fallSpeed + kFallGain * engine::ReferenceFrames(dt), kFallSpeedMax);
        newPos.y = engine::math::MoveTowards(newPos.y, kRestHeight, fallSpeed * dt);
    }
    Moving().transform().SetPosition(newPos);
}

std::vector<float> BonusTrigger::LabelLifts(const std::vector<LabelSpot>& spots) {
    std::vector<float> lifts(spots.size(), 0.f);
    // Labels are settled in list order and look only at earlier ones, whose lifts are already
    // final.
    for (size_t i = 0; i < spots.size(); ++i) {
        const LabelSpot& a = spots[i];
        // Rises past each label it meets until it meets none: at most once per label before it.
        for (size_t pass = 0; pass <= i; ++pass) {
            bool moved = false;
            for (size_t j = 0; j < i; ++j) {
                const LabelSpot& b = spots[j];
                const float dx = a.at.x - b.at.x;
                const float dz = a.at.z - b.at.z;
                // Widths of 2 and 1 can overlap only when the pickups are less than 1.5 apart in
                // plan.
                if (std::sqrt(dx * dx + dz * dz) >= 0.5f * (a.width + b.width)) continue;
                const float bottomA = a.at.y + a.foot + lifts[i];
                const float bottomB = b.at.y + b.foot + lifts[j];
                if (bottomA >= bottomB + b.height + kLabelGap || bottomB >= bottomA + a.height + kLabelGap)
                    continue;
                // The lift only grows. Three labels of height 1 at one spot get lifts of 0, 1.15
                // and 2.3. Rising past one label can bring this one against another checked
                // earlier, hence the further passes.
                lifts[i] += bottomB + b.height + kLabelGap - bottomA;
                moved = true;
            }
            if (!moved) break;
        }
    }
    return lifts;
}

void BonusTrigger::LateUpdate() {
    if (!hasLabelBase_ || !bonusTexTransform || !bonusTexTransform->ActiveSelf()) return;
    // The pickups in the order they were dropped, each with its label's size.
    std::vector<LabelSpot> spots;
    size_t mine = 0;
    bool found = false;
    for (BonusTrigger* pickup : world().FindComponents<BonusTrigger>()) {
        if (!pickup->hasLabelBase_ || !pickup->bonusTexTransform || !pickup->bonusTexTransform->ActiveSelf())
            continue;
        const auto* renderer = pickup->bonusTexTransform->GetComponent<engine::MeshRenderer>();
        if (!renderer) continue;
        const engine::Bounds bounds = renderer->WorldBounds();
        const engine::Vec3 size = bounds.Size();
        const engine::Vec3 at = pickup->Moving().transform().Position();
        if (pickup == this) {
            mine = spots.size();
            found = true;
        }
        // The foot comes from the stored place, not the label's present one, so last frame's lift
        // does not feed into this one.
        spots.push_back({at, pickup->labelBase_.y - 0.5f * size.y, std::max(size.x, size.z), size.y});
    }
    if (!found) return;
    // Each pickup works out the whole pile but applies only its own entry.
    const std::vector<float> lifts = LabelLifts(spots);
    engine::Vec3 local = labelBase_;
    local.y += lifts[mine];
    bonusTexTransform->transform().SetLocalPosition(local);
}

void BonusTrigger::OnTriggerEnter(engine::Collider& other) {
    if (triggerChecked || !other.gameObject().CompareTag(Tags::kPlayer)) return;
    triggerChecked = true;
    Collect();
}

void BonusTrigger::Collect() {
    switch (bonusTriggerType) {
        case BonusTriggerType::SHIELD: {
            GameManager* manager = GameManager::instance.Get();
            if (!manager || manager->canGetShield) {
                if (engine::TemplateRef shield = world().LoadTemplate(kShieldPath)) {
                    // Changed only once the template has loaded, so a failed load does not block a
                    // later shield pickup.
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
            // The "+1000" shows where it was caught, as an enemy's score shows where it died.
            ScorePopups::OnScored.Raise(Moving().transform().Position(), scoreToReceive);
            break;
    }
    if (embersParticle) {
        // Detached first, or the embers would be destroyed along with the pickup, their parent.
        embersParticle->transform().SetParent(nullptr, true);
        embersParticle->Play(true);
    }
    world().Destroy(&gameObject());
}

}  // namespace skyrail
