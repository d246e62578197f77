#pragma once
// The Sentinel: a floating machine with a body, a back ring, a centre part and four front ring parts. The
// game manager creates it from the level's boss template once the last wave of a boss level is cleared. It
// enters over 13.5 seconds (immune, its body hidden until the last half second), then stands at one of three
// stations and teleports to the station on the robot's side of the rail. It alternates between four attack
// patterns picked at random every 10 seconds, each letting some of three timed attacks fire: a volley of
// missiles shot while it dips, following missiles, and a column of four jumping spike wheels. It shows its
// life on the HUD's boss bar and, when it dies, clears the game manager's counters and ends the level.
//
// The boss object stands at station 2; its first child is the body. Its animator has the triggers "Spawn",
// "Teleport_In", "Teleport_Out" and "Damage".
#include <array>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/math/Curve.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "game/bosses/BossFight.h"
#include "game/bosses/SentinelIdleMotion.h"

namespace engine {
class Collider;
class GameObject;
class ParticleEmitter;
}  // namespace engine

namespace skyrail {

// Its life on the boss bar, the hit that kills and the end of the fight are the BossFight's; `animator`,
// `audioSource`, `damageParticle`, `explosionObj`, `spawnParticle` and the entry's first steps come from there too.
class SentinelBossManager : public BossFight, public SentinelIdleMotion {
public:
    SentinelBossManager() : BossFight("Damage") {}

    enum class ShootType { SIMPLE_RIGHT = 0, SIMPLE_LEFT = 1, SIMPLE_RIGHT_LEFT = 2, FOLLOW_PLAYER = 3 };

    static constexpr float kTeleportOut = 1.f;  // from "Teleport_In" to the jump
    static constexpr float kTeleportIn = 0.1f;  // from the jump to "Teleport_Out"
    static constexpr float kSideStationX = 20.f;
    static constexpr float kCentreStationX = 10.f;

    // The live boss: set on its first frame, not cleared.
    static inline engine::Ref<SentinelBossManager> instance;

    // --- Motion and teleport ---
    engine::Ref<engine::Collider> myCollider;
    std::vector<engine::Ref<engine::GameObject>>
        followMissileTarget;                      // two aim points of the following missiles
    engine::Ref<engine::GameObject> myTransform;  // its own object, from the first frame

    bool doIdleAnim = false;
    float followRate = 5.f;
    float followTime = 5.f;
    std::vector<engine::Vec3> listTeleportPos{
        {25.26f, 2.54f, 42.68f}, {-25.26f, 2.54f, 42.68f}, {0.f, 2.54f, 39.7f}};
    std::vector<engine::Quat> listTeleportRot{engine::Quat::AngleAxis(-24.246f, engine::Vec3::Up()),
                                              engine::Quat::AngleAxis(24.246f, engine::Vec3::Up())};
    int previousPosIndex = 2;
    bool teleportIsRunning = false;

    // --- Attacks and damage ---
    std::array<engine::TemplateRef, 4> missileObj{};  // straight, right volley, left volley, following
    engine::TemplateRef spikeWheelObj = nullptr;
    float maxHealth = 100000.f;
    float health = 100000.f;
    std::array<float, 3> attackRate{2.f, 1.f, 100.f};  // volley, following missiles, spike wheels
    std::array<float, 3> attackTime{0.f, 0.f, 10.f};
    float changeIndexRate = 10.f;
    float changeIndexTime = 0.f;
    int attackIndex = 0;
    int difficult = 1;
    ShootType shootType = ShootType::SIMPLE_RIGHT;
    int shootMaxIndex = 0;
    int shootIndex = 0;
    bool doShootAnim = false;
    bool isShooting = false;
    engine::Curve shootAnimCurve_01{{0.f, 2.54f}, {5.f, 1.46f}};
    float timeShootCurve = 0.f;
    int timeShootCurveDir = 1;
    float shootAnimCurveSpeed = 50.f;

    // The rail angles of a column of wheels (SpawnSpikeWheel), the leader's wait and its three followers'.
    static constexpr float kWheelAngles[2] = {230.f, 300.f};
    static constexpr float kWheelLeaderDelay = 0.5f;
    static constexpr float kWheelFollowerDelays[3] = {3.f, 6.f, 9.f};

    // Starts a volley of the given kind.
    void ShootAnim(ShootType type);
    // One step of the volley's dip; fires at the top of each dip.
    void DoShootAnim();
    // Jumps to a station over 1.1 s; `randomPos` takes the station after the present one instead.
    engine::Routine Teleport(int posIndex, bool randomPos);

    // On the first frame: becomes the live boss, publishes its life, starts the boss music and the entry.
    void Start() override;
    // Every frame: the volley dip or the idle animation, the hit volume, the boss bar, the station check and
    // the attack scheduling.
    void Update() override;

protected:
    float& Life() override { return health; }
    float MaxLife() const override { return maxHealth; }
    // Hits count while the robot lives, once the fight has begun, and not during a teleport.
    bool TakesHits() const override;

private:
    // The pattern timers (`followTime`, `changeIndexTime`, `attackTime`) grow by whole 1/30 s steps.
    engine::ReferenceSteps followSteps_;
    engine::ReferenceSteps attackSteps_;
    engine::Routine Entry();
    void FollowPlayer(float dt);
    void ScheduleAttacks(float dt);
    void InstanceMissile_01();
    void InstanceMissile_02();
    void SpawnSpikeWheel();
    void Fire(const engine::TemplateRef& missile, bool atTheBoss);
};

}  // namespace skyrail
