#include "app/bot/Aim.h"

#include <algorithm>
#include <cmath>

#include "app/bot/BossTactics.h"
#include "app/bot/Ring.h"
#include "app/bot/Tuning.h"
#include "content/Layout.h"
#include "game/player/SimpleShot.h"

namespace app::bot {

using engine::Vec3;

std::optional<Aim> AimAt(Vec3 centre, Vec3 from, Vec3 target, float ringSpeed, float sinkSpeed) {
    const float turn0 = Wrap180(RingAngle(centre, target) - RingAngle(centre, from));
    const float rise0 = target.y - from.y;
    // The shot needs (|turn| + rise) / 100 seconds; where the target is by then decides the turn and rise.
    float seconds = 0.f;
    float turn = turn0;
    float rise = rise0;
    for (int i = 0; i < 8; ++i) {
        turn = turn0 + ringSpeed * seconds;
        rise = rise0 - sinkSpeed * seconds;
        if (rise < -1.f) return std::nullopt;  // below the gun: a shot only climbs or keeps its height
        if (rise < 0.f) rise = 0.f;
        const float next = (std::fabs(turn) + rise) / kShotSpeed;
        const bool settled = std::fabs(next - seconds) < 1e-4f;
        seconds = next;
        if (settled) break;
    }
    if (seconds > kShotReachSeconds) return std::nullopt;
    if (target.y - sinkSpeed * seconds > skyrail::SimpleShot::kCeiling - kShotCeilingMargin)
        return std::nullopt;
    const float total = std::fabs(turn) + rise;
    const float share = total > 1e-4f ? std::fabs(turn) / total : 0.f;
    float angle = 90.f * share * (turn < 0.f ? -1.f : 1.f);
    // Straight up is the rest pose, which does not fire.
    if (std::fabs(angle) < 0.5f) angle = turn < 0.f ? -0.5f : 0.5f;
    return Aim{angle, seconds};
}

Targets FindTargets(const Snapshot& look, const Skill& skill, double now) {
    Targets found;
    std::vector<Candidate>& reachable = found.reachable;
    const Vec3 centre = look.centre;
    const Vec3 gun = look.robot->gun;
    const bool prismFight = look.PrismFight();
    float soonestOutOfReach = 1e30f;
    for (const Snapshot::Asteroid& asteroid : look.asteroids) {
        if (!asteroid.canMove || !asteroid.canDestroy) continue;  // still entering, or gone
        if (now < asteroid.noticeAt) continue;
        const Vec3 at = asteroid.at;
        const float landing = (at.y - content::layout::kGroundTop) / std::max(asteroid.speedY, 0.1f);
        // What a player without the lead sees: the target standing where it is.
        auto aim = AimAt(centre, gun, at, asteroid.speedX * skill.lead, asteroid.speedY * skill.lead);
        if (aim) {
            // A shooter keeps firing for as long as it lives: a player who knows that takes it early.
            float urgency = asteroid.shootOnPlayer && skill.urgentFirst ? landing * 0.4f : landing;
            // The Prism's rocks drift along the rail out of the gun's reach while its wheels, that take
            // many hits, roll in: an expert takes the rocks first, two or three shots each.
            if (prismFight && skill.urgentFirst) urgency *= kPrismRockUrgency;
            reachable.push_back({asteroid.object, at, *aim, urgency});
        } else if (landing < soonestOutOfReach) {
            soonestOutOfReach = landing;
            found.walkToward = RingAngle(centre, at);
        }
    }
    const float robotRing = RingAngle(centre, look.robot->position);
    const bool bossOpen = BossOpen(look) && skill.urgentFirst;
    for (const Snapshot::Wheel& wheel : look.wheels) {
        if (!wheel.initialized) continue;
        if (now < wheel.noticeAt) continue;
        const Vec3 at = wheel.at;
        // A wheel rolls towards lower ring angles for dir 1; it is a threat once it comes towards the robot.
        const float ringSpeed = wheel.canMove ? -wheel.movementSpeed * static_cast<float>(wheel.dir) : 0.f;
        const float turn = Wrap180(RingAngle(centre, at) - robotRing);
        const bool coming = (turn > 0.f && ringSpeed < 0.f) || (turn < 0.f && ringSpeed > 0.f);
        const float contact =
            coming ? std::max(0.f, std::fabs(turn) - kWheelContactDegrees) / std::fabs(ringSpeed) : 1e5f;
        std::optional<Aim> aim = AimAt(centre, gun, at, ringSpeed, 0.f);
        if (!aim && std::fabs(turn) <= kWheelReachDegrees && std::fabs(at.y - gun.y) < kSidewaysHitHeight) {
            // Just below the gun: a shot aimed sideways keeps its height and turns along the rail.
            aim = Aim{turn < 0.f ? -90.f : 90.f, std::fabs(turn) / kShotSpeed};
        }
        // It takes many hits: a player starts on it well before it arrives. In a boss fight one still far
        // off is left for later, for every shot on the boss counts.
        // The Prism's wheels come in from both ends of the rail at once: left for later, they close in on
        // the robot from either side and it has nowhere to go.
        if (aim && (!bossOpen || prismFight || contact < kBossWheelSeconds))
            reachable.push_back({wheel.object, at, *aim, contact * kWheelUrgency});
    }
    // A boss's missiles come for the robot: shot down before anything else that can wait.
    auto missile = [&](const Snapshot::Noticed& m, Vec3 at) {
        if (now < m.noticeAt) return;
        std::optional<Aim> aim = AimAt(centre, gun, at, 0.f, 0.f);
        const float turn = Wrap180(RingAngle(centre, at) - robotRing);
        if (!aim && std::fabs(turn) <= kWheelReachDegrees && std::fabs(at.y - gun.y) < kSidewaysHitHeight) {
            // One lying in wait on the rail: a sideways shot keeps its height.
            aim = Aim{turn < 0.f ? -90.f : 90.f, std::fabs(turn) / kShotSpeed};
        }
        if (aim) reachable.push_back({m.object, at, *aim, kMissileUrgency});
    };
    for (const Snapshot::Falling& m : look.falling) {
        // The launch seen from the boss touches nothing; a falling one is stepped away from by whoever
        // dodges, for it takes ten shots and lands in a second and a half.
        if (m.dir != -1 || skill.Dodges()) continue;
        missile(m, m.at);
    }
    for (const Snapshot::Following& m : look.following) {
        // Ten shots bring one down in flight, rarely before it arrives; once waiting at the robot's feet it
        // is below every shot. One who dodges keeps shooting the boss instead.
        if (skill.Dodges()) continue;
        missile(m, m.at);
    }
    // The boss last, and only while shots can hurt it (a novice fires at it regardless).
    if ((BossOpen(look) && !HoldsFireOnPrism(look, skill)) || !skill.Dodges()) {
        for (const Snapshot::BossBody& boss : look.bossBodies) {
            auto aim = AimAt(centre, gun, boss.at, 0.f, 0.f);
            if (aim) reachable.push_back({boss.object, boss.at, *aim, 1e6f + aim->seconds});
        }
    }
    return found;
}

TargetChoice ChooseTarget(const std::vector<Candidate>& reachable, const engine::GameObject* current, double now,
                          double lostAt, const Skill& skill) {
    TargetChoice choice;
    const Candidate* chosen = nullptr;
    for (const Candidate& c : reachable) {
        if (current == c.object) chosen = &c;
    }
    if (!chosen && current) {
        choice.lost = true;
        lostAt = now;
    }
    if ((!chosen || skill.urgentFirst) && now - lostAt >= static_cast<double>(skill.switchDelay)) {
        for (const Candidate& c : reachable) {
            if (!chosen) {
                chosen = &c;
            } else if (skill.urgentFirst ? c.landing < chosen->landing
                                         : std::fabs(c.aim.angle) < std::fabs(chosen->aim.angle)) {
                chosen = &c;
            }
        }
    }
    if (chosen) choice.index = static_cast<int>(chosen - reachable.data());
    return choice;
}

std::optional<float> LaserAim(const Snapshot& look, Vec3 at) {
    if (!look.laserReach || !look.robot) return std::nullopt;
    const Vec3 centre = look.centre;
    const Vec3 gun = look.robot->gun;
    // The beam runs straight along the aim on the rail's cylinder: so far round it, so far up.
    const float turn = Wrap180(RingAngle(centre, at) - RingAngle(centre, gun));
    const float radius = *look.laserReach > 0.f ? *look.laserReach : content::layout::kMapRadius;
    const float along = std::fabs(turn) / kRadToDeg * radius;
    const float rise = std::max(at.y - gun.y, 0.f);
    const float angle = std::atan2(along, rise) * kRadToDeg;
    return turn < 0.f ? -angle : angle;
}

}  // namespace app::bot
