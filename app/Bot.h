#pragma once
// A player made of code. It works the same on-screen controls a person does: one finger on the aim stick,
// dragged towards the enemy it has chosen, with the lead that the shots' climb and turn round the ring need;
// and another on the arrow buttons (or the movement stick, or the arrow keys, whichever controller is
// chosen) to walk towards what it cannot reach yet, to step out of the way of the shooters' shots and to keep
// near the middle of its arc. Once the end window has opened and finished counting it reports the run.
//
// It plays at one of three skills. An expert sees a new enemy almost at once, aims true with the full lead,
// always takes the one that would reach the city first and steps out of every shot's way. An average player
// takes a moment to react, aims a few degrees off, keeps to the enemy nearest its aim and dodges late. A
// novice reacts slowly, aims where the enemy is rather than where it will be, misses by a wide margin, keeps
// to whatever it first picked and hardly moves. Its own choices (delays, aim errors) are drawn from the
// game's one seeded random source, so the seed decides the run.
#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace engine {
class World;
}
namespace skyrail {
class SpikeWheel;
}

namespace app {

class Bot {
public:
    enum class Outcome { Complete, Failed, Timeout };
    struct Report {
        int level = 0;
        Outcome outcome = Outcome::Timeout;
        int score = 0;
        long long frames = 0;
        double gameSeconds = 0.0;
        double wallSeconds = 0.0;
        uint64_t seed = 0;
        BotSkill skill = BotSkill::EXPERT;
        int asteroids = 0;      // shot down (or burst on a shield), not those that reached the city
        int wheels = 0;         // spike wheels that exploded during play
        int scoreBonuses = 0;   // score pickups collected
        int shieldBonuses = 0;  // shield pickups collected
        float minHealth = 0.f;  // the robot's lowest health during the run
        int bestBefore = 0;     // the stored best score of the level when the run started
        std::string boss;       // the boss's name, empty for a level without one
        bool bossDefeated = false;
        float bossLifeLeft = -1.f;  // the boss's life at the end, as a share of its full life; below 0 if none came
        std::array<int, 5> powerUpsUsed{};  // presses the power-up store took, by power-up index
    };

    // How a skill plays.
    struct Skill {
        float reaction;        // seconds from an enemy's appearance until it is acted on (mean)
        float reactionSpread;  // the reaction varies by up to this much either way
        float switchDelay;     // seconds between losing a target and aiming at the next
        float aimError;        // the aim is off by up to this many degrees, drawn afresh now and then
        float aimSteadiness;   // seconds an aim error lasts before the hand drifts again
        float lead;            // share of the lead that moving targets need (1: all of it)
        float dodgeReaction;   // seconds before a shooter's shot is noticed; below 0, never
        bool urgentFirst;      // takes the target that lands first, else sticks to the one it has
        bool walksToTargets;   // walks along its arc towards what its shots cannot reach yet
        bool collectsBonuses;  // walks to the pickups that lie within its arc
        bool spendsPowerUps;   // spends them where they pay (a wave, a wheel chain, a boss), else only on a boss
    };
    static const Skill& SkillOf(BotSkill skill);

    // `level` is the level reported; below 0, the stored selected level. `seed` is only reported: the
    // game's random source has been seeded with it already.
    Bot(int level, BotSkill skill, uint64_t seed);

    // Before each frame: writes this frame's touches (and keys) into the world's input.
    void Drive(engine::World& world);
    // After each frame: the report once the run is over or out of time, else nothing.
    std::optional<Report> Check(engine::World& world);

    static std::string ToJson(const Report& report);
    // Game time after which a run that has not ended is given up.
    static constexpr double kTimeLimitSeconds = 20.0 * 60.0;

    // Where to aim a shot that leaves `from` to meet something at `target` moving `ringSpeed` degrees per
    // second round the rail and sinking `sinkSpeed` units per second, for the shots' flight (each second a
    // share r of 100 in degrees round the centre and 1 − r of it in height). Empty when no shot gets there
    // in time, below the ceiling. The aim angle is degrees from straight up, positive to the right (the way
    // the ring angle grows in front of the camera).
    struct Aim {
        float angle = 0.f;
        float seconds = 0.f;  // until the shot meets the target
    };
    static std::optional<Aim> AimAt(engine::Vec3 centre, engine::Vec3 from, engine::Vec3 target,
                                    float ringSpeed, float sinkSpeed);

