#pragma once
// The steerable laser ("PowerUp_Laser_02"). A beam starts at the robot's gun, is aimed with the aim input,
// and bends along the circle the gun rides on (so a beam aimed sideways hugs the rail). It is made of three
// reference points, two segments; each frame both segments are tested against enemies and boss parts, and
// the beam shortens to end on what it hit last along it, burning it every frame with damageToApply ÷ 4
// (integer division). While the laser lives (20 s) the robot fires no normal shots. Letting go of the aim
// hides the beam; aiming again shows it on the second aimed frame.
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
class LineStrip;
}

namespace skyrail {

class PowerUpLaserSecond : public engine::Component {
public:
    // The robot's glow while the laser runs.
    static constexpr engine::Color kGlow{1.f, 0.543005f, 0.2588235f, 1.f};
    // iNumber when no segment recorded a hit this frame.
    static constexpr int kNoHit = 999;
    // Degrees per second the beam turns at most.
    static constexpr float kTurnRate = 5000.f;

    engine::Ref<engine::LineStrip> lineRenderer;            // the beam, one point per reference point
    engine::Ref<engine::LineStrip> lineRendererBackground;  // drawn under it, visible exactly when it is
    std::vector<engine::Ref<engine::GameObject>> initialEffect;  // two effects shown with the beam
    engine::Ref<engine::GameObject> myTransform;                 // the laser's own object
    int damageToApply = 0;                                  // a hit takes damageToApply ÷ 4 per frame
    std::vector<engine::Ref<engine::GameObject>> targetPos;  // the beam's reference points (first frame)
    std::array<engine::Vec3, 3> positions{};                // start layout: 3 points, 2 segments
    engine::Ref<engine::GameObject> hitTransform;           // what the beam last recorded as hit
    engine::Vec3 centerPosition;                            // map centre with y 0 (scratch)
    engine::Vec3 refTargetPos;                              // the point being projected (scratch)
    engine::Vec3 dir;                                       // horizontal direction from the centre (scratch)
    engine::Vec3 newPosition;                               // the projected position (scratch)
    engine::Ref<engine::GameObject> refObj;                 // the last reference point created
    engine::RaycastHit hit;                                 // the last segment test's result
    float baseDist = 20.f;                                  // rest length of the beam
    float currentDist = 20.f;                               // its length now
    float laserAngle = 0.f;                                 // aim angle for the beam, degrees
    float targetAngle = 0.f;                                // the beam's angle after rate-limited smoothing
    int loop = 0;                                           // 1/30 s frames counted while hidden but aimed
    int iNumber = 9999;                                     // segment that recorded a hit this frame
    float numRef = 0.f;                                     // spacing of the reference points
    float rayFromSpawnPos = 0.f;                            // radius of the circle the beam hugs
    float totalLifeTime = 20.f;                             // lifetime of the laser
    float currentLifeTime = 0.f;                            // its age
    uint32_t layer_mask = 0;                                // physics layer "Enemy"
    uint32_t layer_mask_boss = 0;                           // physics layer "Boss"

    // The damage 1/30 s on the beam deals for a damage base: the base ÷ 4 in whole numbers (a frame of 1/60 s
    // deals half of it).
    static float FrameDamage(int damageToApply);

    // On the first frame: stops the robot's normal shots, lays the beam out, lights the glow and starts the
    // HUD's timer.
    void Start() override;
    // Every frame after all other work: ages; follows the gun and the aim; bends, tests and burns.
    void LateUpdate() override;
    // When it is destroyed: the robot may fire again, its glow goes out and the HUD's timer is hidden.
    void OnDestroy() override;

private:
    void SetBeamVisible(bool visible);
    engine::ReferenceSteps aimedFrames_;  // counts `loop` in frames of 1/30 s at any frame rate
    void TestSegment(engine::PhysicsWorld& physics, int i, engine::Vec3 from, engine::Vec3 to);
};

}  // namespace skyrail
