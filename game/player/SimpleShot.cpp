/*
 * Turns the shot's tilt into two fixed speeds and flies on them until it hits something, grows too
 * old or climbs too high. Start calls Init, which reads the rotation and the robot's side once, so
 * the robot's later movement does not bend the flight. Update applies both speeds every frame, and
 * OnTriggerEnter passes the damage to the enemy it finds. Each ending, Explode included, removes
 * the object through the world's Destroy.
 */
#include "game/player/SimpleShot.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/core/CameraManager.h"
#include "game/core/GameManager.h"
#include "game/enemies/IEnemy.h"
#include "game/player/Player.h"

namespace skyrail {

using engine::Vec3;

bool SimpleShot::IsTarget(std::string_view tag) {
    for (std::string_view t : kTargetTags) {
        if (t == tag) return true;
    }
    return false;
}

void SimpleShot::Start() {
    if (!myTransform) myTransform = &gameObject();
    Init();
}

void SimpleShot::Init() {
    engine::Transform& shot = myTransform ? myTransform->transform() : transform();
    ++launched;
    time = 0.f;
    // The robot turns its shots by -90 to +90 degrees about z.
    float a = shot.EulerAngles().z;
    // Brings the angle into -90 to +90 so that its size can split speedMax: 315 becomes -45, which
    // is 50 percent, so the shot climbs at 50 units and turns at 50 degrees per second.
    if (a >= 270.f) a -= 360.f;
    speedPercent = std::fabs(a) * 100.f / 90.f;
    dir = shot.Rotation().z >= 0.f ? 1 : -1;
    // With the robot's mirror of its shots on the half of the ring with x ≤ 0, this makes a shot aimed to the
    // right turn the way the robot moves when it goes right, on both halves.
    Player* player = Player::instance.Get();
    if (player && player->myTransform && player->myTransform->transform().Position().x > 0.f) dir = -dir;
    initialized = true;
    ySpeedFinal = speedMax * std::fabs(speedPercent - 100.f) / 100.f;
    xSpeedFinal = speedPercent * speedMax / 100.f;
    if (dir <= 0) xSpeedFinal = -xSpeedFinal;
}

void SimpleShot::Update() {
    if (!initialized) return;
    float dt = world().DeltaTime();
    engine::Transform& shot = myTransform ? myTransform->transform() : transform();
    GameManager* manager = GameManager::instance.Get();
    if (manager && manager->mapCenter)
        shot.RotateAround(manager->mapCenter->transform().Position(), Vec3::Up(), xSpeedFinal * dt);
    // World space, because the shot is tilted and its own up axis would carry it sideways.
    shot.Translate({0.f, ySpeedFinal * dt, 0.f}, engine::Space::World);
    time += dt;
    // Straight up from height 0 the ceiling comes first, after about 0.2 seconds; a level shot
    // lasts the full 0.5 seconds and turns about 50 degrees.
    if (time >= lifeTime || shot.Position().y > kCeiling) world().Destroy(&gameObject());
}

void SimpleShot::OnTriggerEnter(engine::Collider& other) {
    if (gameObject().MarkedForDestruction()) return;  // spent already: one hit per shot
    engine::GameObject& touched = other.gameObject();
    if (!IsTarget(touched.Tag())) return;
    if (IEnemy* enemy = FindEnemy(touched)) {
        enemy->ReceiveDamage(kDamage);
    } else {
        engine::Log::Warning("A shot hit \"" + touched.Name() + "\" (tagged \"" + touched.Tag() +
                             "\"), which has no enemy to damage on it or its root; the shot is spent.");
    }
    world().Destroy(&gameObject());
}

void SimpleShot::Explode() {
    if (CameraManager* camera = CameraManager::Instance()) camera->ShakeOnce({5.f, 0.5f, 2.f});
    engine::Transform& shot = myTransform ? myTransform->transform() : transform();
    if (engine::TemplateRef explosion = world().LoadTemplate(explosionPath)) {
        world().Instantiate(explosion, shot.Position(), shot.Rotation());
    } else {
        engine::Log::Error("There is no explosion template \"" + explosionPath +
                           "\"; the shot vanishes without one.");
    }
    world().Destroy(&gameObject());
}

}  // namespace skyrail
