/*
 * Holds the fan at the robot's shoot point late in each frame and builds its rotation from the
 * robot's heading plus an angle eased towards the aim. Start and OnDestroy are a pair: both make
 * the same glow and dial calls, the second with a zero duration to end what the first began.
 */
#include "content/powerups/LaserFanAim.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/math/MathUtil.h"
#include "game/hud/HudManager.h"
#include "game/powerups/PowerUpManager.h"
#include "game/player/InputManager.h"
#include "game/player/Player.h"

namespace content {

namespace math = engine::math;

void LaserFanAim::Start() {
    if (skyrail::Player* player = skyrail::Player::instance.Get()) player->PowerUpEffect(glow, true);
    if (skyrail::HudManager* hud = skyrail::HudManager::instance.Get())
        hud->TimeViewerSetup(duration, *this, skyrail::PowerUpManager::kLaserFanIndex);
    LateUpdate();
}

void LaserFanAim::LateUpdate() {
    skyrail::Player* player = skyrail::Player::instance.Get();
    if (!player) return;
    engine::Transform& fan = transform();
    if (player->shootSpawnPoint) fan.SetPosition(player->shootSpawnPoint->transform().Position());
    skyrail::InputManager* input = skyrail::InputManager::instance.Get();
    const engine::Vec2 aim = input ? input->inputSentryGun : engine::Vec2{};
    // A zero vector has no direction; atan2 would return 0 for it and swing the fan upright.
    if (aim.x * aim.x + aim.y * aim.y >= 1e-10f) {
        // Aim (1, 0) gives 90 degrees, negated to -90, the right side; (1, -1) gives -135 and is
        // clamped to -90.
        const float target = math::Clamp(-std::atan2(aim.x, aim.y) * math::kRadToDeg, -90.f, 90.f);
        angle = math::MoveTowardsAngle(angle, target, 5000.f * world().DeltaTime());
    }
    fan.SetEulerAngles({0.f, player->transform().EulerAngles().y - 90.f, angle});
}

void LaserFanAim::OnDestroy() {
    if (skyrail::Player* player = skyrail::Player::instance.Get())
        player->PowerUpEffect(engine::Color::White(), false);
    if (skyrail::HudManager* hud = skyrail::HudManager::instance.Get())
        hud->TimeViewerSetup(0.f, *this, skyrail::PowerUpManager::kLaserFanIndex);
}

}  // namespace content