    // A place on the rail (x) to stand, and whether where the robot stands now is in harm's way.
    struct Station {
        float x = 0.f;
        bool urgent = false;
    };
    // Where a missile comes down or waits on the rail (x), in how many seconds it lands (0 for one that
    // waits), and how near the robot may come to it.
    struct MissileZone {
        float x;
        float seconds;
        float radius;
    };
    // The Sentinel's station: the robot's x is `me`; `swingSide` is the side (-1, 1) a following missile
    // on its way swings in from, 0 for none.
    static Station SafeSpot(float me, const std::vector<MissileZone>& zones, float swingSide);
    // The Prism's station: the beam burns the rail round x `beam`, `halfWidth` either way, and moves towards
    // `beamDir` (-1, 1); it is `on` for `onLeft` more seconds, or stays off for `offLeft` more. The robot
    // has the rail from x `lo` to `hi` (the arc, less what the wheels rolling in take).
    static Station BeamStation(float me, float beam, int beamDir, bool on, float offLeft, bool expert,
                               float halfWidth = 0.f, float lo = -26.5f, float hi = 26.5f, float onLeft = 3.f);
    // What an expert foresees against the Prism: the beam's touch on the rail (its ring angle, the way it
    // moves in x, how far the stretch it burns lies from it and how far either side of that it reaches),
    // whether it burns and for how many seconds more it keeps that state; the wheels on the rail; a shield
    // pickup worth fetching.
    struct PrismForecast {
        struct Wheel {
            float x = 0.f;
            float speed = 0.f;       // along x, units per second
            float jumpCurve = -1.f;  // where a jumping wheel is on its jump's curve; below 0 for one that rolls
            float jumpSpeed = 5.f;   // curve time per second
            float groundWait = 0.f;  // seconds left on the ground before its next jump, once landed
        };
        float beamAngle = 270.f;
        int beamDir = 1;
        float burnOffset = 0.f;
        float burnHalf = 5.f;
        bool on = false;
        float stateLeft = 3.f;
        std::vector<Wheel> wheels;
        std::optional<float> pickup;
        // Whether the beam burns `t` seconds from now.
        bool BeamOn(float t) const;
        // Whether a wheel is low enough to touch the robot `t` seconds from now.
        static bool WheelLow(const Wheel& w, float t);
    };
    // The station of the plan that keeps the robot at `me` clearest of the beam and the wheels.
    static Station PlanPrism(float me, const PrismForecast& f);
    // Whether to hold fire on the Prism, of `life` out of `maxLife`, for now: near half its life, when the
    // shots on their way might take it across while the beam is `on` or comes on in `offLeft` seconds.
    static bool HoldFireNearHalf(float life, float maxLife, bool on, float offLeft);

