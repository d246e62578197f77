#pragma once
// The frame loops of the executable.
#include <string>

#include "app/CommandLine.h"

namespace engine {
class World;
}

namespace app {

class Bot;

// True once SIGINT or SIGTERM arrived: the loops end the frame and the program closes normally.
bool StopRequested();
// The exit status of a program stopped by a signal: 128 + its number (130 for SIGINT, 143 for SIGTERM), so
// that a stopped run (a bot's without its report line, say) does not pass for a finished one.
int StoppedStatus();
void InstallStopHandlers();

// Unpaced frames of a fixed 1/30 s, no window, no sound device. Returns the exit status.
int RunHeadless(engine::World& world, const Options& options, const std::string& scene);
// With a bot at the controls, the exit status for its report: 0 for an ended run, 3 for one out of time.
int BotExitStatus(engine::World& world, Bot& bot);
// A real window, renderer and sound device; paced to the world's frame-rate cap. Returns the exit status.
int RunWindowed(engine::World& world, const Options& options, const std::string& scene);

}  // namespace app
