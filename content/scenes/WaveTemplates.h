#pragma once
// The wave templates of every level (Campaign::WaveTemplatePath): "City_00/Spawns_0" to "City_00/Spawns_29"
// and "City_01/Spawns_0" to "City_01/Spawns_49", each an object with the level's AsteroidSpawner and
// EnemySpawner. The game manager of
// a city scene creates the one of the selected level on its first frame.
#include <string>

namespace engine {
class World;
}

namespace content {

// Registers all eighty, each filled from its wave data file, waves/City_0X/Spawns_N.json under the content's
// data folder. The files are read and checked here, against the templates registered so far (the asteroids
// come first); a level whose file cannot be read or names an unknown template gets a template without
// spawners, which logs the file, the field and the problem when the level is started, and the game manager
// then goes back to the menu.
void RegisterWaveTemplates(engine::World& world);
// The same with the data files of another folder.
void RegisterWaveTemplates(engine::World& world, const std::string& dataDirectory);

}  // namespace content
