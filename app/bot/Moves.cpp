#include "app/bot/Moves.h"

#include <algorithm>
#include <cmath>

#include "app/bot/Ring.h"
#include "app/bot/Tuning.h"
#include "content/Layout.h"

namespace app::bot {

using engine::Vec3;

namespace {

bool SafeToStep(const Snapshot& look, const Skill& skill, double now, const WheelWalls& walls, int dir) {
    if (!skill.Dodges()) return true;
    if ((dir > 0 ? walls.right : walls.left) < kWheelFleeDegrees) return false;  // a wheel that way
    const float c = Clearance(look, skill, now, dir);
    return c >= kSafeClearance || c >= Clearance(look, skill, now, 0);
}

// Whether a pickup it would walk to lies near enough.
bool NearPickup(const Snapshot& look, const Skill& skill) {
    if (!skill.collectsBonuses) return false;
    const Vec3 me = look.robot->position;
    for (const Snapshot::Pickup& pickup : look.pickups) {
        const Vec3 at = pickup.at;
        if (std::fabs(at.x) <= kArcEdge + 2.f &&
            std::fabs(Wrap180(RingAngle(look.centre, at) - RingAngle(look.centre, me))) < kPickupDetourDegrees)
            return true;
    }
    return false;
}

}  // namespace

WheelWalls FindWheelWalls(const Snapshot& look, double now) {
    WheelWalls walls;
    const Vec3 centre = look.centre;
    const float robotRing = RingAngle(centre, look.robot->position);
    for (const Snapshot::Wheel& wheel : look.wheels) {
        if (!wheel.initialized) continue;
        if (now < wheel.noticeAt) continue;
        const Vec3 at = wheel.at;
        const float ringSpeed = wheel.canMove ? -wheel.movementSpeed * static_cast<float>(wheel.dir) : 0.f;
        const float turn = Wrap180(RingAngle(centre, at) - robotRing);
        const bool coming = (turn > 0.f && ringSpeed < 0.f) || (turn < 0.f && ringSpeed > 0.f);
        // The nearest wheel on each side, for walking: one low enough to touch the robot is a wall.
        if (at.y < content::layout::kRideHeight + kWheelLowHeight) {
            float& nearest = turn > 0.f ? walls.right : walls.left;
            nearest = std::min(nearest, std::fabs(turn));
            // One that is about to roll into the robot is stepped away from.
            if (coming && std::fabs(turn) < kWheelFleeDegrees &&
                (walls.threat == 0.f || std::fabs(turn) < std::fabs(walls.threat))) {
                walls.threat = turn;
            }
        }
    }
    return walls;
}

float Clearance(const Snapshot& look, const Skill& skill, double now, int dir) {
    const Vec3 me = look.robot->position;
    float clearance = 1e9f;
    // How close the rest of a straight flight from `from` to `to` passes the robot, where it will be.
    auto pass = [&](Vec3 from, Vec3 to) {
        const Vec3 path = to - from;
        const float length2 = std::max(path.SqrLength(), 1e-6f);
        for (float ahead : {0.f, 0.15f, 0.3f, 0.5f}) {
            if (dir != 0 && ahead == 0.f) continue;  // where it stands now is the same for every step
            Vec3 p = me;
            p.x += static_cast<float>(dir) * kStepSpeed * ahead;
            const float along = std::clamp(Vec3::Dot(p - from, path) / length2, 0.f, 1.f);
            clearance = std::min(clearance, (from + path * along - p).Length());
        }
    };
    const auto seen = [&](const Snapshot::Noticed& thing) {
        return now - thing.since >= static_cast<double>(skill.dodgeReaction);
    };
    for (const Snapshot::Shot& shot : look.shots) {
        if (!shot.aimed) continue;  // not aimed yet
        // The shot flies straight to where the robot was when it was fired.
        if (seen(shot)) pass(shot.at, shot.targetPos);
    }
    // A following missile flies on to where the robot was when it was fired: close by, the rest of its way
    // is nearly a line to there.
    const bool shielded = ShieldHolds(look, skill, kShieldTrustSeconds);  // a missile bursts on a shield
    for (const Snapshot::Following& m : look.following) {
        if (shielded || m.exploded || !m.pathEnd) continue;
        const Vec3 at = m.at;
        if ((at - me).Length() < kMissileDodgeDistance && seen(m)) pass(at, *m.pathEnd);
    }
    return clearance;
}

int DodgeDirection(const Snapshot& look, const Skill& skill, double now) {
    if (!skill.Dodges()) return 0;
    // The Sentinel's missiles burst on a shield that holds.
    if (look.sentinel && ShieldHolds(look, skill, kShieldTrustSeconds) && look.shots.empty()) return 0;
    const float here = Clearance(look, skill, now, 0);
    if (here >= kSafeClearance) return 0;
    const float x = look.robot->position.x;
    int best = 0;
    float bestClearance = here;
    for (int dir : {-1, 1}) {
        if (std::fabs(x) > kArcEdge && (dir > 0) == (x > 0.f)) continue;  // no room that way
        const float c = Clearance(look, skill, now, dir);
        if (c > bestClearance + 0.1f) {
            best = dir;
            bestClearance = c;
        }
    }
    return best;
}

float BrakingDistance(float speed) {
    // The controls follow a held arrow with a lag: pressing the other way, the robot slows from a share u
    // of its full speed to a stop over (u - ln(1 + u)) / rate of full speed, plus the frames it takes to
    // change fingers.
    const float u = std::min(std::fabs(speed) / kRobotTopSpeed, 1.f);
    return kRobotTopSpeed * (u - std::log1p(u)) / kControlRate + std::fabs(speed) * kFingerChangeSeconds;
}

int PlanMove(const Snapshot& look, const Skill& skill, double now, const MoveContext& context, MoveState& state) {
    const WheelWalls& walls = context.walls;
    const Vec3 me = look.robot->position;
    if (state.lastMeAt >= 0.0 && now > state.lastMeAt)
        state.velocityX = (me.x - state.lastMeX) / static_cast<float>(now - state.lastMeAt);
    state.lastMeX = me.x;
    state.lastMeAt = now;
    int moveDir = DodgeDirection(look, skill, now);
    std::optional<Station> station = moveDir == 0 ? BossStation(look, skill, now, state.beam) : std::nullopt;
    if (station && !station->urgent) {
        // The shield pickups kept through the waves, one at a time, as each shield runs out.
        if (std::optional<float> shield = KeptShield(look, skill)) station = Station{*shield, false};
    }
    if (station && skill.urgentFirst && std::fabs(state.velocityX) > kStillSpeed) {
        // An expert who would run past its station brakes against the way it goes, rather than letting
        // the robot coast on into what it stepped there to avoid.
        const float way = state.velocityX > 0.f ? 1.f : -1.f;
        const float stopAt = me.x + way * BrakingDistance(state.velocityX);
        if ((station->x - stopAt) * way <= 0.f) return state.velocityX > 0.f ? -1 : 1;
    }
    if (station && std::fabs(station->x - me.x) > kStationCloseEnough) {
        moveDir = station->x > me.x ? 1 : -1;
        if (station->urgent) {
            if (std::fabs(me.x) > kArcEdge && (moveDir > 0) == (me.x > 0.f)) moveDir = 0;
        } else if (!SafeToStep(look, skill, now, walls, moveDir)) {
            moveDir = 0;
        }
        if (moveDir != 0) return moveDir;
    }
    if (moveDir == 0 && walls.threat != 0.f && skill.Dodges()) {
        // Away from a wheel rolling in: the ring angle grows to the right.
        moveDir = walls.threat > 0.f ? -1 : 1;
        if (std::fabs(me.x) > kArcEdge && (moveDir > 0) == (me.x > 0.f)) moveDir = 0;     // cornered
        if ((moveDir > 0 ? walls.right : walls.left) < kWheelFleeDegrees) moveDir = 0;  // between two
    }
    const bool dodging = moveDir != 0;
    if (station) {
        // In a boss fight the robot keeps to its station, stepping only out of the way of wheels.
        if (!dodging && moveDir != 0 && !SafeToStep(look, skill, now, walls, moveDir)) moveDir = 0;
        return moveDir;
    }
    const float walkToward = context.walkToward;
    if (moveDir == 0 && skill.walksToTargets && walkToward != 0.f) {
        // Towards what is out of reach: the ring angle grows to the right, in front of the camera.
        const float turn = Wrap180(walkToward - RingAngle(look.centre, me));
        if (std::fabs(turn) > kWalkCloseEnough) moveDir = turn > 0.f ? 1 : -1;
        if (std::fabs(me.x) > kArcEdge && (moveDir > 0) == (me.x > 0.f)) moveDir = 0;  // at the end of the arc
    }
    if (moveDir == 0 && walkToward == 0.f && skill.collectsBonuses) {
        // Nothing out of reach to go after: the nearest pickup on the arc, if it is close enough.
        const float myRing = RingAngle(look.centre, me);
        float nearest = kPickupDetourDegrees;
        for (const Snapshot::Pickup& pickup : look.pickups) {
            const Vec3 at = pickup.at;
            if (std::fabs(at.x) > kArcEdge + 2.f) continue;  // off the end of the arc
            if (context.keepsShields && pickup.shield) continue;
            const float turn = Wrap180(RingAngle(look.centre, at) - myRing);
            if (std::fabs(turn) < std::fabs(nearest)) nearest = turn;
        }
        if (std::fabs(nearest) < kPickupDetourDegrees && std::fabs(nearest) > kPickupCloseEnough)
            moveDir = nearest > 0.f ? 1 : -1;
    }
    if (moveDir == 0 && walkToward == 0.f && std::fabs(me.x) > kHomeDistance && !NearPickup(look, skill))
        moveDir = me.x > 0.f ? -1 : 1;
    // Walking somewhere is not worth stepping into a shot, nor towards a wheel.
    if (!dodging && moveDir != 0 && !SafeToStep(look, skill, now, walls, moveDir)) moveDir = 0;
    if (moveDir != 0 && (moveDir > 0 ? walls.right : walls.left) < kWheelFleeDegrees) moveDir = 0;
    // Nor, on a boss level, over a shield pickup kept for the boss, unless to get out of harm's way.
    if (!dodging && moveDir != 0 && context.keepsShields && KeptShieldAhead(look, me.x, moveDir)) moveDir = 0;
    return moveDir;
}

}  // namespace app::bot
