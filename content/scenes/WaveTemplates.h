#pragma once
// The wave templates of every level: "City_00/Spawns_0" to "City_00/Spawns_29" and "City_01/Spawns_0" to
// "City_01/Spawns_49", each an object with the level's AsteroidSpawner and EnemySpawner. The game manager of
// a city scene creates the one of the selected level on its first frame.
#include <string>

namespace engine {
class World;
}

namespace content {

// Levels per city.
inline constexpr int kWaveLevels[] = {30, 50};

// The resource path of a city's level, counted from the city's own first level.
std::string WaveTemplatePath(int city, int levelInCity);

// Registers all eighty. The waves themselves are filled in here, in one place, as the wave data arrives.
void RegisterWaveTemplates(engine::World& world);

}  // namespace content
