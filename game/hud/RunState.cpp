#include "game/hud/RunState.h"

#include "engine/core/World.h"
#include "game/hud/HudManager.h"

namespace skyrail {

namespace {

const HudManager* HudOf(const engine::World& world) {
    const HudManager* hud = HudManager::instance.Get();
    return hud && &hud->world() == &world ? hud : nullptr;
}

}  // namespace

const char* RunStateName(RunState state) {
    switch (state) {
        case RunState::PLAYING:
            return "playing";
        case RunState::PAUSED:
            return "paused";
        case RunState::DYING:
            return "dying";
        case RunState::ENDED:
            return "ended";
    }
    return "unknown";
}

RunState CurrentRunState(const engine::World& world) {
    const HudManager* hud = HudOf(world);
    if (hud && hud->State() != RunState::PLAYING) return hud->State();
    // A playing run, or a world without a HUD: time changed by anyone else reads as the HUD would mean it.
    const float timeScale = world.time().timeScale;
    if (timeScale == 0.f) return RunState::PAUSED;
    return timeScale == 1.f ? RunState::PLAYING : RunState::DYING;
}

bool RunLost(const engine::World& world) {
    if (const HudManager* hud = HudOf(world)) return hud->RunLost();
    return CurrentRunState(world) == RunState::DYING;
}

}  // namespace skyrail
