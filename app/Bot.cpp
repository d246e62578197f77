#include "app/Bot.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <initializer_list>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "content/Layout.h"
#include "content/enemies/SpikeWheels.h"
#include "content/player/PlayerShots.h"
#include "engine/anim/Animator.h"
#include "engine/core/Input.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/render/LineStrip.h"
#include "engine/math/Random.h"
#include "engine/ui/RectTransform.h"
#include "game/bosses/PrismBossManager.h"
#include "game/bosses/SentinelBossManager.h"
#include "game/core/GameManager.h"
#include "game/core/SettingsManager.h"
#include "game/enemies/AsteroidShot.h"
#include "game/enemies/BonusTrigger.h"
#include "game/enemies/EnemySpawner.h"
#include "game/enemies/FollowMissile.h"
#include "game/enemies/SimpleAsteroid.h"
#include "game/enemies/SimpleMissile.h"
#include "game/enemies/SpikeWheel.h"
#include "game/hud/EndWindow.h"
#include "game/hud/HudManager.h"
#include "game/player/InputManager.h"
#include "game/player/Joystick.h"
#include "game/player/MovementArrow.h"
#include "game/player/Player.h"
#include "game/player/SimpleShot.h"
#include "game/powerups/PowerUpLaserSecond.h"
#include "game/powerups/PowerUpManager.h"
#include "game/powerups/PowerUpShield.h"

namespace app {

using engine::Vec2;
using engine::Vec3;
using skyrail::InputManager;
using skyrail::Player;

namespace {

constexpr float kRadToDeg = 57.29578f;
// The shots' flight: a share of this speed goes into turning (degrees per second), the rest into climbing.
constexpr float kShotSpeed = 100.f;
// A little short of the shot's life and ceiling, so that a shot aimed at the limit still gets there.
constexpr float kShotReachSeconds = 0.45f;
constexpr float kShotCeilingMargin = 0.8f;
// How far the aim finger is dragged from where it went down, in pixels: past the stick's reach.
constexpr float kDragPixels = 200.f;
// A shooter's shot that would pass this close (units) to the robot is stepped away from; the robot's volume
// and the shot's together are 2.9 across.
constexpr float kSafeClearance = 4.f;
// How fast the robot is taken to step sideways (units per second) when judging where it will be.
constexpr float kStepSpeed = 18.f;
// The robot goes back towards the middle of its arc once it is this far (units) from it.
constexpr float kHomeDistance = 9.f;
constexpr float kArcEdge = 22.f;
// The robot reaches this far (x) at the ends of its arc.
constexpr float kArcReach = 27.5f;
// It walks towards a target until the target is within this many ring degrees of the robot.
constexpr float kWalkCloseEnough = 6.f;
// A pickup this far along the ring (degrees) is worth the walk, and it is touched from this close.
constexpr float kPickupDetourDegrees = 25.f;
constexpr float kPickupCloseEnough = 1.f;
// A spike wheel touches the robot this many ring degrees away (their volumes, 2.3 units and the wheel's, on a
// radius of 60).
constexpr float kWheelContactDegrees = (2.3f + content::kSpikeWheelVolumeRadius) / 60.f * kRadToDeg;
// A sideways shot turns this far round the ring in its life, and meets what is this close to its height (the
// shot's volume and a wheel's).
constexpr float kWheelReachDegrees = 45.f;
constexpr float kSidewaysHitHeight = content::kSpikeWheelVolumeRadius + content::kPlayerShotRadius - 0.1f;
// A wheel rolling in on the ground this close (ring degrees) makes the robot step away, and it does not walk
// towards one this close; a wheel this little above its rolling height can touch the robot.
constexpr float kWheelFleeDegrees = 14.f;
constexpr float kWheelLowHeight = 4.f;
// A following missile this close (units) is stepped away from.
constexpr float kMissileDodgeDistance = 25.f;
// Falling missiles come down at this speed (units per second); the robot keeps this far (x) from where one
// lands (their volumes, 0.9 and 2.3, and a margin).
constexpr float kFallSpeed = 20.f;
constexpr float kMissileZone = 4.4f;
// A following missile waits at the robot's feet, below its volume's middle: it is touched from a little
// closer (the volumes meet 2.8 units apart along the rail).
constexpr float kWaitingMissileZone = 3.6f;
// Against the Sentinel the robot keeps within this x, so that the boss stays at its middle station.
constexpr float kSentinelReach = 19.f;
// How fast the robot walks along the rail (units per second) when judging a crossing: a little short of
// its 30 degrees per second on a radius of 60.
constexpr float kRobotSpeed = 24.f;
// Its full speed along the rail in x at the front, the rate at which the controls follow a held arrow (per
// second), and the time a finger takes to change arrows; below this speed (units per second) it stands.
constexpr float kRobotTopSpeed = 31.4f;
constexpr float kControlRate = 5.f;
constexpr float kFingerChangeSeconds = 0.07f;
constexpr float kStillSpeed = 2.f;
// The Prism's beam burns within about 2.5 units of where it touches the rail; an expert keeps this far.
constexpr float kBeamBerth = 5.f;
// The beam's touch moves along the rail at up to this speed (units per second).
constexpr float kBeamSpeed = 10.5f;
constexpr float kBeamPeriodSeconds = skyrail::PrismBossManager::kBeamPeriod;
// Against the Prism the robot keeps this far (x) from a wheel on the rail: where they touch, and a margin.
constexpr float kWheelBerth = 7.5f;
// A jumping wheel is above the robot's reach from this point of its jump's curve to this one; the robot
// passes under it only with this many seconds to spare.
constexpr float kJumpHighFrom = 2.5f;
constexpr float kJumpHighUntil = 7.5f;
constexpr float kPassMargin = 0.3f;
// A jump's curve ends (lands) here, and the wheel then waits this long on the ground.
constexpr float kJumpCurveEnd = 10.f;
constexpr float kJumpGroundSeconds = 1.f;
// The beam's target turns this fast (degrees per second) and back beyond this x.
constexpr float kBeamTurnRate = 10.f;
constexpr float kBeamTurnX = 40.f;
// The robot is burnt this far (x) beyond the stretch the beam burns, and touched by a wheel this close.
constexpr float kRobotBeamReach = 3.5f;
constexpr float kWheelTouchX = 6.8f;
// The expert's look ahead against the Prism: so many seconds, in plans of two legs, the first this long,
// over stations this far apart.
constexpr float kPlanSeconds = 4.5f;
constexpr float kLegSeconds = 1.5f;
constexpr float kPlanSpacing = 1.5f;
// The top of the robot's volume above its wheel, and of a shield's when it pulses (units).
constexpr float kRobotTop = 3.9f;
constexpr float kShieldedTop = 6.3f;
// A station this close (x) has been reached.
constexpr float kStationCloseEnough = 0.6f;
// A missile counts as due to land this many seconds from now when choosing what to shoot.
constexpr float kMissileUrgency = 0.5f;
// A wheel counts as this share of the seconds it needs to reach the robot when choosing what to shoot.
constexpr float kWheelUrgency = 0.3f;
// Against the Prism a rock counts as this share of the seconds it needs to reach the city.
constexpr float kPrismRockUrgency = 0.1f;
// A shield pickup kept for the boss is walked round from this far (x, units) while the waves last; in the
// fight the next is fetched this long before the shield would end, so that the shield clears the way there.
constexpr float kKeptShieldBerth = 4.5f;
constexpr float kShieldRenewSeconds = 3.f;
// A shield with less than this left (seconds) is not trusted to take a missile.
constexpr float kShieldTrustSeconds = 1.f;
// The power-ups by index, as the store keeps them.
constexpr int kEnergy = 0;
constexpr int kSphere = 1;
constexpr int kPulsar = 2;
constexpr int kLaser = 3;
constexpr int kLaserFan = 4;
// A pulsar's wave reaches this far (units) round the robot; this many boss missiles in reach make it pay.
constexpr float kPulsarReach = 14.f;
constexpr int kPulsarMissiles = 3;
// A wave this dense, or a chain of this many wheels, is worth a power-up.
constexpr int kDenseWave = 5;
constexpr int kWheelChain = 3;
// In a boss fight a wheel is only shot once it is due to reach the robot within this many seconds.
constexpr float kBossWheelSeconds = 7.f;
// On a boss level power-ups go to the waves only once the robot's health is below this share.
constexpr float kSpendBelowHealth = 0.5f;
// Within this much of half the Prism's life the shots that are still on their way may take it across; the
// beam must then stay off for this long at least (seconds) for the crossing to keep it off.
constexpr float kHalfLifeMargin = 2500.f;
constexpr float kHalfLifeOffLeft = 1.f;

float Wrap180(float degrees) {
    degrees = std::fmod(degrees, 360.f);
    if (degrees > 180.f) degrees -= 360.f;
    if (degrees <= -180.f) degrees += 360.f;
    return degrees;
}

float RingAngle(Vec3 centre, Vec3 p) {
    return std::atan2(p.z - centre.z, p.x - centre.x) * kRadToDeg;
}

// Where a thumb rests on a control: a point of its rectangle given as fractions of its width and height.
Vec2 PointOf(engine::GameObject& object, float across, float up) {
    if (auto* rect = object.GetComponent<engine::RectTransform>()) {
        const engine::Rect r = rect->ScreenRect();
        return {r.x + r.width * across, r.y + r.height * up};
    }
    return {};
}

Vec3 MapCentre() {
    skyrail::GameManager* manager = skyrail::GameManager::instance.Get();
    if (manager && manager->mapCenter) return manager->mapCenter->transform().Position();
    return content::layout::kMapCenter;
}

engine::GameObject& RootOf(skyrail::SimpleAsteroid& asteroid) {
    return asteroid.myTransform ? *asteroid.myTransform : asteroid.gameObject();
}

// The name a boss template goes by: the last part of its resource path ("Bosses/Sentinel" gives "Sentinel").
std::string BossName(const engine::TemplateRef& boss) {
    if (!boss) return {};
    const std::string& path = boss->path;
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        if (static_cast<unsigned char>(c) < 0x20) continue;
        out += c;
    }
    return out;
}

}  // namespace

