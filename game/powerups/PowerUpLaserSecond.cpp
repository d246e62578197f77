/*
 * Draws an aimed beam that bends round the ring and damages what it touches for as long as contact
 * lasts. Start creates a chain of point objects under the laser. While the player aims, LateUpdate
 * lays the chain out from the gun and passes its segments to TestSegment, which records a find in
 * iNumber and hitTransform; these then decide damage and beam length. The new length and angle
 * shape the chain of the next frame. Start switches canShoot off and OnDestroy switches it on
 * again.
 */
#include "game/powerups/PowerUpLaserSecond.h"

#include <cmath>
#include <string>

#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/Collider.h"
#include "engine/render/LineStrip.h"
#include "game/core/GameManager.h"
#include "game/core/Tags.h"
#include "game/enemies/IEnemy.h"
#include "game/hud/HudManager.h"
#include "game/powerups/PowerUpManager.h"
#include "game/player/InputManager.h"
#include "game/player/Player.h"

namespace skyrail {

using engine::Vec3;
namespace math = engine::math;

// Integer division drops the remainder before the cast: 10 gives 2, and 3 gives 0.
float PowerUpLaserSecond::FrameDamage(int damage) {
    return static_cast<float>(damage / 4);
}

void PowerUpLaserSecond::Start() {
    if (!myTransform) myTransform = &gameObject();
    layer_mask = engine::Layers::Mask(PhysicsLayers::kEnemy);
    layer_mask_boss = engine::Layers::Mask(PhysicsLayers::kBoss);
    Player* player = Player::instance.Get();
    if (player) player->canShoot = false;

    GameManager* manager = GameManager::instance.Get();
    engine::GameObject* center = manager ? manager->mapCenter.Get() : nullptr;
    if (player && center) {
        Vec3 gun = player->shootSpawnPoint ? player->shootSpawnPoint->transform().Position()
                                           : player->transform().Position();
        Vec3 c = center->transform().Position();
        // Horizontal distance only, since height plays no part in the circle: offsets of 3 and 4
        // give a radius of 5. It is measured once, here.
        rayFromSpawnPos = std::sqrt((gun.x - c.x) * (gun.x - c.x) + (gun.z - c.z) * (gun.z - c.z));
    }

    engine::Transform& laser = myTransform->transform();
    laser.SetEulerAngles({0.f, 90.f, 0.f});
    // There is one gap fewer than there are points: 11 points over a length of 20 stand 2 apart.
    numRef = baseDist / static_cast<float>(positions.size() - 1);
    for (size_t i = 0; i < positions.size(); ++i) {
        positions[i] = i == 0 ? laser.Position() : positions[i - 1] + laser.Up() * numRef;
        engine::GameObject& point = world().CreateObject("ref" + std::to_string(i));
        point.transform().SetParent(&laser, true);
        point.transform().SetPosition(positions[i]);
        refObj = &point;
        targetPos.push_back(&point);
    }
    if (player) player->PowerUpEffect(kGlow, true);
    if (HudManager* hud = HudManager::instance.Get())
        hud->TimeViewerSetup(totalLifeTime, *this, PowerUpManager::kLaserIndex);
}

void PowerUpLaserSecond::LateUpdate() {
    const float dt = world().DeltaTime();
    currentLifeTime += dt;
    if (currentLifeTime > totalLifeTime) world().Destroy(&gameObject());

    InputManager* input = InputManager::instance.Get();
    const engine::Vec2 aim = input ? input->inputSentryGun : engine::Vec2{};
    Player* player = Player::instance.Get();
    GameManager* manager = GameManager::instance.Get();
    engine::GameObject* center = manager ? manager->mapCenter.Get() : nullptr;

    if (aim.x * aim.x + aim.y * aim.y < 1e-10f) {
        SetBeamVisible(false);
        aimedFrames_.Reset();
    } else if (player && center && myTransform && targetPos.size() == positions.size()) {
        engine::Transform& laser = myTransform->transform();
        if (player->shootSpawnPoint) laser.SetPosition(player->shootSpawnPoint->transform().Position());
        centerPosition = center->transform().Position();
        centerPosition.y = 0.f;
        numRef = currentDist / static_cast<float>(targetPos.size() - 1);
        engine::PhysicsWorld& physics = world().Get<engine::PhysicsWorld>();

        for (size_t i = 0; i < targetPos.size(); ++i) {
            engine::GameObject* point = targetPos[i].Get();
            if (!point) continue;
            // Each step starts from the previous point after that was put on the circle, so the
            // chain follows the curve instead of a straight line.
            Vec3 p = i == 0 || !targetPos[i - 1]
                         ? laser.Position()
                         : targetPos[i - 1]->transform().Position() + laser.Up() * numRef;
            point->transform().SetPosition(p);

            // Onto the circle the gun rides on, at the point's own height.
            refTargetPos = p;
            Vec3 d{p.x - centerPosition.x, 0.f, p.z - centerPosition.z};
            float length = d.Length();
            // With the centre at 0, 0 and a radius of 5, a point at x 6, z 8 has length 10 and
            // direction 0.6, 0.8, and lands on x 3, z 4. A point on the axis gets a zero
            // direction, which avoids dividing by zero.
            dir = length > 1e-5f ? d * (1.f / length) : Vec3::Zero();
            newPosition = {centerPosition.x + dir.x * rayFromSpawnPos, p.y,
                           centerPosition.z + dir.z * rayFromSpawnPos};
            point->transform().SetPosition(newPosition);
            if (lineRenderer) lineRenderer->SetPosition(static_cast<int>(i), newPosition);
            if (lineRendererBackground) lineRendererBackground->SetPosition(static_cast<int>(i), newPosition);

            // Against where the next point stood at the end of the last frame.
            if (i + 1 < targetPos.size() && targetPos[i + 1])
                TestSegment(physics, static_cast<int>(i), newPosition, targetPos[i + 1]->transform().Position());
        }

        // Both are needed: iNumber is cleared at the end of each frame, so a hitTransform left
        // from an earlier frame does not count. The beam is then cut to the straight distance to
        // the target.
        if (iNumber != kNoHit && hitTransform) {
            currentDist = Vec3::Distance(targetPos[0]->transform().Position(), hitTransform->transform().Position());
            if (IEnemy* enemy = FindEnemy(*hitTransform))
                enemy->ReceiveDamage(FrameDamage(damageToApply) * engine::ReferenceFrames(dt));
        } else {
            // Without a target the beam grows back by a share of what is missing: at 1/30 s, a
            // length of 12 out of 30 becomes 18.
            currentDist += (baseDist - currentDist) * std::min(1.f, 10.f * dt);
        }

        const float a = std::atan2(aim.x, aim.y) * math::kRadToDeg;
        // With x first, atan2 measures from straight up: an aim of 1, 1 gives 45 and so -45 here.
        // Aims below the horizontal are held at 90 degrees to one side.
        laserAngle = math::Clamp(-a, -90.f, 90.f);
        targetAngle = math::MoveTowardsAngle(targetAngle, laserAngle, kTurnRate * dt);
        const Vec3 euler = laser.EulerAngles();
        laser.SetEulerAngles({euler.x, player->transform().EulerAngles().y - 90.f, targetAngle});

        if (lineRenderer && !lineRenderer->Enabled()) {
            // The beam is shown only after two counted steps of aiming, when its points have been
            // laid out above.
            loop += aimedFrames_.Advance(dt);
            if (loop >= 2) {
                loop = 0;
                SetBeamVisible(true);
            }
        }
    }
    // SetBeamVisible leaves the background strip alone; it takes over the main strip's state here,
    // whether aiming or not.
    if (lineRenderer && lineRendererBackground) lineRendererBackground->SetEnabled(lineRenderer->Enabled());
    iNumber = kNoHit;
}

// Records a target for segment i. The boss layer is tried only if the line meets nothing on the
// enemy layer. An object with another tag clears hitTransform, which LateUpdate reads as no target
// unless a later segment finds one.
void PowerUpLaserSecond::TestSegment(engine::PhysicsWorld& physics, int i, Vec3 from, Vec3 to) {
    if (auto found = physics.Linecast(from, to, layer_mask, engine::QueryTriggers::Collide)) {
        hit = *found;
        engine::GameObject& object = found->collider->gameObject();
        if (object.CompareTag(Tags::kEnemy) || object.CompareTag(Tags::kSpikeWheel)) {
            iNumber = i;
            hitTransform = &object;
        } else {
            hitTransform.Reset();
        }
        return;
    }
    if (auto found = physics.Linecast(from, to, layer_mask_boss, engine::QueryTriggers::Collide)) {
        hit = *found;
        engine::GameObject& object = found->collider->gameObject();
        if (object.CompareTag(Tags::kBoss) || object.CompareTag(Tags::kBossRing)) {
            iNumber = i;
            hitTransform = &object;
        } else {
            hitTransform.Reset();
        }
    }
}

void PowerUpLaserSecond::SetBeamVisible(bool visible) {
    if (lineRenderer) lineRenderer->SetEnabled(visible);
    for (size_t i = 0; i < initialEffect.size() && i < 2; ++i) {
        if (initialEffect[i]) initialEffect[i]->SetActive(visible);
    }
}

void PowerUpLaserSecond::OnDestroy() {
    if (Player* player = Player::instance.Get()) {
        player->canShoot = true;
        player->PowerUpEffect(engine::Color(1.f, 1.f, 1.f, 1.f), false);
    }
    if (HudManager* hud = HudManager::instance.Get())
        hud->TimeViewerSetup(0.f, *this, PowerUpManager::kLaserIndex);
}

}  // namespace skyrail
