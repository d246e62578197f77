/*
 * Sets one mesh's visibility afresh on each update from the world's run state.
 */
#include "game/enemies/TexBonus.h"

#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "game/hud/RunState.h"

namespace skyrail {

void TexBonus::Update() {
    if (!meshRenderer) return;
    const RunState run = CurrentRunState(world());
    // RunLost is consulted only once the state is ENDED.
    meshRenderer->SetEnabled(run == RunState::PLAYING || (run == RunState::ENDED && !RunLost(world())));
}

}  // namespace skyrail
