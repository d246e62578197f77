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
void InstallStopHandlers();

// Unpaced frames of a fixed 1/30 s, no window, no sound device. Returns the exit status.
int RunHeadless(engine::World& world, const Options& options, const std::string& scene);
// With a bot at the controls, the exit status for its report: 0 for an ended run, 3 for one out of time.
int BotExitStatus(engine::World& world, Bot& bot);
// A real window, renderer and sound device; paced to the world's frame-rate cap. Returns the exit status.
int RunWindowed(engine::World& world, const Options& options, const std::string& scene);

}  // namespace app
