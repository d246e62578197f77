/*
 * Ties a mesh's visibility to the world's time scale, polled every frame.
 */
#include "game/enemies/TexBonus.h"

#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"

namespace skyrail {

void TexBonus::Update() {
    if (meshRenderer) meshRenderer->SetEnabled(world().time().timeScale == 1.f);
}

}  // namespace skyrail
