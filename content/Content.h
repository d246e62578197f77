#pragma once
// Everything a designer made for Skyrail, registered with the engine in one call.
#include <string>

namespace engine {
class World;
}

namespace content {

// The folder holding the game's data files (wave data and the like).
std::string DataDirectory();

// The scene the game starts in.
std::string StartScene();

// Registers every scene and template of the game with the world.
void RegisterAll(engine::World& world);

}  // namespace content
