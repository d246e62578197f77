#include "app/bot/BossTactics.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/bot/Ring.h"
#include "app/bot/Tuning.h"
#include "content/Layout.h"
#include "game/bosses/PrismBossManager.h"

namespace app::bot {

using engine::Vec3;

bool BossOpen(const Snapshot& look) {
    if (look.sentinel) {
        // At 0 life it still stands until the next hit lands: that one finishes it.
        if (!look.sentinel->dead) return look.sentinel->idle && !look.sentinel->teleporting;
    }
    if (look.prism) return !look.prism->dead && !look.prism->entering;
    return false;
}

bool HoldsFireOnPrism(const Snapshot& look, const Skill& skill) {
    if (!skill.urgentFirst) return false;
    const std::optional<Snapshot::Prism>& boss = look.prism;
    if (!boss || boss->dead || !boss->secondAttack || !boss->hasBeam) return false;
    return HoldFireNearHalf(boss->life, boss->maxLife, boss->beamOn,
                            skyrail::PrismBossManager::kBeamPeriod - boss->timeFirstLine);
}

bool HoldFireNearHalf(float life, float maxLife, bool on, float offLeft) {
    // Halfway down the Prism starts its beam's rhythm over: a beam that burns then burns on for a whole
    // period more, long enough to drive a robot ahead of it into the end of the arc. An expert who sees the
    // bar near the middle holds fire until the beam is off, so that the new period keeps it off instead.
    const float half = maxLife * 0.5f;
    if (life <= half || life - half > kHalfLifeMargin) return false;
    return on || offLeft < kHalfLifeOffLeft;
}

bool ShieldHolds(const Snapshot& look, const Skill& skill, float seconds) {
    if (!skill.urgentFirst) return false;
    return look.shield && !look.shield->canDestroy && look.shield->lifeTime - look.shield->time > seconds;
}

namespace {

std::optional<Station> SentinelStation(const Snapshot& look, const Skill& skill, double now, float me) {
    if (ShieldHolds(look, skill, kShieldTrustSeconds)) {
        // Whatever the boss sends bursts on the shield: the robot stays in the middle, where no volley lands,
        // and meanwhile sweeps the rail of the missiles that lie in wait on it, the nearest first.
        std::optional<float> nearest;
        for (const Snapshot::Following& m : look.following) {
            if (m.exploded || !m.pathEnd) continue;
            const Vec3 at = m.own;
            if ((at - *m.pathEnd).SqrLength() > 1.f || std::fabs(at.x) > kArcReach) continue;
            if (!nearest || std::fabs(at.x - me) < std::fabs(*nearest - me)) nearest = at.x;
        }
        return Station{nearest.value_or(0.f), false};
    }
    // Where the missiles will come down: the markers of the falling ones, and the end of each following
    // missile's path, where it waits on the rail until it is touched.
    std::vector<MissileZone> zones;
    float swingSide = 0.f;
    for (const Snapshot::Falling& m : look.falling) {
        if (m.dir != -1) continue;
        if (now - m.since < static_cast<double>(skill.dodgeReaction)) continue;
        zones.push_back({m.ground.x, std::max(0.f, m.at.y - m.ground.y) / kFallSpeed, kMissileZone});
    }
    for (const Snapshot::Following& m : look.following) {
        if (m.exploded || !m.pathEnd) continue;
        if (now - m.since < static_cast<double>(skill.dodgeReaction)) continue;
        const Vec3 end = *m.pathEnd;
        zones.push_back({end.x, 0.f, kWaitingMissileZone});
        // One still on its way swings in from the side of the rail the robot was on.
        if ((m.at - end).SqrLength() > 1.f) swingSide = end.x < 0.f ? -1.f : 1.f;
    }
    return SafeSpot(me, zones, swingSide);
}

// How many more seconds a jumping wheel stays above the robot's reach; 0 for one that is not that high.
float AirLeft(const Snapshot::Wheel& wheel) {
    if (!wheel.jumps) return 0.f;
    // Where it is on its arc shows in how high it is and whether it climbs or falls.
    const float t = wheel.animationTimePos;
    if (t < kJumpHighFrom || t > kJumpHighUntil) return 0.f;
    return (kJumpHighUntil - t) / std::max(wheel.animationSpeed, 0.1f);
}

std::optional<Station> PrismStation(const Snapshot& look, const Skill& skill, float me, BeamTrack& track) {
    const std::optional<Snapshot::Prism>& boss = look.prism;
    if (!boss || !boss->hasLine || !boss->hasBeam) return std::nullopt;
    // The beam slants down from the boss to where it touches the rail, so it passes through the robot's
    // height over a stretch of the rail towards the boss: it burns along that stretch.
    const Vec3 from = boss->lineFrom;
    const Vec3 to = boss->lineTo;
    const bool shielded = look.shield.has_value();
    const float top = content::layout::kRideHeight + (shielded ? kShieldedTop : kRobotTop);
    const float share = std::fabs(from.y - to.y) > 1e-3f ? std::clamp((top - to.y) / (from.y - to.y), 0.f, 1.f) : 0.f;
    const float high = to.x + (from.x - to.x) * share;  // where the beam crosses the top of the robot
    const float beam = (to.x + high) * 0.5f;
    const float halfWidth = std::fabs(to.x - high) * 0.5f + (shielded ? kShieldedTop - kRobotTop : 0.f);
    if (track.seen && std::fabs(to.x - track.x) > 1e-3f) track.dir = to.x > track.x ? 1 : -1;
    track.x = to.x;
    track.seen = true;
    const bool on = boss->beamOn;
    // Seconds the beam stays off: the rest of this period, and a whole one more before its first showing.
    float offLeft = on ? 0.f : skyrail::PrismBossManager::kBeamPeriod - boss->timeFirstLine;
    if (boss->firstTime) offLeft += skyrail::PrismBossManager::kBeamPeriod;
    // The room it has: the arc, less the reach of the wheels rolling in from either end.
    float lo = -kArcReach + 1.f;
    float hi = kArcReach - 1.f;
    for (const Snapshot::Wheel& wheel : look.wheels) {
        const Vec3 at = wheel.at;
        if (!wheel.canDestroy) continue;
        // One high in its jump, that stays up for as long as the robot takes to pass under it, is no wall.
        if (at.y > content::layout::kRideHeight + kWheelLowHeight &&
            AirLeft(wheel) > (std::fabs(at.x - me) + kWheelBerth) / kRobotSpeed + kPassMargin)
            continue;
        if (at.x < me) lo = std::max(lo, at.x + kWheelBerth);
        else hi = std::min(hi, at.x - kWheelBerth);
    }
    const float onLeft = on ? skyrail::PrismBossManager::kBeamPeriod - boss->timeFirstLine : 0.f;
    if (!skill.urgentFirst) return BeamStation(me, beam, track.dir, on, offLeft, false, halfWidth, lo, hi, onLeft);

    // An expert looks a few seconds ahead: where the beam will burn (it keeps its pace and turns back
    // beyond the ends of the arc, and keeps its rhythm of three seconds on and three off), where the wheels
    // will roll and when the jumping ones are in the air, and picks the way that keeps clear of both.
    PrismForecast f;
    f.beamAngle = RingAngle(look.centre, to);
    f.beamDir = track.dir;
    f.burnOffset = beam - to.x;
    f.burnHalf = halfWidth + kRobotBeamReach;
    f.on = on;
    f.stateLeft = on ? onLeft : offLeft;
    for (const Snapshot::Wheel& wheel : look.wheels) {
        if (!wheel.canDestroy) continue;
        PrismForecast::Wheel w;
        w.x = wheel.at.x;
        // Rolling towards lower ring angles for dir 1, which near the front of the rail is towards lower x.
        w.speed = wheel.canMove && wheel.initialized
                      ? -static_cast<float>(wheel.dir) * wheel.movementSpeed / kRadToDeg * content::layout::kMapRadius
                      : 0.f;
        w.jumpCurve = wheel.jumps ? wheel.animationTimePos : -1.f;
        w.jumpSpeed = wheel.animationSpeed;
        w.groundWait = wheel.jumpRate - wheel.jumpTime;
        f.wheels.push_back(w);
    }
    if (std::optional<float> pickup = KeptShieldAnywhere(look, skill)) f.pickup = *pickup;
    return PlanPrism(me, f);
}

// The nearest shield pickup on the arc to the robot.
std::optional<float> NearestShieldPickup(const Snapshot& look) {
    const float me = look.robot->position.x;
    std::optional<float> nearest;
    for (const Snapshot::Pickup& pickup : look.pickups) {
        if (!pickup.shield) continue;
        const float x = pickup.at.x;
        if (std::fabs(x) > kArcReach) continue;  // beyond the end of the arc
        if (!nearest || std::fabs(x - me) < std::fabs(*nearest - me)) nearest = x;
    }
    return nearest;
}

}  // namespace

std::optional<Station> BossStation(const Snapshot& look, const Skill& skill, double now, BeamTrack& beam) {
    if (!skill.Dodges()) return std::nullopt;
    const float me = look.robot->position.x;
    if (look.sentinel && !look.sentinel->dead) return SentinelStation(look, skill, now, me);
    if (look.prism && !look.prism->dead) return PrismStation(look, skill, me, beam);
    beam.seen = false;
    return std::nullopt;
}

std::optional<float> KeptShieldAnywhere(const Snapshot& look, const Skill& skill) {
    if (!skill.urgentFirst || !BossOpen(look)) return std::nullopt;
    if (look.shield && !look.shield->canDestroy && look.shield->time < look.shield->lifeTime - kShieldRenewSeconds)
        return std::nullopt;
    if (look.wheels.empty()) return std::nullopt;  // only against wheels
    return NearestShieldPickup(look);
}

std::optional<float> KeptShield(const Snapshot& look, const Skill& skill) {
    // Not while the boss makes its entry: a shield then would run out before the fight.
    if (!skill.urgentFirst || !BossOpen(look)) return std::nullopt;
    if (look.shield && !look.shield->canDestroy && look.shield->time < look.shield->lifeTime - kShieldRenewSeconds)
        return std::nullopt;
    // The Prism's beam burns through a shield: there one is worth its time only against the wheels.
    if (look.PrismFight() && look.wheels.empty()) return std::nullopt;
    return NearestShieldPickup(look);
}

bool KeptShieldAhead(const Snapshot& look, float me, int dir) {
    for (const Snapshot::Pickup& pickup : look.pickups) {
        if (!pickup.shield) continue;
        const float dx = (pickup.at.x - me) * static_cast<float>(dir);
        if (dx > -1.f && dx < kKeptShieldBerth) return true;
    }
    return false;
}

Station SafeSpot(float me, const std::vector<MissileZone>& zones, float swingSide) {
    const auto safe = [&](float x) {
        for (const MissileZone& z : zones) {
            if (std::fabs(x - z.x) < z.radius) return false;
        }
        return true;
    };
    // The best place: safe, near the middle (the boss then stands in front, and a volley from either side
    // leaves the middle free), not far to walk, and away from the side a missile swings in from; the side
    // stations are not drawn to.
    Station best{me, !safe(me)};
    float bestCost = 1e9f;
    for (float x = -kSentinelReach; x <= kSentinelReach; x += 0.25f) {
        if (!safe(x)) continue;
        // The way there passes under no missile about to land, nor through one waiting on the rail.
        bool blocked = false;
        for (const MissileZone& z : zones) {
            const bool between = (z.x - me) * (z.x - x) < 0.f;
            if (between && z.seconds < std::fabs(z.x - me) / kRobotSpeed + 0.3f) blocked = true;
        }
        if (blocked) continue;
        const float cost = std::fabs(x - me) + 0.5f * std::fabs(x) + (x * swingSide > 0.f ? 8.f : 0.f);
        if (cost < bestCost) {
            bestCost = cost;
            best.x = x;
        }
    }
    return best;
}

namespace {

// Where the beam touches the rail (x) after `t` seconds, from ring angle `angle` moving towards `dir` (x),
// turning back once it is past either limit.
struct BeamPath {
    float angle;
    int dir;
    float At(float t, int* dirOut = nullptr) const {
        float a = angle;
        int d = dir;
        const float step = 0.05f;
        for (float done = 0.f; done < t; done += step) {
            // Near the front of the rail the ring angle grows with x.
            a += static_cast<float>(d) * kBeamTurnRate * std::min(step, t - done);
            const float x = content::layout::kMapCenter.x + std::cos(a / kRadToDeg) * content::layout::kMapRadius;
            if (x > kBeamTurnX) d = -1;
            if (x < -kBeamTurnX) d = 1;
        }
        if (dirOut) *dirOut = d;
        return content::layout::kMapCenter.x + std::cos(a / kRadToDeg) * content::layout::kMapRadius;
    }
};

}  // namespace

bool PrismForecast::BeamOn(float t) const {
    // The beam keeps its rhythm: the present state for `stateLeft`, then a period of the other, and so on.
    if (t < stateLeft) return on;
    const int flips = 1 + static_cast<int>((t - stateLeft) / kBeamPeriodSeconds);
    return (flips % 2 == 0) == on;
}

bool PrismForecast::WheelLow(const Wheel& w, float t) {
    if (w.jumpCurve < 0.f) return true;
    // A jumping wheel: in the air while its curve runs from 0 to 10, then on the ground for a while.
    float curve = w.jumpCurve;
    float wait = std::max(0.f, w.groundWait);
    float left = t;
    const float speed = std::max(w.jumpSpeed, 0.1f);
    for (int i = 0; i < 8 && left > 0.f; ++i) {
        if (curve < kJumpCurveEnd) {
            const float inAir = (kJumpCurveEnd - curve) / speed;
            if (left < inAir) {
                curve += left * speed;
                left = 0.f;
                break;
            }
            left -= inAir;
            curve = kJumpCurveEnd;
            wait = kJumpGroundSeconds;
        }
        if (left < wait) return true;
        left -= wait;
        curve = 0.f;
    }
    return curve < kJumpHighFrom || curve > kJumpHighUntil;
}

Station PlanPrism(float me, const PrismForecast& f) {
    const BeamPath beam{f.beamAngle, f.beamDir};
    constexpr float kStep = 0.1f;
    constexpr int kSteps = static_cast<int>(kPlanSeconds / kStep);
    std::array<float, kSteps + 1> burn{};
    std::array<bool, kSteps + 1> on{};
    for (int k = 0; k <= kSteps; ++k) {
        const float t = static_cast<float>(k) * kStep;
        burn[static_cast<size_t>(k)] = beam.At(t) + f.burnOffset;
        on[static_cast<size_t>(k)] = f.BeamOn(t);
    }
    // What it costs to be at x at step k: a burn, or a wheel's touch.
    const auto danger = [&](float x, int k) {
        const float t = static_cast<float>(k) * kStep;
        float cost = 0.f;
        if (on[static_cast<size_t>(k)] && std::fabs(x - burn[static_cast<size_t>(k)]) < f.burnHalf) cost += 100.f;
        for (const PrismForecast::Wheel& w : f.wheels) {
            if (std::fabs(x - (w.x + w.speed * t)) < kWheelTouchX && PrismForecast::WheelLow(w, t)) cost += 1000.f;
        }
        return cost;
    };
    const float reach = kArcReach - 1.f;
    Station best{me, false};
    float bestCost = 1e30f;
    // Plans of two legs: to x1, and from kLegSeconds on to x2 (which may be x1).
    for (float x1 = -reach; x1 <= reach + 0.01f; x1 += kPlanSpacing) {
        for (float x2 = -reach; x2 <= reach + 0.01f; x2 += kPlanSpacing) {
            float p = me;
            float cost = 0.f;
            bool pickup = false;
            for (int k = 1; k <= kSteps; ++k) {
                const float t = static_cast<float>(k) * kStep;
                const float goal = t <= kLegSeconds ? x1 : x2;
                const float move = kRobotSpeed * kStep;
                p = std::fabs(goal - p) <= move ? goal : p + (goal > p ? move : -move);
                const float d = danger(p, k);
                cost += d * (t <= 1.f ? 2.f : 1.f);  // the first second is sure to be followed
                if (f.pickup && std::fabs(p - *f.pickup) < 1.f && cost < 1.f) pickup = true;
            }
            // Nearer the middle is better (both ends of the rail are in reach), and so is a short walk.
            cost += 0.02f * std::fabs(x2) + 0.01f * std::fabs(x1 - me) + 0.005f * std::fabs(x2 - x1);
            if (pickup) cost -= 5.f;
            if (cost < bestCost) {
                bestCost = cost;
                best.x = x1;
            }
        }
    }
    best.urgent = true;  // the plan already weighs what it steps into
    return best;
}

Station BeamStation(float me, float beam, int beamDir, bool on, float offLeft, bool expert,
                              float halfWidth, float lo, float hi, float onLeft) {
    // An expert keeps a wider berth and trusts the count; anyone else reads it later.
    const float berth = (expert ? kBeamBerth : kBeamBerth - 1.f) + halfWidth;
    const float lateness = expert ? 0.3f : 0.8f;
    const float s = beamDir < 0 ? -1.f : 1.f;
    const float side = (me - beam) * s;  // above 0: ahead of the beam, which comes towards the robot
    if (lo > hi) lo = hi = std::clamp(me, hi, lo);
    const auto within = [&](float x) { return std::clamp(x, lo, hi); };
    Station st{me, std::fabs(me - beam) < berth && (on || offLeft < lateness)};
    const float behind = within(beam - s * (berth + 1.5f));
    if (side <= 0.f) {
        // Behind it, where it does not come while it keeps its way: only keep the distance.
        if (-side < berth + 1.f) st.x = behind;
        return st;
    }
    // Ahead of it: cross behind it while it is off for long enough, else keep ahead of it.
    const bool room = (behind - beam) * s < 0.f;
    if (!on && room && offLeft > std::fabs(behind - me) / kRobotSpeed + lateness) {
        st.x = behind;
        return st;
    }
    const float ahead = beam + s * (berth + 2.f);
    if (!on) {
        // It comes on before the robot could get past: an expert goes as far ahead as the beam will reach
        // by the end of its next burn, if there is room.
        const float reach = beam + s * (kBeamSpeed * (offLeft + kBeamPeriodSeconds) + berth);
        if (expert && (reach - me) * s > 0.f) st.x = within(reach);
        else if (side < berth + 1.f) st.x = within(ahead);
        return st;
    }
    if (side < berth + 1.f) st.x = within(ahead);
    // Driven into the end of the room it has, with the beam burning on for longer than it takes to get
    // there: an expert dashes through it to the far side, where one burn costs less than being held in it.
    const bool cornered = std::fabs(within(ahead) - ahead) > 0.5f;
    if (expert && cornered && room && side < berth + 1.f && onLeft > (side - halfWidth) / kBeamSpeed) {
        st.x = behind;
        st.urgent = true;
    }
    return st;
}

}  // namespace app::bot
