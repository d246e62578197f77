#include "content/Content.h"

#include <cstdlib>

#include "content/demo/DemoScene.h"

namespace content {

std::string DataDirectory() {
    if (const char* dir = std::getenv("SKYRAIL_CONTENT_DIR"); dir && *dir) return dir;
    return SKYRAIL_CONTENT_DIR;
}

std::string StartScene() { return "demo"; }

void RegisterAll(engine::World& world) { RegisterDemoScene(world); }

}  // namespace content
