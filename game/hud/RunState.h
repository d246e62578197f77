#pragma once
// Where the level run of a city scene stands. The scene's HUD keeps it and moves it on; the music, the bonus
// labels and the robot's input read it here instead of guessing from the time scale (the death's slow motion
// is neither normal speed nor stopped).
//
//   PLAYING --pause window--> PAUSED --back--> PLAYING         (time 1, 0, 1; the quit question stays PAUSED)
//   PLAYING --robot dies--> DYING --0.5 s of game time--> ENDED (time 0.05, then 0: the frozen end)
//   PLAYING or PAUSED --level complete--> ENDED                 (time left as it was)
//   ENDED --robot dies after the level was completed--> DYING --> ENDED
//   any --restart, next level, back to the menu--> ENDED        (the scene is being left behind a fade-out)
//
// A new city scene's HUD starts at PLAYING.
namespace engine {
class World;
}

namespace skyrail {

enum class RunState { PLAYING, PAUSED, DYING, ENDED };

// "playing", "paused", "dying" or "ended".
const char* RunStateName(RunState state);

// The run state of `world`: the one its HUD keeps. Time that something other than the HUD changed under a
// playing run reads as the HUD would mean it: stopped is PAUSED (an advertisement), slowed is DYING. A world
// without a HUD (the menu) has no run of its own and reads its time scale the same way.
RunState CurrentRunState(const engine::World& world);

// Whether the robot of `world`'s run has died: the run is DYING, or ENDED after a death.
bool RunLost(const engine::World& world);

}  // namespace skyrail
