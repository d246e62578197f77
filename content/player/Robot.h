#pragma once
// The player's robot as a city scene holds it: a round body riding a single wheel on the rail, a turret head
// with a short barrel on top and a blaster arm at its side, all in the robot's colour set.
//
// How its parts answer what the Player component does to them:
//   - the robot stands on the rail facing out of the ring (its own x axis points at the camera in the middle
//     of the arc), so its lean about x tips it sideways into its movement and its wheel spins about the axle;
//   - the body's local y axis runs along the rail, so the body's mirror (local scale y −1 while aiming right)
//     swaps the robot's left and right: the arm and the head's barrel turn to the side it aims at;
//   - the head pitches in the screen's plane: its barrel points straight up at pitch 40 and 50 degrees to the
//     side at 90, which is exactly the aim for the middle aims (−50 to 50) that only the head follows;
//   - the arm turns in the screen's plane too and its blaster points along the wide aims (beyond 50 degrees);
//     on the right, where the arm's turn and the body's mirror together would show it at 180 − aim, the
//     blaster inside the arm takes the rest of the turn (content/player/ArmPose.h);
//   - shots leave from the top of the head, on the rail's circle.
// Its trigger volume is tagged "Player" on the layer "Robot". The animator plays "Die" on its trigger: the
// robot slumps and sinks, its head droops, its visor goes dark and sparks fly.
#include <memory>

#include "engine/math/Color.h"
#include "game/core/Tags.h"

namespace engine {
class AnimatorController;
class World;
}  // namespace engine

namespace skyrail {
class Player;
}

namespace content {

inline constexpr const char* kRobotName = "Robot";
inline constexpr const char* kRobotLayer = skyrail::PhysicsLayers::kRobot;
inline constexpr const char* kRobotTag = skyrail::Tags::kPlayer;
// The robot's trigger volume: a sphere of this radius, its centre this far above the hub of its wheel.
inline constexpr float kRobotVolumeRadius = 2.3f;
inline constexpr float kRobotVolumeHeight = 1.6f;

// The robot's colour set: shells, the dark metal of its joints and wheel, and the glow of its visor, belt,
// hub and muzzles. The default set is a pale shell with lime glows, which stands out from the blue night of
// the first city and the violet dusk of the second, and from the cyan and orange of their rails.
struct RobotColors {
    engine::Color shell;
    engine::Color trim;
    engine::Color accent;
};
const RobotColors& DefaultRobotColors();

// The robot's state machine: "Alive" (no tracks) and "Die", taken on the trigger "Die".
std::shared_ptr<const engine::AnimatorController> RobotController(const RobotColors& colors);

// Builds the robot on the rail in the middle of its arc, at the height it rides at.
skyrail::Player& AddRobot(engine::World& world, const RobotColors& colors = DefaultRobotColors());

}  // namespace content
