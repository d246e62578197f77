#include "app/Run.h"

#include <csignal>

#include "engine/core/World.h"

namespace app {

namespace {
volatile std::sig_atomic_t stopSignal = 0;
void OnStopSignal(int) { stopSignal = 1; }
}  // namespace

bool StopRequested() { return stopSignal != 0; }

void InstallStopHandlers() {
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
}

int RunHeadless(engine::World& world, const Options& options, const std::string& scene) {
    world.LoadSceneNow(scene);
    constexpr float kFrameTime = 1.f / 30.f;
    for (int frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
        if (StopRequested() || world.QuitRequested()) break;
        world.Step(kFrameTime);
    }
    return 0;
}

}  // namespace app
