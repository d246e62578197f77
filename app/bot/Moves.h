#pragma once
// Where the bot walks the robot: out of the way of the shooters' shots and the wheels rolling in, to its
// station in a boss fight, towards what its shots cannot reach yet, to the pickups near it, and back
// towards the middle of its arc; and braking where it would run past its station.
#include <optional>

#include "app/bot/BossTactics.h"
#include "app/bot/Skill.h"
#include "app/bot/Snapshot.h"

namespace app::bot {

// The wheels about the robot: the nearest one rolling in on the ground (ring degrees to it, 0 for none) and
// the nearest low wheel on each side, which the robot does not walk into.
struct WheelWalls {
    float threat = 0.f;
    float left = 1e9f;
    float right = 1e9f;
};
WheelWalls FindWheelWalls(const Snapshot& look, double now);

// How close the shooters' shots would come to the robot if it stepped `dir` (0: stays).
float Clearance(const Snapshot& look, const Skill& skill, double now, int dir);
// The way (−1, 1) to step out of a shot's way; 0 for none.
int DodgeDirection(const Snapshot& look, const Skill& skill, double now);
// How far (x) the robot going at `speed` along x runs on when braked by the other arrow.
float BrakingDistance(float speed);

// What the walking remembers from look to look: how fast the robot goes, and the Prism's beam.
struct MoveState {
    float lastMeX = 0.f;  // where the robot stood (x) on the last look, and when
    double lastMeAt = -1.0;
    float velocityX = 0.f;  // how fast it goes along x (units per second)
    BeamTrack beam;
};
// What the walking needs besides the look.
struct MoveContext {
    float walkToward = 0.f;    // ring angle of an asteroid out of reach to walk towards; 0 for none
    WheelWalls walls;
    bool keepsShields = false;  // shield pickups are left lying for the boss
};
// The way (−1, 1) to hold the movement control this frame, 0 for none.
int PlanMove(const Snapshot& look, const Skill& skill, double now, const MoveContext& context, MoveState& state);

}  // namespace app::bot