const Bot::Skill& Bot::SkillOf(BotSkill skill) {
    //                                 react  spread switch aimErr steady lead  dodge urgent walk  bonus  spend
    static const Skill kNovice{1.4f, 0.5f, 1.0f, 16.f, 0.5f, 0.0f, -1.f, false, false, false, false};
    static const Skill kAverage{0.4f, 0.15f, 0.2f, 2.5f, 0.5f, 0.8f, 0.4f, false, true, true, true};
    static const Skill kExpert{0.15f, 0.08f, 0.04f, 0.6f, 0.6f, 1.0f, 0.1f, true, true, true, true};
    switch (skill) {
        case BotSkill::NOVICE:
            return kNovice;
        case BotSkill::AVERAGE:
            return kAverage;
        case BotSkill::EXPERT:
            break;
    }
    return kExpert;
}

Bot::Bot(int level, BotSkill skill, uint64_t seed)
    : level_(level >= 0 ? level : skyrail::SettingsManager::SelectedLevel()),
      skill_(SkillOf(skill)),
      start_(std::chrono::steady_clock::now()) {
    report_.level = level_;
    report_.seed = seed;
    report_.skill = skill;
    report_.bestBefore = skyrail::SettingsManager::GetChallengeScore(std::to_string(level_));
    report_.minHealth = -1.f;  // until the robot is seen
}

