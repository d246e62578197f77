/*
 * Requests the opposite of the current fullscreen state, while the mark follows the state the
 * input reports each frame.
 */
#include "game/menu/FullscreenToggle.h"

#include "engine/core/Input.h"
#include "engine/core/World.h"

namespace skyrail {

void FullscreenToggle::Toggle() {
    engine::Input& input = world().input();
    input.RequestFullscreen(!input.IsFullscreen());
}

void FullscreenToggle::Update() {
    const bool on = world().input().IsFullscreen();
    if (mark && mark->ActiveSelf() != on) mark->SetActive(on);
}

}  // namespace skyrail
