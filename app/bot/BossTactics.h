#pragma once
// How the bot fights the two bosses: when a boss can be hurt, where to stand against the Sentinel's
// missiles and the Prism's beam and wheels, when to hold fire on the Prism, and which shield pickups to
// keep for the fight and fetch in it. All of it is worked out from one look at the frame.
#include <optional>
#include <vector>

#include "app/bot/Skill.h"
#include "app/bot/Snapshot.h"

namespace app::bot {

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
// Where the Prism's beam touched the rail on the last look, to tell the way it moves.
struct BeamTrack {
    float x = 0.f;
    int dir = 1;
    bool seen = false;
};

// The Sentinel's station: the robot's x is `me`; `swingSide` is the side (-1, 1) a following missile on its
// way swings in from, 0 for none.
Station SafeSpot(float me, const std::vector<MissileZone>& zones, float swingSide);
// The Prism's station: the beam burns the rail round x `beam`, `halfWidth` either way, and moves towards
// `beamDir` (-1, 1); it is `on` for `onLeft` more seconds, or stays off for `offLeft` more. The robot has
// the rail from x `lo` to `hi` (the arc, less what the wheels rolling in take).
Station BeamStation(float me, float beam, int beamDir, bool on, float offLeft, bool expert, float halfWidth = 0.f,
                    float lo = -26.5f, float hi = 26.5f, float onLeft = 3.f);
// The station of the plan that keeps the robot at `me` clearest of the beam and the wheels.
Station PlanPrism(float me, const PrismForecast& f);
// Whether to hold fire on the Prism, of `life` out of `maxLife`, for now: near half its life, when the
// shots on their way might take it across while the beam is `on` or comes on in `offLeft` seconds.
bool HoldFireNearHalf(float life, float maxLife, bool on, float offLeft);

// Whether the boss can be hurt now: the Sentinel only while it idles between teleports, either boss not
// during its entry nor once it has died.
bool BossOpen(const Snapshot& look);
// Whether an expert holds its fire on the Prism for now: near half its life, while crossing it would keep
// a burning beam on.
bool HoldsFireOnPrism(const Snapshot& look, const Skill& skill);
// Whether a shield stands round the robot and will for `seconds` yet (an expert trusts it).
bool ShieldHolds(const Snapshot& look, const Skill& skill, float seconds);
// Where on the rail the robot should stand to keep out of the boss's beam and missiles; empty when there is
// no boss to keep away from (or for a player who does not dodge). `beam` follows the Prism's beam.
std::optional<Station> BossStation(const Snapshot& look, const Skill& skill, double now, BeamTrack& beam);
// In a boss fight, the x of the nearest shield pickup when the shield is down or about to end.
std::optional<float> KeptShield(const Snapshot& look, const Skill& skill);
// In a boss fight with wheels on the rail, the same.
std::optional<float> KeptShieldAnywhere(const Snapshot& look, const Skill& skill);
// Whether a shield pickup lies just ahead of x `me` going `dir`.
bool KeptShieldAhead(const Snapshot& look, float me, int dir);

}  // namespace app::bot
