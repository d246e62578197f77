/*
 * Ages in game time, then runs a short finale before destroying its object; Start sets up the
 * HUD's timer and OnDestroy clears it with a duration of 0.
 */
#include "game/powerups/PowerUpSphere.h"

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "game/hud/HudManager.h"
#include "game/powerups/PowerUpManager.h"

namespace skyrail {

void PowerUpSphere::Start() {
    if (HudManager* hud = HudManager::instance.Get())
        hud->TimeViewerSetup(totalLifeTime, *this, PowerUpManager::kSphereIndex);
}

void PowerUpSphere::Update() {
    const float dt = world().DeltaTime();
    if (dt == 0.f) return;
    currentLifeTime += dt;
    if (currentLifeTime < totalLifeTime) return;
    currentLifeTime = 0.f;
    if (firstExplosion) firstExplosion->SetActive(true);
    if (secondExplosion) secondExplosion->SetActive(true);
    if (anim) anim->SetTrigger(kFinalTrigger);
    // The age was reset above, so this point can be reached again after another totalLifeTime; the
    // flag then keeps a second DestroyObj from being scheduled.
    if (finale_) return;  // the removal is on its way
    finale_ = true;
    Invoke("DestroyObj", kFinaleSeconds, [this] { DestroyObj(); });
}

void PowerUpSphere::DestroyObj() {
    world().Destroy(&gameObject());
}

void PowerUpSphere::OnDestroy() {
    if (HudManager* hud = HudManager::instance.Get())
        hud->TimeViewerSetup(0.f, *this, PowerUpManager::kSphereIndex);
}

}  // namespace skyrail
