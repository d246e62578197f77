#include "content/Content.h"

#include <cstdlib>

#include "content/city/InitialEffect.h"
#include "content/demo/DemoScene.h"
#include "content/enemies/Asteroids.h"
#include "content/player/PlayerShots.h"
#include "content/powerups/PowerUps.h"
#include "content/scenes/CityScene.h"
#include "content/scenes/LoadingScene.h"
#include "content/scenes/MenuScene.h"
#include "content/scenes/WaveTemplates.h"

namespace content {

std::string DataDirectory() {
    if (const char* dir = std::getenv("SKYRAIL_CONTENT_DIR"); dir && *dir) return dir;
    return SKYRAIL_CONTENT_DIR;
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
    RegisterAsteroidTemplates(world);
    RegisterPowerUpTemplates(world);
    // The wave data names the enemy templates: they come first.
    RegisterWaveTemplates(world);
    RegisterInitialEffect(world);
}

}  // namespace content
