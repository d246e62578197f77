/*
 * Registers a template for each survivor city: a root named after its path, carrying the two
 * spawners and the manager beside them.
 */
#include "content/scenes/SurvivorScene.h"

#include "engine/core/World.h"
#include "game/core/SurvivorManager.h"
#include "game/enemies/AsteroidSpawner.h"
#include "game/enemies/EnemySpawner.h"

namespace content {

void RegisterSurvivorTemplates(engine::World& world) {
    for (int city = 0; city < skyrail::SurvivorWaves::kCities; ++city) {
        const std::string path = skyrail::SurvivorManager::TemplatePath(city);
        // The path is captured by value, because the builder runs after this loop's string is
        // gone.
        world.RegisterTemplate(path, [path](engine::GameObject& root) {
            root.SetName(path);
            // In this order: the spawners exist when the manager beside them wakes.
            root.AddComponent<skyrail::AsteroidSpawner>();
            root.AddComponent<skyrail::EnemySpawner>();
            root.AddComponent<skyrail::SurvivorManager>();
        });
    }
}

}  // namespace content
