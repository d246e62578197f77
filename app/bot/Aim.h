#pragma once
// What the bot shoots at and how: the aim that meets a moving target with the shots' flight, the targets
// its shots can reach in a look at the frame (and the asteroid it must walk towards, for none reaches it),
// the one it picks, and the aim of the steerable laser.
#include <optional>
#include <vector>

#include "app/bot/Skill.h"
#include "app/bot/Snapshot.h"
#include "engine/math/Vec3.h"

namespace engine {
class GameObject;
}

namespace app::bot {

// Where to aim a shot that leaves `from` to meet something at `target` moving `ringSpeed` degrees per second
// round the rail and sinking `sinkSpeed` units per second, for the shots' flight (each second a share r of
// their speed in degrees round the centre and 1 − r of it in height). Empty when no shot gets there in time,
// below the ceiling. The aim angle is degrees from straight up, positive to the right (the way the ring angle
// grows in front of the camera).
struct Aim {
    float angle = 0.f;
    float seconds = 0.f;  // until the shot meets the target
};
std::optional<Aim> AimAt(engine::Vec3 centre, engine::Vec3 from, engine::Vec3 target, float ringSpeed,
                         float sinkSpeed);

// Something the shots can reach now, and how soon it must be dealt with (seconds, less for the urgent).
struct Candidate {
    engine::GameObject* object = nullptr;
    engine::Vec3 at;
    Aim aim;
    float landing = 0.f;
};
struct Targets {
    std::vector<Candidate> reachable;  // asteroids, wheels, missiles, then the boss
    float walkToward = 0.f;            // ring angle of the asteroid out of reach that lands first; 0 for none
};
// The targets a player of `skill` acts on at game time `now`.
Targets FindTargets(const Snapshot& look, const Skill& skill, double now);

// The target: the one it had (`current`, which it lost at `lostAt` if it has none), unless an expert sees
// something more urgent; else, after a moment to look round, the most urgent (expert) or the one nearest
// its aim (everyone else). Gives the index of the chosen one in `reachable`, or −1.
struct TargetChoice {
    int index = -1;
    bool lost = false;  // `current` is out of reach: the bot lets go of it now
};
TargetChoice ChooseTarget(const std::vector<Candidate>& reachable, const engine::GameObject* current, double now,
                          double lostAt, const Skill& skill);

// Where to point the steerable laser, while one burns, at something at `at`; empty when none burns.
std::optional<float> LaserAim(const Snapshot& look, engine::Vec3 at);

}  // namespace app::bot
