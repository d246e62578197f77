#pragma once
// The survivor run's wave objects, "Survivor/City_00" and "Survivor/City_01": the AsteroidSpawner and the
// EnemySpawner of a level, fed without end by a SurvivorManager beside them. The game manager of a city
// scene creates the one of the run's city instead of a level's waves when the run is a survivor run.
namespace engine {
class World;
}

namespace content {

void RegisterSurvivorTemplates(engine::World& world);

}  // namespace content
