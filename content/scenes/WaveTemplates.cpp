#include "content/scenes/WaveTemplates.h"

#include "engine/core/World.h"
#include "game/core/GameManager.h"
#include "game/enemies/AsteroidSpawner.h"
#include "game/enemies/EnemySpawner.h"

namespace content {

std::string WaveTemplatePath(int city, int levelInCity) {
    const int level = city == 0 ? levelInCity : levelInCity + skyrail::GameManager::kLevelsInFirstCity;
    return skyrail::GameManager::WaveTemplatePath(city, level);
}

void RegisterWaveTemplates(engine::World& world) {
    for (int city = 0; city < 2; ++city) {
        for (int level = 0; level < kWaveLevels[city]; ++level) {
            // The spawners start empty: the waves, the spike-wheel groups and the boss of each level come
            // with the wave data.
            const std::string path = WaveTemplatePath(city, level);
            world.RegisterTemplate(path, [path](engine::GameObject& root) {
                // Named after its path, so the scene shows which level's waves it holds.
                root.SetName(path);
                root.AddComponent<skyrail::AsteroidSpawner>();
                root.AddComponent<skyrail::EnemySpawner>();
            });
        }
    }
}

}  // namespace content
