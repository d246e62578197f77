/*
 * Runs the Sentinel fight as a per-frame loop plus two routines, one for the entry and one for
 * teleports. `doIdleAnim` stays false until the entry has finished and `teleportIsRunning` is true
 * during a teleport; new teleports, attack scheduling, the collider and hits all depend on both.
 * The scheduler spawns spike wheels directly, but for missiles it only sets `doShootAnim`, the
 * type and the dip counters, and `DoShootAnim` then fires at the top of each dip.
 */
#include "game/bosses/SentinelBossManager.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/Collider.h"
#include "game/core/CameraManager.h"
#include "game/enemies/SpikeWheel.h"
#include "game/player/Player.h"

namespace skyrail {

using engine::Quat;
using engine::Vec3;

namespace {
const Quat kMissileLaunch = Quat::Euler(-90.f, 0.f, 0.f);  // pointing straight up
}  // namespace

void SentinelBossManager::Start() {
    instance = this;
    myTransform = &gameObject();

    BeginFight();
    difficult = 1;
    if (engine::Transform* body = transform().GetChild(0)) parentTransform = &body->gameObject();
    StartRoutine(Entry());
}

// `doIdleAnim` turns true as the last step because it opens the rest of the fight: until then the
// collider is off, hits are refused and the attack timers stand still.
engine::Routine SentinelBossManager::Entry() {
    doIdleAnim = false;
    co_await Arrival();
    if (parentTransform) parentTransform->SetActive(true);
    if (animator) animator->SetTrigger("Spawn");
    co_await engine::WaitSeconds(kEntryReveal);
    ShowBossBar("Sentinel");
    doIdleAnim = true;
}

void SentinelBossManager::Update() {
    const float dt = world().DeltaTime();
    if (doShootAnim) {
        DoShootAnim();
    } else if (doIdleAnim) {
        IdleAnimation(dt);
    }
    if (myCollider) {
        const bool open = doIdleAnim && !teleportIsRunning;
        if (myCollider->Enabled() != open) myCollider->SetEnabled(open);
    }
    PublishLife();
    if (health > 0.f) FollowPlayer(dt);
    if (health > 0.f && doIdleAnim && !teleportIsRunning) ScheduleAttacks(dt);
}

// `followTime` also grows during the entry and teleports, so a check that fell due meanwhile
// happens as soon as the boss stands. It restarts even when no move is needed.
void SentinelBossManager::FollowPlayer(float dt) {
    followTime += followSteps_.AdvanceSeconds(dt);
    Player* player = Player::instance.Get();
    if (!doIdleAnim || followTime <= followRate || teleportIsRunning || !player) return;
    followTime = 0.f;
    const float x = player->transform().Position().x;
    // From 10 to 20 units off centre no branch matches, so a robot hovering near one limit does
    // not send the boss to and fro. At x = 15 it keeps its station; at x = 21 it goes to station
    // 0.
    if (x > kSideStationX && previousPosIndex != 0) {
        StartRoutine(Teleport(0, false));
    } else if (x < -kSideStationX && previousPosIndex != 1) {
        StartRoutine(Teleport(1, false));
    } else if (x > -kCentreStationX && x < kCentreStationX && previousPosIndex != 2) {
        StartRoutine(Teleport(2, false));
    }
}

engine::Routine SentinelBossManager::Teleport(int posIndex, bool randomPos) {
    teleportIsRunning = true;
    if (animator) animator->SetTrigger("Teleport_In");
    co_await engine::WaitSeconds(kTeleportOut);
    int station = posIndex;
    // Follows the cycle 2, 0, 1 and back to 2.
    if (randomPos) station = previousPosIndex == 2 ? 0 : (previousPosIndex == 1 ? 2 : 1);
    // An index outside the list moves nothing, yet both triggers and waits still run and the flag
    // is cleared.
    if (station >= 0 && static_cast<size_t>(station) < listTeleportPos.size()) {
        const Quat rotation = station == 2 || static_cast<size_t>(station) >= listTeleportRot.size()
                                  ? Quat::Identity()
                                  : listTeleportRot[static_cast<size_t>(station)];
        transform().SetPositionAndRotation(listTeleportPos[static_cast<size_t>(station)], rotation);
        previousPosIndex = station;
    }
    co_await engine::WaitSeconds(kTeleportIn);
    if (animator) animator->SetTrigger("Teleport_Out");
    teleportIsRunning = false;
}

void SentinelBossManager::ScheduleAttacks(float dt) {
    const float steps = attackSteps_.AdvanceSeconds(dt);
    changeIndexTime += steps;
    if (changeIndexTime > changeIndexRate) {
        changeIndexTime = 0.f;
        // Draws 0 to 15: six values give pattern 1, five give pattern 2 and five give pattern 3.
        // Pattern 0, volleys alone, lasts only until the first draw.
        const int r = engine::Random::Range(0, 16);
        attackIndex = r <= 5 ? 1 : (r <= 10 ? 2 : 3);
    }
    // All three timers grow whatever the pattern, so an attack that was left out can fire at once
    // when a pattern brings it back. By default the wheels start at 10 of 100, so they need over
    // 90 seconds of scheduling first.
    for (float& t : attackTime)
        t += steps;
    if (difficult != 1) return;

    const bool volley = attackIndex == 0 || attackIndex == 2 || attackIndex == 3;
    const bool following = attackIndex >= 1;
    const bool wheels = attackIndex == 3;
    if (volley && attackTime[0] > attackRate[0]) {
        attackTime[0] = 0.f;
        ShootAnim(static_cast<ShootType>(engine::Random::Range(0, 3)));
    }
    if (following && attackTime[1] > attackRate[1]) {
        shootType = ShootType::FOLLOW_PLAYER;
        attackTime[1] = 0.f;
        shootMaxIndex = engine::Random::Range(1, 3);
        doShootAnim = true;
        shootIndex = 1;
    }
    if (wheels && attackTime[2] > attackRate[2]) {
        attackTime[2] = 0.f;
        SpawnSpikeWheel();
    }
}

void SentinelBossManager::ShootAnim(ShootType type) {
    shootType = type;
    switch (type) {
        case ShootType::SIMPLE_RIGHT:
        case ShootType::SIMPLE_LEFT:
            shootMaxIndex = 3;
            break;
        case ShootType::SIMPLE_RIGHT_LEFT:
            shootMaxIndex = 6;
            break;
        case ShootType::FOLLOW_PLAYER:
            shootMaxIndex = engine::Random::Range(1, 3);
            break;
    }
    doShootAnim = true;
    // The run ends on an equality test, so the index must restart whenever the maximum changes;
    // one already above it would keep the dips going.
    shootIndex = 1;
}

// The curve time runs from 0 past 5 and back, and each return to 0 completes a dip and fires.
// SIMPLE_RIGHT has three dips: `shootIndex` goes from 1 to 2 and from 2 to 3 with a straight
// missile each time, then the third dip finds it equal to `shootMaxIndex`, fires the right volley
// and stops.
void SentinelBossManager::DoShootAnim() {
    isShooting = true;
    const float dt = world().DeltaTime();
    engine::Transform& t = transform();
    Vec3 p = t.Position();
    p.y = shootAnimCurve_01.Evaluate(timeShootCurve);
    t.SetPosition(p);
    timeShootCurve += shootAnimCurveSpeed * dt * (timeShootCurveDir == 1 ? 1.f : -1.f);
    if (timeShootCurve > 5.f) {
        timeShootCurveDir = -1;
    } else if (timeShootCurve <= 0.f && timeShootCurveDir == -1) {
        timeShootCurveDir = 1;
        if (shootIndex == shootMaxIndex) {
            InstanceMissile_02();
            doShootAnim = false;
        } else {
            shootIndex += 1;
            if (shootType == ShootType::FOLLOW_PLAYER) {
                InstanceMissile_02();
            } else {
                InstanceMissile_01();
            }
            // Starts the next dip in the same frame. The direction is 1 by now, so the nested call
            // cannot reach this branch and recurse further.
            DoShootAnim();
        }
    }
    isShooting = false;
}

void SentinelBossManager::Fire(const engine::TemplateRef& missile, bool atTheBoss) {
    if (!missile) return;
    if (atTheBoss) {
        world().Instantiate(missile, transform().Position(), kMissileLaunch);
    } else {
        world().Instantiate(missile);  // a volley carries its own place in the scene
    }
}

void SentinelBossManager::InstanceMissile_01() {
    Fire(missileObj[0], true);
}

void SentinelBossManager::InstanceMissile_02() {
    switch (shootType) {
        case ShootType::SIMPLE_RIGHT:
            Fire(missileObj[1], false);
            break;
        case ShootType::SIMPLE_LEFT:
            Fire(missileObj[2], false);
            break;
        case ShootType::SIMPLE_RIGHT_LEFT:
            Fire(missileObj[1], false);
            Fire(missileObj[2], false);
            break;
        case ShootType::FOLLOW_PLAYER:
            Fire(missileObj[3], true);
            break;
    }
}

void SentinelBossManager::SpawnSpikeWheel() {
    if (!spikeWheelObj) return;
    const float angle = kWheelAngles[engine::Random::Range(0, 2)];
    // A leader and three followers, each copying the jumps of the wheel before it. The Sentinel does not
    // count its wheels, so their explosions lower no counter (they still run the wave step).
    SpikeWheel* leader = world().Instantiate(spikeWheelObj).GetComponent<SpikeWheel>();
    if (!leader) return;
    leader->counted = false;
    leader->movementType = SpikeWheel::MovementType::JUMPING;
    leader->angle = angle;
    leader->Init(kWheelLeaderDelay, nullptr);
    SpikeWheel* previous = leader;
    for (float delay : kWheelFollowerDelays) {
        SpikeWheel* follower = world().Instantiate(spikeWheelObj).GetComponent<SpikeWheel>();
        // The next wheel would have nothing to copy, so the column ends here.
        if (!follower) return;
        follower->counted = false;
        follower->angle = angle;
        follower->movementType = SpikeWheel::MovementType::JUMPING_MIMIC;
        follower->Init(delay, previous);
        previous = follower;
    }
}

bool SentinelBossManager::TakesHits() const {
    Player* player = Player::instance.Get();
    return player && player->currentHealth > 0.f && !teleportIsRunning && doIdleAnim;
}

}  // namespace skyrail
