#pragma once
// The robot's shot (on the template "Shot_01"). It does not fly straight: it turns about the vertical axis
// through the map centre while it climbs, so a shot aimed sideways follows the ring. How much of its speed
// goes into turning and how much into climbing comes from the angle at which the robot created it: straight
// up it climbs at speedMax units per second, at 90 degrees it turns at speedMax degrees per second at a
// constant height. It damages the first enemy it touches and lives at most lifeTime seconds.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/core/Tags.h"

namespace engine {
class Collider;
}

namespace skyrail {

class SimpleShot : public engine::Component {
public:
    static constexpr float kDamage = 200.f;
    // Above this height the shot is gone.
    static constexpr float kCeiling = 20.f;
    // The tags of what a shot can hit.
    static constexpr std::string_view kTargetTags[] = {Tags::kEnemy, Tags::kSpikeWheel, Tags::kBoss, Tags::kBossRing};
    // Shots that have taken flight since the program started (the HUD reports a run's share of them).
    static inline int launched = 0;

    static constexpr float kSpeedMax = 100.f;  // the flight speed of every shot
    static constexpr float kLifeTime = 0.5f;
    float speedMax = kSpeedMax;  // units per second climbing straight up, degrees per second turning
    float ySpeedFinal = 0.f;   // climbing speed, units per second
    float xSpeedFinal = 0.f;   // signed turning speed about the map centre, degrees per second
    float speedPercent = 0.f;  // share of speedMax spent on turning, 0 to 100
    float lifeTime = kLifeTime;  // the longest the shot lives, seconds
    float time = 0.f;          // its age, seconds
    int dir = 0;               // turning direction, +1 or -1
    bool initialized = false;  // the shot does not move before Init
    engine::Ref<engine::GameObject> myTransform;  // the shot's own object
    std::string explosionPath = "Explosion_01";   // the explosion that Explode creates

    // Works out the flight from the shot's rotation and the robot's side of the ring.
    void Init();
    // Shakes the camera, creates the explosion where the shot is and removes the shot (for an animation event
    // of the shot's content).
    void Explode();

    // Whether a shot counts a touch of an object with this tag.
    static bool IsTarget(std::string_view tag);

    // On the first frame: Init.
    void Start() override;
    // Every frame once initialised: turns about the map centre, climbs, ages; gone when too old or too high.
    void Update() override;
    // When another volume meets the shot's: an enemy takes the shot's damage and the shot is spent.
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace skyrail
