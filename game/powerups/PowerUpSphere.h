#pragma once
// The sphere power-up ("PowerUp_Sphere_01"): lives 40 seconds while its firing volume (PowerUpSphereTrigger)
// shoots homing shots; at the end it shows its two explosions, plays its final animation and is removed half
// a second later. Its clock stops while the game is paused.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
}

namespace skyrail {

class PowerUpSphere : public engine::Component {
public:
    static constexpr const char* kFinalTrigger = "Final";
    // Seconds from the finale to the removal.
    static constexpr float kFinaleSeconds = 0.5f;

    float totalLifeTime = 40.f;
    float currentLifeTime = 0.f;
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::GameObject> firstExplosion;   // hidden until the finale
    engine::Ref<engine::GameObject> secondExplosion;  // hidden until the finale

    // Destroys the sphere (the finale's delayed call).
    void DestroyObj();

    // On the first frame: the HUD's timer shows the sphere's lifetime.
    void Start() override;
    // Every frame unless paused: ages; at the end of its life, the finale.
    void Update() override;
    // When it is destroyed: the HUD's timer is hidden.
    void OnDestroy() override;

private:
    bool finale_ = false;
};

}  // namespace skyrail
