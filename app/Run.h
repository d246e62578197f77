#pragma once
// The frame loops of the executable.
#include <string>

#include "app/CommandLine.h"

namespace engine {
class World;
}

namespace app {

class Bot;
class MenuPilot;

// Whether the bot goes through the menu and the end windows (a campaign, or --bot without --level or
// --scene), rather than playing the one level it was started in.
bool PlaysThroughMenus(const Options& options);

// True once SIGINT or SIGTERM arrived: the loops end the frame and the program closes normally.
bool StopRequested();
void InstallStopHandlers();

// Unpaced frames of a fixed 1/30 s, no window, no sound device. Returns the exit status.
int RunHeadless(engine::World& world, const Options& options, const std::string& scene);
// With a bot at the controls, the exit status for its report: 0 for an ended run, 3 for one out of time.
int BotExitStatus(engine::World& world, Bot& bot);
// The same for a bot going through the menus, after each frame: prints the report of each run that ends;
// 0 once the campaign is over, 3 for a run out of time or a pilot that found no way on, else −1.
int PilotExitStatus(engine::World& world, MenuPilot& pilot);
// A real window, renderer and sound device; paced to the world's frame-rate cap. Returns the exit status.
int RunWindowed(engine::World& world, const Options& options, const std::string& scene);

}  // namespace app
