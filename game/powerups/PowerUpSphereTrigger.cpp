/*
 * Loads the shot template once, runs a clock in Update and lets the first contact callback that
 * finds fireRate reached make one firing decision, handing the new shot its target and its own
 * object.
 */
#include "game/powerups/PowerUpSphereTrigger.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/core/Tags.h"
#include "game/powerups/PowerUpSphereShot.h"

namespace skyrail {

void PowerUpSphereTrigger::Start() {
    obj = world().LoadTemplate(shotPath);
    if (!obj) engine::Log::Error("The sphere has no shot template \"" + shotPath + "\"; it will not fire.");
    myTransform = &gameObject();
}

void PowerUpSphereTrigger::Update() {
    time += world().DeltaTime();
}

void PowerUpSphereTrigger::OnTriggerStay(engine::Collider& other) {
    if (time < fireRate) return;
    // Reset before the tag check, because one clock serves all objects inside: with two enemies
    // present, the first callback fires and the second finds time at 0 and returns.
    time = 0.f;
    engine::GameObject& target = other.gameObject();
    if (!target.CompareTag(Tags::kEnemy) && !target.CompareTag(Tags::kBoss)) return;
    if (!obj) return;
    engine::Vec3 at = myTransform ? myTransform->transform().Position() : transform().Position();
    engine::GameObject& shot = world().Instantiate(obj, at, engine::Quat::Identity());
    powerUpSphereShot = shot.GetComponent<PowerUpSphereShot>();
    if (powerUpSphereShot) {
        powerUpSphereShot->target = &target;
        powerUpSphereShot->myTransform = &shot;
    }
}

}  // namespace skyrail
