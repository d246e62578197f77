#pragma once
// The opening of a city scene. It waits until the camera's intro animation reaches its end state (tagged
// "Done"), then switches the camera rig on and starts the rail line and the fog; meanwhile it releases a few
// opening effects, rocks the city centre object and swings the scene's lights. The robot flashes the rail
// line's colour through it when hit.
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace engine {
class Animator;
}

namespace skyrail {

class CameraManager;

class AnimationManager : public engine::Component {
public:
    static constexpr std::string_view kIntroDoneTag = "Done";
    static constexpr std::string_view kInitializeTrigger = "Initialize";
    static constexpr std::string_view kInitialEffect = "InitialEffect";
    // The city centre rocks between these rolls (330 and 15 degrees).
    static constexpr int kRockLow = -30;
    static constexpr int kRockHigh = 15;
    // Degrees per second a light turns towards its target yaw.
    static constexpr float kLightTurnSpeed = 50.f;

    // The scene's animation manager: set on creation.
    static inline engine::Ref<AnimationManager> instance;

    engine::Ref<CameraManager> cameraManager;        // kept switched off in the scene until the intro ends
    engine::Ref<engine::Animator> animCamera;        // the camera's intro animation
    engine::Ref<engine::Animator> animFog;           // the fog
    engine::Ref<engine::Animator> animLineRenderer;  // the rail line (its colour)
    engine::Ref<engine::GameObject> centerCity;      // the city centre object that rocks; may be empty
    float centerCityRotSpeed = 0.f;  // rocking speed in degrees per second; the sign is the direction
    std::vector<engine::Ref<engine::GameObject>> lights;  // the lights that swing
    std::vector<float> lightRotationY;                    // per light: target yaw in degrees
    std::vector<float> lightRate;                         // per light: seconds until a new target
    std::vector<float> lightTime;                         // per light: seconds since the last new target
    bool initialCameraAnimDone = false;                   // true once the intro has ended
    float instanceParticleRate = 1.f;                     // seconds between opening effects
    float timeParticle = 0.5f;                            // timer of the opening effects
    float maxCountParticle = 3.f;                         // number of opening effects
    float currentCountParticle = 0.f;                     // opening effects released so far

    // Sets `triggerName` on the rail line's state machine (the robot flashes it with "Color02" when hit).
    void LineRendererColor(std::string_view triggerName);

    // When it is created: becomes the scene's animation manager; the intro has not ended yet.
    void Awake() override;
    // Every frame: the intro hand-over, the rocking, the lights and the opening effects.
    void Update() override;

private:
    // `lightTime` and `timeParticle` grow by whole 1/30 s steps.
    engine::ReferenceSteps lightSteps_;
    engine::ReferenceSteps particleSteps_;
    void IntroHandOver();
    void RockCenterCity(float dt);
    void SwingLights(float dt);
    void ReleaseOpeningEffects(float dt);
};

}  // namespace skyrail
