// skyrail: the game in a window, or headless for tests, benchmarks and the bot.
#include <cstdio>
#include <random>
#include <string>

#include "app/CommandLine.h"
#include "app/Run.h"
#include "app/replay/CrashReport.h"
#include "app/replay/RunReplay.h"
#include "app/replay/SessionStore.h"
#include "content/Content.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "engine/store/DataDirectory.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/OpenStore.h"
#include "game/core/Campaign.h"
#include "game/core/LoadingManager.h"
#include "game/core/SettingsManager.h"
#include "game/core/SurvivorManager.h"

int main(int argc, char** argv) {
    app::ParseResult parsed = app::ParseCommandLine(argc, argv);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "skyrail: %s\n\n%s", parsed.error.c_str(), app::Usage().c_str());
        return app::kExitUsage;
    }
    app::Options& options = parsed.options;
    if (options.help) {
        std::fputs(app::Usage().c_str(), stdout);
        return app::kExitOk;
    }
    if (options.version) {
        std::printf("%s\n", app::VersionLine().c_str());
        return app::kExitOk;
    }

    // A replay lays its own start and touches no stored file.
    if (!options.replay.empty()) return app::replay::RunReplay(options);

    // One seeded source for everything drawn at random, the bot's own choices included; without --seed a
    // fresh one, which the bot's report gives so that the run can be played again.
    if (!options.seed) options.seed = (uint64_t{std::random_device{}()} << 32) | std::random_device{}();
    engine::Random::Seed(*options.seed);
#if defined(__EMSCRIPTEN__)
    // The page's frames go on after main has returned: the world stays for them.
    engine::World& world = *new engine::World;
#else
    engine::World world;
#endif
    const std::string dataDir = options.dataDir.empty() ? engine::DefaultDataDirectory() : options.dataDir;
    // Every level run is recorded: into the data folder on the desktop, into the page's memory in a browser
    // ("Watch replay" and "Watch best run" play them during the visit; a reload forgets them). The setup
    // outlives main: the page's frames go on after it has returned.
    auto sessionStore = std::make_unique<app::replay::SessionStore>(engine::OpenStore(dataDir));
    static app::replay::RecordingSetup recording;
    recording = {sessionStore.get(), dataDir};
    world.SetStore(std::move(sessionStore));
    app::replay::SetRecordingSetup(&recording);
#if !defined(__EMSCRIPTEN__)
    // A crash leaves the run beside a report.
    app::replay::InstallCrashReport(dataDir);
#endif
    skyrail::SettingsManager::SetStore(&world.Store());
    content::RegisterAll(world);

    std::string scene = options.scene.empty() ? content::StartScene() : options.scene;
    if (options.level >= 0) {
        // Straight into a level: it becomes the selected one, and the loading scene takes it from there.
        skyrail::SettingsManager::SetSelectedLevel(options.level);
        skyrail::SettingsManager::SetSelectedCity(skyrail::Campaign::CityOfLevel(options.level));
        skyrail::LoadingManager::gameType = skyrail::LoadingManager::GameType::CHALLENGE;
        scene = skyrail::LoadingManager::kLoadingScene;
    }
    if (options.mode == app::GameMode::SURVIVOR) {
        // Straight into a survivor run: its city, and waves drawn from the run's seed.
        skyrail::SurvivorManager::runCity = options.city < 0 ? 0 : options.city;
        skyrail::SurvivorManager::runSeed = *options.seed;
        skyrail::LoadingManager::gameType = skyrail::LoadingManager::GameType::SURVIVOR;
        scene = skyrail::LoadingManager::kLoadingScene;
    }
    if (!world.HasScene(scene)) {
        std::fprintf(stderr, "skyrail: there is no scene \"%s\"\n\n%s", engine::Log::Printable(scene).c_str(),
                     app::Usage().c_str());
        return app::kExitUsage;
    }

    app::InstallStopHandlers();
    int status = app::kExitOk;
#if defined(__EMSCRIPTEN__)
    // The page runs the game; in the browser there is no headless run.
    return app::RunInBrowser(world, options, scene);
#endif
    if (options.headless) {
        status = app::RunHeadless(world, options, scene);
    } else {
        status = app::RunWindowed(world, options, scene);
    }

#if !defined(__EMSCRIPTEN__)
    app::replay::SetRecordingSetup(nullptr);
#endif
    // Values written without a flush are kept when the program ends normally.
    if (!world.Store().FinalFlush()) engine::Log::Warning("The last settings and progress could not be saved.");
    skyrail::SettingsManager::SetStore(nullptr);
    return status;
}