std::optional<Bot::Aim> Bot::AimAt(Vec3 centre, Vec3 from, Vec3 target, float ringSpeed, float sinkSpeed) {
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

Bot::Seen& Bot::Remember(std::vector<Seen>& list, engine::GameObject& object) {
    for (Seen& s : list) {
        if (s.object == &object) return s;
    }
    Seen s;
    s.object = &object;
    s.since = gameSeconds_;
    const float reaction = skill_.reaction + engine::Random::Range(-1.f, 1.f) * skill_.reactionSpread;
    s.noticeAt = gameSeconds_ + static_cast<double>(std::max(0.f, reaction));
    list.push_back(s);
    return list.back();
}

void Bot::Observe(engine::World& world) {
    for (std::vector<Seen>* list : {&asteroids_, &wheels_, &shots_, &pickups_, &missiles_}) {
        for (Seen& s : *list)
            s.gone = true;
    }
    for (skyrail::SimpleAsteroid* asteroid : world.FindComponents<skyrail::SimpleAsteroid>()) {
        Seen& s = Remember(asteroids_, RootOf(*asteroid));
        s.gone = false;
        s.damage = asteroid->damage;
    }
    for (skyrail::SpikeWheel* wheel : world.FindComponents<skyrail::SpikeWheel>()) {
        Seen& s = Remember(wheels_, wheel->myTransform ? *wheel->myTransform : wheel->gameObject());
        s.gone = false;
        s.damage = wheel->life;  // what is left of it
    }
    for (skyrail::AsteroidShot* shot : world.FindComponents<skyrail::AsteroidShot>())
        Remember(shots_, shot->gameObject()).gone = false;
    for (skyrail::SimpleMissile* m : world.FindComponents<skyrail::SimpleMissile>())
        Remember(missiles_, m->myTransform ? *m->myTransform : m->gameObject()).gone = false;
    for (skyrail::FollowMissile* m : world.FindComponents<skyrail::FollowMissile>())
        Remember(missiles_, m->myTransform ? *m->myTransform : m->gameObject()).gone = false;
    for (skyrail::BonusTrigger* pickup : world.FindComponents<skyrail::BonusTrigger>()) {
        Seen& s = Remember(pickups_, pickup->gameObject());
        s.gone = false;
        s.damage = pickup->bonusTriggerType == skyrail::BonusTrigger::BonusTriggerType::SHIELD ? 1.f : 0.f;
    }
}

void Bot::Drive(engine::World& world) {
    aim_.down = false;
    move_.down = false;
    moveDir_ = 0;
    powerUpKey_ = -1;
    if (Player::alive && Player::instance && InputManager::instance && InputManager::LevelRunning()) {
        AimStick(world);
        Move(world);
        UsePowerUps(world);
    }
    Feed(world);
}

void Bot::AimStick(engine::World& world) {
    Player& robot = *Player::instance;
    skyrail::Joystick* stick = InputManager::instance->joystickSentry.Get();
    if (!stick) return;
    const Vec3 centre = MapCentre();
    const Vec3 gun =
        robot.shootSpawnPoint ? robot.shootSpawnPoint->transform().Position() : robot.transform().Position();

    struct Candidate {
        engine::GameObject* object;
        Aim aim;
        float landing;  // seconds until it reaches the city
    };
    std::vector<Candidate> reachable;
    skyrail::PrismBossManager* prism = world.FindComponent<skyrail::PrismBossManager>();
    const bool prismFight = prism && !prism->Dead();
    walkToward_ = 0.f;
    float soonestOutOfReach = 1e30f;
    for (skyrail::SimpleAsteroid* asteroid : world.FindComponents<skyrail::SimpleAsteroid>()) {
        if (!asteroid->canMove || !asteroid->canDestroy) continue;  // still entering, or gone
        engine::GameObject& root = RootOf(*asteroid);
        const Seen& seen = Remember(asteroids_, root);
        if (gameSeconds_ < seen.noticeAt) continue;
        const Vec3 at = root.transform().Position();
        const float landing = (at.y - content::layout::kGroundTop) / std::max(asteroid->speedY, 0.1f);
        // What a player without the lead sees: the target standing where it is.
        auto aim = AimAt(centre, gun, at, asteroid->speedX * skill_.lead, asteroid->speedY * skill_.lead);
        if (aim) {
            // A shooter keeps firing for as long as it lives: a player who knows that takes it early.
            float urgency = asteroid->shootOnPlayer && skill_.urgentFirst ? landing * 0.4f : landing;
            // The Prism's rocks drift along the rail out of the gun's reach while its wheels, that take
            // many hits, roll in: an expert takes the rocks first, two or three shots each.
            if (prismFight && skill_.urgentFirst) urgency *= kPrismRockUrgency;
            reachable.push_back({&root, *aim, urgency});
        } else if (landing < soonestOutOfReach) {
            soonestOutOfReach = landing;
            walkToward_ = RingAngle(centre, at);
        }
    }
    const float robotRing = RingAngle(centre, robot.transform().Position());
    const bool bossOpen = BossOpen(world) && skill_.urgentFirst;
    wheelThreat_ = 0.f;
    wheelLeft_ = wheelRight_ = 1e9f;
    for (skyrail::SpikeWheel* wheel : world.FindComponents<skyrail::SpikeWheel>()) {
        if (!wheel->initialized) continue;
        engine::GameObject& root = wheel->myTransform ? *wheel->myTransform : wheel->gameObject();
        if (gameSeconds_ < Remember(wheels_, root).noticeAt) continue;
        const Vec3 at = root.transform().Position();
        // A wheel rolls towards lower ring angles for dir 1; it is a threat once it comes towards the robot.
        const float ringSpeed = wheel->canMove ? -wheel->movementSpeed * static_cast<float>(wheel->dir) : 0.f;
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
            reachable.push_back({&root, *aim, contact * kWheelUrgency});
        // The nearest wheel on each side, for walking: one low enough to touch the robot is a wall.
        if (at.y < content::layout::kRideHeight + kWheelLowHeight) {
            float& nearest = turn > 0.f ? wheelRight_ : wheelLeft_;
            nearest = std::min(nearest, std::fabs(turn));
            // One that is about to roll into the robot is stepped away from.
            if (coming && std::fabs(turn) < kWheelFleeDegrees &&
                (wheelThreat_ == 0.f || std::fabs(turn) < std::fabs(wheelThreat_))) {
                wheelThreat_ = turn;
            }
        }
    }
    // A boss's missiles come for the robot: shot down before anything else that can wait.
    auto missile = [&](engine::GameObject& object) {
        if (gameSeconds_ < Remember(missiles_, object).noticeAt) return;
        const Vec3 at = object.transform().Position();
        std::optional<Aim> aim = AimAt(centre, gun, at, 0.f, 0.f);
        const float turn = Wrap180(RingAngle(centre, at) - robotRing);
        if (!aim && std::fabs(turn) <= kWheelReachDegrees && std::fabs(at.y - gun.y) < kSidewaysHitHeight) {
            // One lying in wait on the rail: a sideways shot keeps its height.
            aim = Aim{turn < 0.f ? -90.f : 90.f, std::fabs(turn) / kShotSpeed};
        }
        if (aim) reachable.push_back({&object, *aim, kMissileUrgency});
    };
    for (skyrail::SimpleMissile* m : world.FindComponents<skyrail::SimpleMissile>()) {
        // The launch seen from the boss touches nothing; a falling one is stepped away from by whoever
        // dodges, for it takes ten shots and lands in a second and a half.
        if (m->dir != -1 || skill_.dodgeReaction >= 0.f) continue;
        missile(m->myTransform ? *m->myTransform : m->gameObject());
    }
    for (skyrail::FollowMissile* m : world.FindComponents<skyrail::FollowMissile>()) {
        // Ten shots bring one down in flight, rarely before it arrives; once waiting at the robot's feet it
        // is below every shot. One who dodges keeps shooting the boss instead.
        if (skill_.dodgeReaction >= 0.f) continue;
        missile(m->myTransform ? *m->myTransform : m->gameObject());
    }
    // The boss last, and only while shots can hurt it (a novice fires at it regardless).
    if ((BossOpen(world) && !HoldsFireOnPrism(world)) || skill_.dodgeReaction < 0.f) {
        for (engine::GameObject* enemy : world.FindAllWithTag("Boss")) {
            auto aim = AimAt(centre, gun, enemy->transform().Position(), 0.f, 0.f);
            if (aim) reachable.push_back({enemy, *aim, 1e6f + aim->seconds});
        }
    }

    // The target: the one it had, unless an expert sees something more urgent; else, after a moment to
    // look round, the most urgent (expert) or the one nearest its aim (everyone else).
    const Candidate* chosen = nullptr;
    for (const Candidate& c : reachable) {
        if (target_ == c.object) chosen = &c;
    }
    if (!chosen && target_) {
        target_.Reset();
        targetLostAt_ = gameSeconds_;
    }
    if ((!chosen || skill_.urgentFirst) &&
        gameSeconds_ - targetLostAt_ >= static_cast<double>(skill_.switchDelay)) {
        for (const Candidate& c : reachable) {
            if (!chosen) {
                chosen = &c;
            } else if (skill_.urgentFirst ? c.landing < chosen->landing
                                          : std::fabs(c.aim.angle) < std::fabs(chosen->aim.angle)) {
                chosen = &c;
            }
        }
    }
    if (!chosen) return;
    target_ = chosen->object;

    // The hand is off by a little, by an amount that drifts every so often.
    float angle = chosen->aim.angle;
    for (std::vector<Seen>* list : {&asteroids_, &wheels_, &missiles_}) {
        for (Seen& s : *list) {
            if (s.object != chosen->object) continue;
            if (gameSeconds_ >= s.errorUntil) {
                s.aimError = engine::Random::Range(-skill_.aimError, skill_.aimError);
                s.errorUntil = gameSeconds_ + static_cast<double>(skill_.aimSteadiness);
            }
            angle += s.aimError;
        }
    }
    // While the steerable laser burns the gun does not fire: the beam is laid on the target instead.
    if (std::optional<float> laser = LaserAim(world, *chosen->object)) angle = *laser;
    angle = std::clamp(angle, -90.f, 90.f);
    if (std::fabs(angle) < 0.5f) angle = angle < 0.f ? -0.5f : 0.5f;

    const float radians = angle / kRadToDeg;
    const Vec2 direction{std::sin(radians), std::cos(radians)};
    if (!aim_.wasDown) aimPress_ = PointOf(stick->gameObject(), 0.72f, 0.3f);  // the lower right
    aim_.down = true;
    aim_.position = aim_.wasDown ? aimPress_ + direction * kDragPixels : aimPress_;
}

float Bot::Clearance(engine::World& world, int dir) {
    const Vec3 me = Player::instance->transform().Position();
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
    const auto seen = [&](std::vector<Seen>& list, engine::GameObject& object) {
        return gameSeconds_ - Remember(list, object).since >= static_cast<double>(skill_.dodgeReaction);
    };
    for (skyrail::AsteroidShot* shot : world.FindComponents<skyrail::AsteroidShot>()) {
        if (!shot->myTransform) continue;  // not aimed yet
        // The shot flies straight to where the robot was when it was fired.
        if (seen(shots_, shot->gameObject())) pass(shot->transform().Position(), shot->targetPos);
    }
    // A following missile flies on to where the robot was when it was fired: close by, the rest of its way
    // is nearly a line to there.
    const bool shielded = ShieldHolds(world, kShieldTrustSeconds);  // a missile bursts on a shield
    for (skyrail::FollowMissile* m : world.FindComponents<skyrail::FollowMissile>()) {
        if (shielded || m->Exploded() || m->bezierCurvePoints.empty()) continue;
        engine::GameObject& object = m->myTransform ? *m->myTransform : m->gameObject();
        const Vec3 at = object.transform().Position();
        if ((at - me).Length() < kMissileDodgeDistance && seen(missiles_, object))
            pass(at, m->bezierCurvePoints.back());
    }
    return clearance;
}

int Bot::DodgeDirection(engine::World& world) {
    if (skill_.dodgeReaction < 0.f) return 0;
    // The Sentinel's missiles burst on a shield that holds.
    if (skyrail::SentinelBossManager::instance && ShieldHolds(world, kShieldTrustSeconds) &&
        world.FindComponents<skyrail::AsteroidShot>().empty())
        return 0;
    const float here = Clearance(world, 0);
    if (here >= kSafeClearance) return 0;
    const float x = Player::instance->transform().Position().x;
    int best = 0;
    float bestClearance = here;
    for (int dir : {-1, 1}) {
        if (std::fabs(x) > kArcEdge && (dir > 0) == (x > 0.f)) continue;  // no room that way
        const float c = Clearance(world, dir);
        if (c > bestClearance + 0.1f) {
            best = dir;
            bestClearance = c;
        }
    }
    return best;
}

bool Bot::SafeToStep(engine::World& world, int dir) {
    if (skill_.dodgeReaction < 0.f) return true;
    if ((dir > 0 ? wheelRight_ : wheelLeft_) < kWheelFleeDegrees) return false;  // a wheel that way
    const float c = Clearance(world, dir);
    return c >= kSafeClearance || c >= Clearance(world, 0);
}

bool Bot::NearPickup(engine::World& world) const {
    if (!skill_.collectsBonuses) return false;
    const Vec3 me = Player::instance->transform().Position();
    for (skyrail::BonusTrigger* pickup : world.FindComponents<skyrail::BonusTrigger>()) {
        const Vec3 at = pickup->transform().Position();
        if (std::fabs(at.x) <= kArcEdge + 2.f &&
            std::fabs(Wrap180(RingAngle(MapCentre(), at) - RingAngle(MapCentre(), me))) <
                kPickupDetourDegrees)
            return true;
    }
    return false;
}

bool Bot::BossOpen(engine::World& world) {
    if (skyrail::SentinelBossManager* boss = skyrail::SentinelBossManager::instance.Get()) {
        // At 0 life it still stands until the next hit lands: that one finishes it.
        if (!boss->Dead()) return boss->doIdleAnim && !boss->teleportIsRunning;
    }
    if (skyrail::PrismBossManager* boss = world.FindComponent<skyrail::PrismBossManager>())
        return !boss->Dead() && !boss->initialAnimRunning;
    return false;
}

bool Bot::HoldsFireOnPrism(engine::World& world) const {
    if (!skill_.urgentFirst) return false;
    skyrail::PrismBossManager* boss = world.FindComponent<skyrail::PrismBossManager>();
    if (!boss || boss->Dead() || !boss->startSecondAttack || boss->lineRendererObj.size() < 2 ||
        !boss->lineRendererObj[1])
        return false;
    const bool on = boss->lineRendererObj[1]->ActiveSelf();
    return HoldFireNearHalf(boss->life, boss->maxLife, on, skyrail::PrismBossManager::kBeamPeriod - boss->timeFirstLine);
}

bool Bot::HoldFireNearHalf(float life, float maxLife, bool on, float offLeft) {
    // Halfway down the Prism starts its beam's rhythm over: a beam that burns then burns on for a whole
    // period more, long enough to drive a robot ahead of it into the end of the arc. An expert who sees the
    // bar near the middle holds fire until the beam is off, so that the new period keeps it off instead.
    const float half = maxLife * 0.5f;
    if (life <= half || life - half > kHalfLifeMargin) return false;
    return on || offLeft < kHalfLifeOffLeft;
}

std::optional<Bot::Station> Bot::BossStation(engine::World& world) {
    if (skill_.dodgeReaction < 0.f) return std::nullopt;
    const float me = Player::instance->transform().Position().x;
    if (skyrail::SentinelBossManager* boss = skyrail::SentinelBossManager::instance.Get()) {
        if (!boss->Dead()) return SentinelStation(world, me);
    }
    if (skyrail::PrismBossManager* boss = world.FindComponent<skyrail::PrismBossManager>()) {
        if (!boss->Dead()) return PrismStation(world, me);
    }
    beamSeen_ = false;
    return std::nullopt;
}

bool Bot::ShieldHolds(engine::World& world, float seconds) const {
    if (!skill_.urgentFirst) return false;
    const skyrail::PowerUpShield* shield = world.FindComponent<skyrail::PowerUpShield>();
    return shield && !shield->canDestroy && shield->lifeTime - shield->time > seconds;
}

std::optional<Bot::Station> Bot::SentinelStation(engine::World& world, float me) {
    if (ShieldHolds(world, kShieldTrustSeconds)) {
        // Whatever the boss sends bursts on the shield: the robot stays in the middle, where no volley lands,
        // and meanwhile sweeps the rail of the missiles that lie in wait on it, the nearest first.
        std::optional<float> nearest;
        for (skyrail::FollowMissile* m : world.FindComponents<skyrail::FollowMissile>()) {
            if (m->Exploded() || m->bezierCurvePoints.empty()) continue;
            const Vec3 at = m->transform().Position();
            if ((at - m->bezierCurvePoints.back()).SqrLength() > 1.f || std::fabs(at.x) > kArcReach) continue;
            if (!nearest || std::fabs(at.x - me) < std::fabs(*nearest - me)) nearest = at.x;
        }
        return Station{nearest.value_or(0.f), false};
    }
    // Where the missiles will come down: the markers of the falling ones, and the end of each following
    // missile's path, where it waits on the rail until it is touched.
    std::vector<MissileZone> zones;
    float swingSide = 0.f;
    for (skyrail::SimpleMissile* m : world.FindComponents<skyrail::SimpleMissile>()) {
        if (m->dir != -1) continue;
        engine::GameObject& object = m->myTransform ? *m->myTransform : m->gameObject();
        if (gameSeconds_ - Remember(missiles_, object).since < static_cast<double>(skill_.dodgeReaction)) continue;
        const Vec3 at = object.transform().Position();
        const Vec3 ground = m->groundWarningObj ? m->groundWarningObj->transform().Position() : at;
        zones.push_back({ground.x, std::max(0.f, at.y - ground.y) / kFallSpeed, kMissileZone});
    }
    for (skyrail::FollowMissile* m : world.FindComponents<skyrail::FollowMissile>()) {
        if (m->Exploded() || m->bezierCurvePoints.empty()) continue;
        engine::GameObject& object = m->myTransform ? *m->myTransform : m->gameObject();
        if (gameSeconds_ - Remember(missiles_, object).since < static_cast<double>(skill_.dodgeReaction)) continue;
        const Vec3 end = m->bezierCurvePoints.back();
        zones.push_back({end.x, 0.f, kWaitingMissileZone});
        // One still on its way swings in from the side of the rail the robot was on.
        if ((object.transform().Position() - end).SqrLength() > 1.f) swingSide = end.x < 0.f ? -1.f : 1.f;
    }
    return SafeSpot(me, zones, swingSide);
}

Bot::Station Bot::SafeSpot(float me, const std::vector<MissileZone>& zones, float swingSide) {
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

bool Bot::PrismForecast::BeamOn(float t) const {
    // The beam keeps its rhythm: the present state for `stateLeft`, then a period of the other, and so on.
    if (t < stateLeft) return on;
    const int flips = 1 + static_cast<int>((t - stateLeft) / kBeamPeriodSeconds);
    return (flips % 2 == 0) == on;
}

bool Bot::PrismForecast::WheelLow(const Wheel& w, float t) {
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

Bot::Station Bot::PlanPrism(float me, const PrismForecast& f) {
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

float Bot::AirLeft(const skyrail::SpikeWheel& wheel) {
    if (wheel.movementType != skyrail::SpikeWheel::MovementType::JUMPING &&
        wheel.movementType != skyrail::SpikeWheel::MovementType::JUMPING_MIMIC)
        return 0.f;
    // Where it is on its arc shows in how high it is and whether it climbs or falls.
    const float t = wheel.animationTimePos;
    if (t < kJumpHighFrom || t > kJumpHighUntil) return 0.f;
    return (kJumpHighUntil - t) / std::max(wheel.animationSpeed, 0.1f);
}

std::optional<Bot::Station> Bot::PrismStation(engine::World& world, float me) {
    skyrail::PrismBossManager* boss = world.FindComponent<skyrail::PrismBossManager>();
    if (!boss || boss->lineRenderer.empty() || !boss->lineRenderer[0] || boss->lineRendererObj.size() < 2 ||
        !boss->lineRendererObj[1])
        return std::nullopt;
    // The beam slants down from the boss to where it touches the rail, so it passes through the robot's
    // height over a stretch of the rail towards the boss: it burns along that stretch.
    const Vec3 from = boss->lineRenderer[0]->GetPosition(0);
    const Vec3 to = boss->lineRenderer[0]->GetPosition(1);
    const bool shielded = world.FindComponent<skyrail::PowerUpShield>() != nullptr;
    const float top = content::layout::kRideHeight + (shielded ? kShieldedTop : kRobotTop);
    const float share = std::fabs(from.y - to.y) > 1e-3f ? std::clamp((top - to.y) / (from.y - to.y), 0.f, 1.f) : 0.f;
    const float high = to.x + (from.x - to.x) * share;  // where the beam crosses the top of the robot
    const float beam = (to.x + high) * 0.5f;
    const float halfWidth = std::fabs(to.x - high) * 0.5f + (shielded ? kShieldedTop - kRobotTop : 0.f);
    if (beamSeen_ && std::fabs(to.x - beamX_) > 1e-3f) beamDir_ = to.x > beamX_ ? 1 : -1;
    beamX_ = to.x;
    beamSeen_ = true;
    const bool on = boss->lineRendererObj[1]->ActiveSelf();
    // Seconds the beam stays off: the rest of this period, and a whole one more before its first showing.
    float offLeft = on ? 0.f : skyrail::PrismBossManager::kBeamPeriod - boss->timeFirstLine;
    if (boss->firstTime) offLeft += skyrail::PrismBossManager::kBeamPeriod;
    // The room it has: the arc, less the reach of the wheels rolling in from either end.
    float lo = -kArcReach + 1.f;
    float hi = kArcReach - 1.f;
    for (skyrail::SpikeWheel* wheel : world.FindComponents<skyrail::SpikeWheel>()) {
        const Vec3 at = (wheel->myTransform ? *wheel->myTransform : wheel->gameObject()).transform().Position();
        if (!wheel->canDestroy) continue;
        // One high in its jump, that stays up for as long as the robot takes to pass under it, is no wall.
        if (at.y > content::layout::kRideHeight + kWheelLowHeight &&
            AirLeft(*wheel) > (std::fabs(at.x - me) + kWheelBerth) / kRobotSpeed + kPassMargin)
            continue;
        if (at.x < me) lo = std::max(lo, at.x + kWheelBerth);
        else hi = std::min(hi, at.x - kWheelBerth);
    }
    const float onLeft = on ? skyrail::PrismBossManager::kBeamPeriod - boss->timeFirstLine : 0.f;
    if (!skill_.urgentFirst) return BeamStation(me, beam, beamDir_, on, offLeft, false, halfWidth, lo, hi, onLeft);

    // An expert looks a few seconds ahead: where the beam will burn (it keeps its pace and turns back
    // beyond the ends of the arc, and keeps its rhythm of three seconds on and three off), where the wheels
    // will roll and when the jumping ones are in the air, and picks the way that keeps clear of both.
    PrismForecast f;
    f.beamAngle = RingAngle(MapCentre(), to);
    f.beamDir = beamDir_;
    f.burnOffset = beam - to.x;
    f.burnHalf = halfWidth + kRobotBeamReach;
    f.on = on;
    f.stateLeft = on ? onLeft : offLeft;
    for (skyrail::SpikeWheel* wheel : world.FindComponents<skyrail::SpikeWheel>()) {
        if (!wheel->canDestroy) continue;
        const Vec3 at = (wheel->myTransform ? *wheel->myTransform : wheel->gameObject()).transform().Position();
        PrismForecast::Wheel w;
        w.x = at.x;
        // Rolling towards lower ring angles for dir 1, which near the front of the rail is towards lower x.
        w.speed = wheel->canMove && wheel->initialized
                      ? -static_cast<float>(wheel->dir) * wheel->movementSpeed / kRadToDeg * content::layout::kMapRadius
                      : 0.f;
        const bool jumps = wheel->movementType == skyrail::SpikeWheel::MovementType::JUMPING ||
                           wheel->movementType == skyrail::SpikeWheel::MovementType::JUMPING_MIMIC;
        w.jumpCurve = jumps ? wheel->animationTimePos : -1.f;
        w.jumpSpeed = wheel->animationSpeed;
        w.groundWait = wheel->jumpRate - wheel->jumpTime;
        f.wheels.push_back(w);
    }
    if (std::optional<float> pickup = KeptShieldAnywhere(world)) f.pickup = *pickup;
    return PlanPrism(me, f);
}

Bot::Station Bot::BeamStation(float me, float beam, int beamDir, bool on, float offLeft, bool expert,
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

float Bot::BrakingDistance(float speed) {
    // The controls follow a held arrow with a lag: pressing the other way, the robot slows from a share u
    // of its full speed to a stop over (u - ln(1 + u)) / rate of full speed, plus the frames it takes to
    // change fingers.
    const float u = std::min(std::fabs(speed) / kRobotTopSpeed, 1.f);
    return kRobotTopSpeed * (u - std::log1p(u)) / kControlRate + std::fabs(speed) * kFingerChangeSeconds;
}

void Bot::Move(engine::World& world) {
    const Vec3 me = Player::instance->transform().Position();
    if (lastMeAt_ >= 0.0 && gameSeconds_ > lastMeAt_)
        velocityX_ = (me.x - lastMeX_) / static_cast<float>(gameSeconds_ - lastMeAt_);
    lastMeX_ = me.x;
    lastMeAt_ = gameSeconds_;
    moveDir_ = DodgeDirection(world);
    std::optional<Station> station = moveDir_ == 0 ? BossStation(world) : std::nullopt;
    if (station && !station->urgent) {
        // The shield pickups kept through the waves, one at a time, as each shield runs out.
        if (std::optional<float> shield = KeptShield(world)) station = Station{*shield, false};
    }
    if (station && skill_.urgentFirst && std::fabs(velocityX_) > kStillSpeed) {
        // An expert who would run past its station brakes against the way it goes, rather than letting
        // the robot coast on into what it stepped there to avoid.
        const float way = velocityX_ > 0.f ? 1.f : -1.f;
        const float stopAt = me.x + way * BrakingDistance(velocityX_);
        if ((station->x - stopAt) * way <= 0.f) {
            Press(velocityX_ > 0.f ? -1 : 1);
            return;
        }
    }
    if (station && std::fabs(station->x - me.x) > kStationCloseEnough) {
        moveDir_ = station->x > me.x ? 1 : -1;
        if (station->urgent) {
            if (std::fabs(me.x) > kArcEdge && (moveDir_ > 0) == (me.x > 0.f)) moveDir_ = 0;
        } else if (!SafeToStep(world, moveDir_)) {
            moveDir_ = 0;
        }
        if (moveDir_ != 0) {
            Press(moveDir_);
            return;
        }
    }
    if (moveDir_ == 0 && wheelThreat_ != 0.f && skill_.dodgeReaction >= 0.f) {
        // Away from a wheel rolling in: the ring angle grows to the right.
        moveDir_ = wheelThreat_ > 0.f ? -1 : 1;
        if (std::fabs(me.x) > kArcEdge && (moveDir_ > 0) == (me.x > 0.f)) moveDir_ = 0;   // cornered
        if ((moveDir_ > 0 ? wheelRight_ : wheelLeft_) < kWheelFleeDegrees) moveDir_ = 0;  // between two
    }
    const bool dodging = moveDir_ != 0;
    if (station) {
        // In a boss fight the robot keeps to its station, stepping only out of the way of wheels.
        if (!dodging && moveDir_ != 0 && !SafeToStep(world, moveDir_)) moveDir_ = 0;
        if (moveDir_ != 0) Press(moveDir_);
        return;
    }
    if (moveDir_ == 0 && skill_.walksToTargets && walkToward_ != 0.f) {
        // Towards what is out of reach: the ring angle grows to the right, in front of the camera.
        const float turn = Wrap180(walkToward_ - RingAngle(MapCentre(), me));
        if (std::fabs(turn) > kWalkCloseEnough) moveDir_ = turn > 0.f ? 1 : -1;
        if (std::fabs(me.x) > kArcEdge && (moveDir_ > 0) == (me.x > 0.f))
            moveDir_ = 0;  // at the end of the arc
    }
    if (moveDir_ == 0 && walkToward_ == 0.f && skill_.collectsBonuses) {
        // Nothing out of reach to go after: the nearest pickup on the arc, if it is close enough.
        const float myRing = RingAngle(MapCentre(), me);
        float nearest = kPickupDetourDegrees;
        const bool keepShields = KeepsShields();
        for (skyrail::BonusTrigger* pickup : world.FindComponents<skyrail::BonusTrigger>()) {
            const Vec3 at = pickup->transform().Position();
            if (std::fabs(at.x) > kArcEdge + 2.f) continue;  // off the end of the arc
            if (keepShields && pickup->bonusTriggerType == skyrail::BonusTrigger::BonusTriggerType::SHIELD)
                continue;
            const float turn = Wrap180(RingAngle(MapCentre(), at) - myRing);
            if (std::fabs(turn) < std::fabs(nearest)) nearest = turn;
        }
        if (std::fabs(nearest) < kPickupDetourDegrees && std::fabs(nearest) > kPickupCloseEnough)
            moveDir_ = nearest > 0.f ? 1 : -1;
    }
    if (moveDir_ == 0 && walkToward_ == 0.f && std::fabs(me.x) > kHomeDistance && !NearPickup(world))
        moveDir_ = me.x > 0.f ? -1 : 1;
    // Walking somewhere is not worth stepping into a shot, nor towards a wheel.
    if (!dodging && moveDir_ != 0 && !SafeToStep(world, moveDir_)) moveDir_ = 0;
    if (moveDir_ != 0 && (moveDir_ > 0 ? wheelRight_ : wheelLeft_) < kWheelFleeDegrees) moveDir_ = 0;
    // Nor, on a boss level, over a shield pickup kept for the boss, unless to get out of harm's way.
    if (!dodging && moveDir_ != 0 && KeepsShields() && KeptShieldAhead(world, me.x, moveDir_)) moveDir_ = 0;
    if (moveDir_ == 0) return;
    Press(moveDir_);
}

bool Bot::KeepsShields() const {
    skyrail::GameManager* manager = skyrail::GameManager::instance.Get();
    return skill_.urgentFirst && !report_.boss.empty() && manager && !manager->BossSpawned();
}

bool Bot::KeptShieldAhead(engine::World& world, float me, int dir) {
    for (skyrail::BonusTrigger* pickup : world.FindComponents<skyrail::BonusTrigger>()) {
        if (pickup->bonusTriggerType != skyrail::BonusTrigger::BonusTriggerType::SHIELD) continue;
        const float dx = (pickup->transform().Position().x - me) * static_cast<float>(dir);
        if (dx > -1.f && dx < kKeptShieldBerth) return true;
    }
    return false;
}

std::optional<float> Bot::KeptShieldAnywhere(engine::World& world) const {
    if (!skill_.urgentFirst || !BossOpen(world)) return std::nullopt;
    if (skyrail::PowerUpShield* shield = world.FindComponent<skyrail::PowerUpShield>()) {
        if (!shield->canDestroy && shield->time < shield->lifeTime - kShieldRenewSeconds) return std::nullopt;
    }
    if (world.FindComponents<skyrail::SpikeWheel>().empty()) return std::nullopt;  // only against wheels
    const float me = Player::instance->transform().Position().x;
    std::optional<float> nearest;
    for (skyrail::BonusTrigger* pickup : world.FindComponents<skyrail::BonusTrigger>()) {
        if (pickup->bonusTriggerType != skyrail::BonusTrigger::BonusTriggerType::SHIELD) continue;
        const float x = pickup->transform().Position().x;
        if (std::fabs(x) > kArcReach) continue;
        if (!nearest || std::fabs(x - me) < std::fabs(*nearest - me)) nearest = x;
    }
    return nearest;
}

std::optional<float> Bot::KeptShield(engine::World& world) const {
    // Not while the boss makes its entry: a shield then would run out before the fight.
    if (!skill_.urgentFirst || !BossOpen(world)) return std::nullopt;
    if (skyrail::PowerUpShield* shield = world.FindComponent<skyrail::PowerUpShield>()) {
        if (!shield->canDestroy && shield->time < shield->lifeTime - kShieldRenewSeconds) return std::nullopt;
    }
    // The Prism's beam burns through a shield: there one is worth its time only against the wheels.
    if (skyrail::PrismBossManager* prism = world.FindComponent<skyrail::PrismBossManager>();
        prism && !prism->Dead() && world.FindComponents<skyrail::SpikeWheel>().empty())
        return std::nullopt;
    const float me = Player::instance->transform().Position().x;
    std::optional<float> nearest;
    for (skyrail::BonusTrigger* pickup : world.FindComponents<skyrail::BonusTrigger>()) {
        if (pickup->bonusTriggerType != skyrail::BonusTrigger::BonusTriggerType::SHIELD) continue;
        const float x = pickup->transform().Position().x;
        if (std::fabs(x) > kArcReach) continue;  // beyond the end of the arc
        if (!nearest || std::fabs(x - me) < std::fabs(*nearest - me)) nearest = x;
    }
    return nearest;
}

void Bot::Press(int dir) {
    moveDir_ = dir;
    InputManager& input = *InputManager::instance;
    switch (input.controllerType) {
        case InputManager::ControllerType::KEYBOARD:
        case InputManager::ControllerType::ACCELEROMETER:
            return;  // keys are set in Feed; a tilt cannot be faked with a finger
        case InputManager::ControllerType::JOYSTICK:
            if (skyrail::Joystick* stick = input.joystickMovement.Get()) {
                const Vec2 centre = PointOf(stick->gameObject(), 0.4f, 0.3f);
                move_.down = true;
                move_.position =
                    move_.wasDown ? centre + Vec2{static_cast<float>(moveDir_) * kDragPixels, 0.f} : centre;
            }
            return;
        default:
            if (skyrail::MovementArrow* arrows = input.arrowMovement.Get()) {
                auto& rect = arrows->rects[moveDir_ > 0 ? 0 : 1];
                if (!rect) return;
                // Changing direction lifts the finger for a frame first.
                if (move_.wasDown && pressedDir_ != moveDir_) return;
                move_.down = true;
                move_.position = rect->ScreenRect().Center();
                pressedDir_ = moveDir_;
            }
            return;
    }
}

void Bot::Feed(engine::World& world) {
    engine::Input& input = world.input();
    std::vector<engine::Touch> touches;
    for (Finger* f : {&aim_, &move_}) {
        if (!f->down && !f->wasDown) continue;
        engine::Touch t;
        t.fingerId = f->id;
        if (f->down) {
            t.position = f->position;
            t.deltaPosition = f->wasDown ? f->position - f->last : Vec2{};
            t.phase = !f->wasDown ? engine::TouchPhase::Began
                                  : (t.deltaPosition.SqrLength() > 0.f ? engine::TouchPhase::Moved
                                                                       : engine::TouchPhase::Stationary);
            f->last = f->position;
        } else {
            t.position = f->last;
            t.phase = engine::TouchPhase::Ended;
        }
        touches.push_back(t);
        f->wasDown = f->down;
    }
    input.SetTouches(std::move(touches));
    const bool keyboard = InputManager::instance &&
                          InputManager::instance->controllerType == InputManager::ControllerType::KEYBOARD;
    input.SetKey(engine::Key::Right, keyboard && moveDir_ > 0);
    input.SetKey(engine::Key::Left, keyboard && moveDir_ < 0);
    static constexpr engine::Key kPowerUpKeys[] = {engine::Key::Num1, engine::Key::Num2, engine::Key::Num3,
                                                   engine::Key::Num4, engine::Key::Num5};
    for (int i = 0; i < 5; ++i)
        input.SetKey(kPowerUpKeys[i], powerUpKey_ == i);
}

std::optional<float> Bot::LaserAim(engine::World& world, engine::GameObject& target) const {
    skyrail::PowerUpLaserSecond* laser = world.FindComponent<skyrail::PowerUpLaserSecond>();
    if (!laser || !Player::instance) return std::nullopt;
    Player& robot = *Player::instance;
    const Vec3 centre = MapCentre();
    const Vec3 gun =
        robot.shootSpawnPoint ? robot.shootSpawnPoint->transform().Position() : robot.transform().Position();
    const Vec3 at = target.transform().Position();
    // The beam runs straight along the aim on the rail's cylinder: so far round it, so far up.
    const float turn = Wrap180(RingAngle(centre, at) - RingAngle(centre, gun));
    const float radius = laser->rayFromSpawnPos > 0.f ? laser->rayFromSpawnPos : content::layout::kMapRadius;
    const float along = std::fabs(turn) / kRadToDeg * radius;
    const float rise = std::max(at.y - gun.y, 0.f);
    const float angle = std::atan2(along, rise) * kRadToDeg;
    return turn < 0.f ? -angle : angle;
}

int Bot::ChoosePowerUp(const Situation& now, const std::array<bool, 5>& ready, bool thorough) {
    const auto first = [&](std::initializer_list<int> order) {
        for (int i : order) {
            if (ready[static_cast<size_t>(i)]) return i;
        }
        return -1;
    };
    if (now.bossOpen) {
        // The most damage to the boss: the laser burns it for 20 seconds, the sphere fires at it for 40, the
        // fan for 4. Without those, the pulsar's waves clear the missiles closing in on the robot.
        // The Prism's rings stand in the steerable laser's way and take its burn for the boss: there the
        // energy's walls and the sphere do the most.
        if (now.prism) return first({kEnergy, kSphere, kLaserFan, kPulsar});
        if (int p = first({kLaser, kSphere, kLaserFan}); p >= 0) return p;
        if (now.missilesNear >= kPulsarMissiles) return first({kPulsar, kEnergy});
        return first({kEnergy, kPulsar});
    }
    if (!thorough) return -1;
    // The laser is kept for a boss; the energy's walls sweep the whole rail once.
    if (now.wheels >= kWheelChain) return first({kEnergy, kLaserFan, kPulsar});
    if (now.asteroids >= kDenseWave) return first({kEnergy, kLaserFan, kSphere, kPulsar});
    return -1;
}

std::string Bot::PowerUpKey(int index) {
    std::string key = skyrail::PowerUpManager::PowerUpName(index);
    for (char& c : key) c = c == ' ' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return key;
}

void Bot::UsePowerUps(engine::World& world) {
    skyrail::PowerUpManager* store = world.FindComponent<skyrail::PowerUpManager>();
    if (!store) return;
    std::array<bool, 5> ready{};
    bool any = false;
    for (int i = 0; i < 5; ++i) {
        ready[static_cast<size_t>(i)] = store->CanUse(i);
        any = any || ready[static_cast<size_t>(i)];
    }
    if (!any || powerUpPressed_ >= 0) {
        powerUpAt_ = -1e9;
        return;
    }
    Situation now;
    now.bossOpen = BossOpen(world);
    if (skyrail::PrismBossManager* prism = world.FindComponent<skyrail::PrismBossManager>())
        now.prism = !prism->Dead();
    const Vec3 me = Player::instance->transform().Position();
    for (skyrail::SimpleAsteroid* asteroid : world.FindComponents<skyrail::SimpleAsteroid>())
        now.asteroids += asteroid->canMove && asteroid->canDestroy ? 1 : 0;
    for (skyrail::SpikeWheel* wheel : world.FindComponents<skyrail::SpikeWheel>())
        now.wheels += wheel->initialized ? 1 : 0;
    for (skyrail::FollowMissile* m : world.FindComponents<skyrail::FollowMissile>())
        now.missilesNear += !m->Exploded() && (m->transform().Position() - me).Length() < kPulsarReach ? 1 : 0;
    for (skyrail::SimpleMissile* m : world.FindComponents<skyrail::SimpleMissile>()) {
        const Vec3 at = m->myTransform ? m->myTransform->transform().Position() : m->transform().Position();
        now.missilesNear += m->dir == -1 && (at - me).Length() < kPulsarReach ? 1 : 0;
    }
    // On a boss level an expert keeps them for the boss, for one spent on a wave holds the shared cooldown
    // into the fight; unless the waves have worn the robot down to half its health.
    const Player& robot = *Player::instance;
    const bool thorough =
        skill_.spendsPowerUps && (!KeepsShields() || robot.currentHealth < robot.maxHealth * kSpendBelowHealth);
    const int choice = ChoosePowerUp(now, ready, thorough);
    if (choice < 0) {
        powerUpAt_ = -1e9;
        return;
    }
    // A moment to see it, as for any target.
    if (powerUpAt_ < 0.0) powerUpAt_ = gameSeconds_;
    if (gameSeconds_ - powerUpAt_ < static_cast<double>(skill_.reaction)) return;
    powerUpKey_ = choice;
    powerUpPressed_ = choice;
    powerUpAt_ = -1e9;
}

std::optional<Bot::Report> Bot::Check(engine::World& world) {
    ++frames_;
    gameSeconds_ += static_cast<double>(world.DeltaTime());
    Report& r = report_;
    if (powerUpPressed_ >= 0) {
        // After the frame of the press: the store took it if its cooldown has begun.
        const skyrail::PowerUpManager* store = world.FindComponent<skyrail::PowerUpManager>();
        if (store && store->cooldownTime > 0.f) r.powerUpsUsed[static_cast<size_t>(powerUpPressed_)] += 1;
        powerUpPressed_ = -1;
    }
    r.frames = frames_;
    r.gameSeconds = gameSeconds_;
    r.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    Player* robot = Player::instance.Get();
    r.score = robot ? robot->currentScore : 0;
    skyrail::HudManager* hud = skyrail::HudManager::instance.Get();
    const bool endOpen = hud && hud->EndLayoutOpen();

    // While the level runs: what went, and how. At the end everything left explodes without counting.
    // The frame on which the end window opens after the last kill still counts that kill; after a death
    // the asteroids left explode silently, and those are not counted.
    if (robot && Player::alive && !endOpen) playing_ = true;
    const bool lastFrame = endOpen && !endSeen_;
    endSeen_ = endSeen_ || endOpen;
    if (robot && playing_ && (!endOpen || (lastFrame && robot->currentHealth > 0.f))) {
        const float health = robot->currentHealth;
        float lost = lastHealth_ >= 0.f ? std::max(0.f, lastHealth_ - health) : 0.f;
        lastHealth_ = health;
        r.minHealth = r.minHealth < 0.f ? health : std::min(r.minHealth, health);
        Observe(world);
        // An asteroid that went as the robot lost about its damage reached the city; any other was shot.
        for (Seen& s : asteroids_) {
            if (!s.gone) continue;
            if (lost >= s.damage - 0.01f) {
                lost -= s.damage;
            } else {
                ++r.asteroids;
            }
        }
        // A wheel that went with at most one shot's damage left was shot down; others met a wheel rolling
        // the other way, an asteroid, or the end of the rail.
        for (const Seen& s : wheels_)
            r.wheels += s.gone && s.damage <= skyrail::SimpleShot::kDamage ? 1 : 0;
        // A pickup stays where it came to rest until the robot touches it.
        for (const Seen& s : pickups_) {
            if (s.gone) (s.damage > 0.f ? r.shieldBonuses : r.scoreBonuses) += 1;
        }
    }
    for (std::vector<Seen>* list : {&asteroids_, &wheels_, &shots_, &pickups_, &missiles_}) {
        list->erase(std::remove_if(list->begin(), list->end(), [](const Seen& s) { return s.gone; }),
                    list->end());
    }
    if (skyrail::GameManager* manager = skyrail::GameManager::instance.Get()) {
        if (skyrail::EnemySpawner* enemies = manager->GetEnemySpawner()) r.boss = BossName(enemies->bossObj);
    }
    // The boss's life while it stands; once it has fallen, none is left.
    if (skyrail::SentinelBossManager* sentinel = skyrail::SentinelBossManager::instance.Get()) {
        r.bossLifeLeft =
            sentinel->Dead() ? 0.f : std::max(sentinel->health, 0.f) / std::max(sentinel->maxHealth, 1.f);
    } else if (skyrail::PrismBossManager* prism = world.FindComponent<skyrail::PrismBossManager>()) {
        r.bossLifeLeft = prism->Dead() ? 0.f : std::max(prism->life, 0.f) / std::max(prism->maxLife, 1.f);
    } else if (r.bossLifeLeft > 0.f) {
        r.bossLifeLeft = 0.f;  // gone from the scene: destroyed
    }

    // The run is over once the end window has opened, settled and finished counting.
    if (endOpen) {
        const skyrail::EndWindow* window = world.FindComponent<skyrail::EndWindow>();
        const bool settled = !hud->anim || hud->anim->CurrentStateTag() == "End";
        const bool complete = robot && robot->currentHealth > 0.f;
        if (robot && r.minHealth >= 0.f) r.minHealth = std::min(r.minHealth, robot->currentHealth);
        if (window && settled) {
            if (!complete) {
                r.outcome = Outcome::Failed;
                return r;
            }
            if (window->currentScore >= static_cast<float>(r.score)) {
                r.outcome = Outcome::Complete;
                skyrail::GameManager* manager = skyrail::GameManager::instance.Get();
                r.bossDefeated = !r.boss.empty() && manager && manager->BossSpawned();
                return r;
            }
        }
    }
    if (gameSeconds_ >= kTimeLimitSeconds) {
        r.outcome = Outcome::Timeout;
        return r;
    }
    return std::nullopt;
}

std::string Bot::ToJson(const Report& r) {
    const char* outcome =
        r.outcome == Outcome::Complete ? "complete" : (r.outcome == Outcome::Failed ? "failed" : "timeout");
    const std::string boss = r.boss.empty() ? "null" : "\"" + Escaped(r.boss) + "\"";
    std::string used = "{";
    for (int i = 0; i < 5; ++i) {
        used += (i ? ",\"" : "\"") + PowerUpKey(i) + "\":" + std::to_string(r.powerUpsUsed[static_cast<size_t>(i)]);
    }
    used += "}";
    char lifeLeft[16] = "null";
    if (r.bossLifeLeft >= 0.f) std::snprintf(lifeLeft, sizeof lifeLeft, "%.3f", static_cast<double>(r.bossLifeLeft));
    char line[800];
    std::snprintf(line, sizeof line,
                  "{\"level\":%d,\"outcome\":\"%s\",\"score\":%d,\"frames\":%lld,\"game_seconds\":%.2f,"
                  "\"wall_seconds\":%.2f,\"seed\":%llu,\"skill\":\"%s\",\"asteroids\":%d,\"wheels\":%d,"
                  "\"bonuses\":{\"score\":%d,\"shield\":%d},\"min_health\":%.1f,\"best_before\":%d,"
                  "\"boss\":%s,\"boss_defeated\":%s,\"boss_life_left\":%s,\"powerups_used\":%s}",
                  r.level, outcome, r.score, r.frames, r.gameSeconds, r.wallSeconds,
                  static_cast<unsigned long long>(r.seed), BotSkillName(r.skill), r.asteroids, r.wheels,
                  r.scoreBonuses, r.shieldBonuses, static_cast<double>(std::max(r.minHealth, 0.f)),
                  r.bestBefore, boss.c_str(), r.bossDefeated ? "true" : "false", lifeLeft, used.c_str());
    return line;
}

}  // namespace app