    // What the robot faces when it thinks of a power-up.
    struct Situation {
        bool bossOpen = false;   // a boss that shots can hurt now
        int asteroids = 0;       // asteroids on their way down
        int wheels = 0;          // spike wheels on the rail
        int missilesNear = 0;    // boss missiles within a pulsar's reach of the robot
        bool prism = false;      // the boss is the Prism
    };
    // The power-up (index 0 to 4) a player would spend now, of those `ready` (in stock, no cooldown);
    // -1 for none. `thorough` is a player who also spends them on waves and wheels, not just on a boss.
    static int ChoosePowerUp(const Situation& now, const std::array<bool, 5>& ready, bool thorough);
    // How far (x) the robot going at `speed` along x runs on when braked by the other arrow.
    static float BrakingDistance(float speed);
    // The JSON keys of the power-ups, by index: the names the game shows, in lower case with '_' for spaces.
    static std::string PowerUpKey(int index);

private:
    // One simulated finger: where it is and whether it was down last frame.
    struct Finger {
        explicit Finger(int fingerId) : id(fingerId) {}
        int id;
        bool down = false;
        bool wasDown = false;
        engine::Vec2 position;
        engine::Vec2 last;
    };
    // What the bot remembers of an enemy, a shot or a pickup it has seen.
    struct Seen {
        engine::Ref<engine::GameObject> object;
        double since = 0.0;       // game time at which it was first seen
        double noticeAt = 0.0;    // game time from which the bot acts on it
        float aimError = 0.f;     // degrees, this target's present error
        double errorUntil = 0.0;  // when the error is drawn again
        float damage = 0.f;       // what it does to the robot when it lands (asteroids)
        bool gone = false;
    };
    Seen& Remember(std::vector<Seen>& list, engine::GameObject& object);
    void Observe(engine::World& world);
    void AimStick(engine::World& world);
    void Move(engine::World& world);
    int DodgeDirection(engine::World& world);
    bool SafeToStep(engine::World& world, int dir);
    // Whether a pickup it would walk to lies near enough.
    bool NearPickup(engine::World& world) const;
    // Whether the boss can be hurt now: the Sentinel only while it idles between teleports, either boss
    // not during its entry nor once it has died.
    static bool BossOpen(engine::World& world);
    // Where on the rail the robot should stand to keep out of the boss's beam and missiles; empty when there
    // is no boss to keep away from (or for a player who does not dodge).
    std::optional<Station> BossStation(engine::World& world);
    // Whether an expert holds its fire on the Prism for now: near half its life, while crossing it would
    // keep a burning beam on.
    bool HoldsFireOnPrism(engine::World& world) const;
    std::optional<Station> SentinelStation(engine::World& world, float me);
    // Whether a shield stands round the robot and will for `seconds` yet (an expert trusts it).
    bool ShieldHolds(engine::World& world, float seconds) const;
    std::optional<Station> PrismStation(engine::World& world, float me);
    // How many more seconds a jumping wheel stays above the robot's reach; 0 for one that is not that high.
    static float AirLeft(const skyrail::SpikeWheel& wheel);
    // How close the shooters' shots would come to the robot if it stepped that way (0: stays).
    float Clearance(engine::World& world, int dir);
    // Presses a power-up's key when one pays; counts the presses the store took.
    void UsePowerUps(engine::World& world);
    // Where to point the steerable laser, while one burns, at the target; empty when none burns.
    std::optional<float> LaserAim(engine::World& world, engine::GameObject& target) const;
    // Whether shield pickups are left lying for the boss: an expert's way on a boss level before the boss.
    bool KeepsShields() const;
    // Whether a shield pickup lies just ahead of x `me` going `dir`.
    static bool KeptShieldAhead(engine::World& world, float me, int dir);
    // In a boss fight, the x of the nearest shield pickup when the shield is down or about to end.
    std::optional<float> KeptShield(engine::World& world) const;
    // In a boss fight with wheels on the rail, the x of the nearest shield pickup when the shield is down or
    // about to end.
    std::optional<float> KeptShieldAnywhere(engine::World& world) const;
    // Holds the movement control that walks the robot `dir` (-1 left, 1 right) this frame.
    void Press(int dir);
    void Feed(engine::World& world);

    int level_;
    const Skill& skill_;
    Report report_;
    double gameSeconds_ = 0.0;
    long long frames_ = 0;
    std::chrono::steady_clock::time_point start_;
    Finger aim_{11};
    Finger move_{12};
    engine::Vec2 aimPress_;
    int moveDir_ = 0;
    int pressedDir_ = 0;
    std::vector<Seen> asteroids_;
    std::vector<Seen> wheels_;
    std::vector<Seen> shots_;
    std::vector<Seen> missiles_;
    std::vector<Seen> pickups_;               // bonus pickups; `damage` 1 for a shield, 0 for score
    engine::Ref<engine::GameObject> target_;  // what it aims at now
    double targetLostAt_ = -1e9;              // when it last lost a target
    float walkToward_ = 0.f;                  // ring angle it walks towards; 0 for none
    float wheelThreat_ = 0.f;                 // ring degrees to the nearest wheel rolling in; 0 for none
    float wheelLeft_ = 1e9f;                  // ring degrees to the nearest low wheel on each side
    float wheelRight_ = 1e9f;
    float lastHealth_ = -1.f;
    float lastMeX_ = 0.f;     // where the robot stood (x) last frame, and when
    double lastMeAt_ = -1.0;
    float velocityX_ = 0.f;   // how fast it goes along x (units per second)
    float beamX_ = 0.f;     // where the Prism's beam touched the rail last frame
    int beamDir_ = 1;       // the way it moves along the rail (x)
    bool beamSeen_ = false;
    int powerUpKey_ = -1;       // the power-up key held down this frame
    int powerUpPressed_ = -1;   // the power-up pressed last frame, until the store is seen to take it
    double powerUpAt_ = -1e9;   // when the bot first saw a use for a power-up, to react to
    bool playing_ = false;
    bool endSeen_ = false;
};

}  // namespace app
