/*
 * Scrolls a texture by one growing offset, used for both axes.
 */
#include "game/powerups/ShieldMaterialOffset.h"

#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace skyrail {

void ShieldMaterialOffset::Start() {
    // Without a renderer, material stays empty and Update just advances the offset.
    if (auto* renderer = GetComponent<engine::MeshRenderer>()) material = renderer->GetMaterial();
}

void ShieldMaterialOffset::Update() {
    offset += speed * world().DeltaTime();
    if (material) material->SetTextureOffset("_MainTex", {offset, offset});
}

}  // namespace skyrail
