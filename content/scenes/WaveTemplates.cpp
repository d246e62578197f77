#include "content/scenes/WaveTemplates.h"

#include <memory>

#include "content/Content.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/core/Campaign.h"
#include "game/enemies/AsteroidSpawner.h"
#include "game/enemies/EnemySpawner.h"
#include "game/enemies/WaveData.h"

namespace content {

namespace {

std::string Describe(const skyrail::WaveData::Error& error) {
    std::string where = error.File();
    if (!error.Field().empty()) where += ", field " + error.Field();
    return where + ": " + error.Problem();
}

// Reads a level's file and tries it on spawners of its own, so that a template it names that does not exist
// is found now and not half-way into building the level. Empty `problem` when all is well.
std::shared_ptr<const skyrail::WaveData> LoadWaves(engine::World& world, const std::string& dataDirectory,
                                                   const std::string& path, std::string& problem) {
    try {
        auto data = std::make_shared<const skyrail::WaveData>(
            skyrail::WaveData::Load(skyrail::WaveData::FilePath(dataDirectory, path)));
        skyrail::AsteroidSpawner asteroids;
        skyrail::EnemySpawner enemies;
        data->Apply([&world](std::string_view name) { return world.LoadTemplate(name); }, asteroids, enemies);
        return data;
    } catch (const skyrail::WaveData::Error& error) {
        problem = Describe(error);
        return nullptr;
    }
}

}  // namespace

void RegisterWaveTemplates(engine::World& world) {
    RegisterWaveTemplates(world, DataDirectory());
}

void RegisterWaveTemplates(engine::World& world, const std::string& dataDirectory) {
    for (int level = 0; level < skyrail::Campaign::kLevels; ++level) {
        const std::string path = skyrail::Campaign::WaveTemplatePath(level);
        std::string problem;
        std::shared_ptr<const skyrail::WaveData> data = LoadWaves(world, dataDirectory, path, problem);
        world.RegisterTemplate(path, [path, data, problem](engine::GameObject& root) {
            // Named after its path, so the scene shows which level's waves it holds.
            root.SetName(path);
            if (!data) {
                // Without its spawners the game manager refuses the level and goes back to the menu.
                engine::Log::Error("The waves of " + path + " cannot be used (" + problem +
                                   "); the level cannot be played and the game goes back to the menu.");
                skyrail::WaveData::SetUnusableLevel("the waves of " + path + " cannot be used (" + problem + ")");
                return;
            }
            auto& asteroids = root.AddComponent<skyrail::AsteroidSpawner>();
            auto& enemies = root.AddComponent<skyrail::EnemySpawner>();
            engine::World& w = root.world();
            try {
                data->Apply([&w](std::string_view name) { return w.LoadTemplate(name); }, asteroids,
                            enemies);
            } catch (const skyrail::WaveData::Error& error) {
                // Checked when the file was read; only a template taken away since then gets here.
                engine::Log::Error("The waves of " + path + " name a template that is gone (" +
                                   Describe(error) + "); this level has no waves and ends at once.");
            }
        });
    }
}

}  // namespace content
