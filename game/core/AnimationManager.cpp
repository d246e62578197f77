/*
 * Runs four independent jobs each frame for a city scene: the hand-over from the camera intro, the
 * rocking centre, the turning lights and the opening effects. The hand-over and the effects stop
 * once done, held by a flag and a counter that `Awake` resets, while the rocking and the lights go
 * on.
 */
#include "game/core/AnimationManager.h"

#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/math/MathUtil.h"
#include "engine/math/Random.h"
#include "game/core/CameraManager.h"

namespace skyrail {

using engine::Vec3;

void AnimationManager::Awake() {
    instance = this;
    currentCountParticle = 0.f;
    initialCameraAnimDone = false;
}

void AnimationManager::LineRendererColor(std::string_view triggerName) {
    if (animLineRenderer) animLineRenderer->SetTrigger(triggerName);
}

void AnimationManager::Update() {
    float dt = world().DeltaTime();
    IntroHandOver();
    RockCenterCity(dt);
    SwingLights(dt);
    ReleaseOpeningEffects(dt);
}

// Acts once, on the first frame the intro's state carries the done tag; the flag keeps the
// triggers from being set again on later frames.
void AnimationManager::IntroHandOver() {
    if (initialCameraAnimDone || !animCamera || animCamera->CurrentStateTag() != kIntroDoneTag) return;
    initialCameraAnimDone = true;
    if (cameraManager) cameraManager->SetEnabled(true);
    if (animLineRenderer) animLineRenderer->SetTrigger(kInitializeTrigger);
    if (animFog) animFog->SetTrigger(kInitializeTrigger);
}

void AnimationManager::RockCenterCity(float dt) {
    if (!centerCity) return;
    engine::Transform& centre = centerCity->transform();
    // The roll as a whole number of degrees, read as −180 to 180 so that the turning points are ranges: a
    // step of more than a degree cannot jump over one.
    int roll = static_cast<int>(centre.EulerAngles().z);
    if (roll > 180) roll -= 360;
    // Sets the sign by the limit reached instead of flipping it, so a roll still beyond the limit
    // on the next frame keeps turning back. A reading of 330 becomes -30 and makes the speed
    // positive.
    if (roll <= kRockLow) {
        centerCityRotSpeed = std::fabs(centerCityRotSpeed);
    } else if (roll >= kRockHigh) {
        centerCityRotSpeed = -std::fabs(centerCityRotSpeed);
    }
    centre.Rotate(Vec3::Forward(), centerCityRotSpeed * dt, engine::Space::Self);
}

void AnimationManager::SwingLights(float dt) {
    for (size_t i = 0; i < lights.size() && i < lightRotationY.size(); ++i) {
        if (!lights[i]) continue;
        engine::Transform& light = lights[i]->transform();
        Vec3 angles = light.LocalEulerAngles();
        angles.y = engine::math::MoveTowards(angles.y, lightRotationY[i], kLightTurnSpeed * dt);
        light.SetLocalEulerAngles(angles);
    }
    const float steps = lightSteps_.AdvanceSeconds(dt);
    // New targets need a timer and a rate for every light; if either list is shorter, the lights
    // only finish the turns they have.
    if (lightTime.size() < lights.size() || lightRate.size() < lights.size()) return;
    for (size_t i = 0; i < lights.size(); ++i) {
        if (lightTime[i] > lightRate[i]) {
            lightRate[i] = static_cast<float>(engine::Random::Range(2, 5));
            lightTime[i] = 0.f;
            float target = engine::Random::Range(0.f, 100.f);
            if (i < lightRotationY.size()) lightRotationY[i] = target;
        }
        lightTime[i] += steps;
    }
}

void AnimationManager::ReleaseOpeningEffects(float dt) {
    if (currentCountParticle >= maxCountParticle) return;
    // By default the timer starts at 0.5, so the first effect comes after about half a second and
    // the others about a second apart.
    timeParticle += particleSteps_.AdvanceSeconds(dt);
    if (timeParticle <= instanceParticleRate) return;
    timeParticle = 0.f;
    if (engine::TemplateRef effect = world().LoadTemplate(kInitialEffect)) {
        world().Instantiate(effect);
        currentCountParticle += 1.f;
    } else {
        engine::Log::Error("There is no template \"" + std::string(kInitialEffect) +
                           "\"; the level opens without its opening effects.");
        // Counts the effects as finished, so a missing template is reported once and not at every
        // interval.
        currentCountParticle = maxCountParticle;
    }
}

}  // namespace skyrail
