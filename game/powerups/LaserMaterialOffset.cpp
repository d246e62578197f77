/*
 * Lowers a texture offset by speed times the frame time and writes it to a material that Start
 * looks up once.
 */
#include "game/powerups/LaserMaterialOffset.h"

#include "engine/core/World.h"
#include "engine/render/LineStrip.h"
#include "engine/render/MeshRenderer.h"

namespace skyrail {

void LaserMaterialOffset::Start() {
    if (mat) return;
    if (auto* strip = GetComponent<engine::LineStrip>()) {
        mat = strip->GetMaterial();
    } else if (auto* mesh = GetComponent<engine::MeshRenderer>()) {
        mat = mesh->GetMaterial();
    }
}

void LaserMaterialOffset::Update() {
    if (!mat) return;
    offset -= speed * world().DeltaTime();
    // A positive speed leads here; -100.5 becomes exactly 100, dropping the overshoot.
    if (offset < -100.f) offset = 100.f;
    mat->SetTextureOffset("_MainTex", {offset, 0.f});
}

}  // namespace skyrail
