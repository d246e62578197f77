/*
 * Ties the content modules to the engine at startup. RegisterAll hands one world to each module's
 * registration function in a fixed order, and that world is all the calls here have in common. The
 * data folder is looked up separately from the environment, the executable's place and paths fixed
 * at build time, while the start scene is given only as a name and nothing is loaded here.
 */
#include "content/Content.h"

#include <cstdlib>

#include "content/bosses/Prism.h"
#include "content/bosses/Sentinel.h"
#include "content/city/InitialEffect.h"
#include "content/demo/DemoScene.h"
#include "content/enemies/Asteroids.h"
#include "content/enemies/Bonuses.h"
#include "content/enemies/Missiles.h"
#include "content/enemies/SpikeWheels.h"
#include "content/player/PlayerShots.h"
#include "content/powerups/PowerUps.h"
#include "content/powerups/Shield.h"
#include "content/scenes/CityScene.h"
#include "content/scenes/LoadingScene.h"
#include "content/scenes/MenuScene.h"
#include "content/scenes/SurvivorScene.h"
#include "content/scenes/WaveTemplates.h"
#include "game/platform/ContentDirectory.h"

namespace content {

std::string DataDirectory() {
    // Next to the binary, in the installed data folder, or (for a build tree) the source tree's.
    const auto env = [](const char* name) {
        // getenv returns null for an unset variable, and a std::string must not be built from
        // null, so unset and empty both reach the search as an empty string.
        const char* value = std::getenv(name);
        return std::string(value ? value : "");
    };
    // Nothing is cached, so each call reads the environment again.
    return skyrail::FindContentDirectory({.override = env("SKYRAIL_CONTENT_DIR"),
                                          .executableDir = skyrail::ExecutableDirectory(),
                                          .installedDir = SKYRAIL_INSTALL_CONTENT_DIR,
                                          .xdgDataDirs = env("XDG_DATA_DIRS"),
                                          .sourceDir = SKYRAIL_CONTENT_DIR});
}

std::string StartScene() {
    return kMenuSceneName;
}

void RegisterAll(engine::World& world) {
    RegisterDemoScene(world);
    RegisterMenuScene(world);
    RegisterLoadingScene(world);
    RegisterCityScenes(world);
    RegisterPlayerShotTemplates(world);
    RegisterBonusTemplates(world);
    RegisterShieldTemplate(world);
    // A new enemy template that the wave data names belongs above RegisterWaveTemplates too.
    RegisterAsteroidTemplates(world);
    RegisterSpikeWheelTemplates(world);
    RegisterMissileTemplates(world);
    RegisterSentinelTemplates(world);
    RegisterPrismTemplates(world);
    RegisterPowerUpTemplates(world);
    // The wave data names the enemy templates: they come first.
    RegisterWaveTemplates(world);
    RegisterSurvivorTemplates(world);
    RegisterInitialEffect(world);
}

}  // namespace content
