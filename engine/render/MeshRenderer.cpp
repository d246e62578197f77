/*
 * Keeps a renderer listed in the world's render registry while it is enabled, and works out its
 * world bounds and tint. Awake has to run before OnEnable, because the registry's list is sorted
 * by the number Awake takes.
 */
#include "engine/render/MeshRenderer.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

Material& MeshRenderer::OwnMaterial() {
    if (!material_) {
        material_ = Material::Create("Lit");
    } else if (!ownsMaterial_) {
        material_ = material_->Clone();
    }
    ownsMaterial_ = true;
    return *material_;
}

Bounds MeshRenderer::WorldBounds() const {
    if (!mesh_) return Bounds{};
    const Bounds& local = mesh_->LocalBounds();
    Mat4 m = transform().LocalToWorldMatrix();
    Vec3 c = m.MultiplyPoint3x4(local.center);
    Vec3 e = local.extents;
    // Each world axis sums the absolute share of every local extent, so the box still covers the
    // mesh after a turn: extents of 1 turned 45 degrees about y reach about 1.414 along x and z.
    Vec3 ext{std::fabs(m.m[0][0]) * e.x + std::fabs(m.m[1][0]) * e.y + std::fabs(m.m[2][0]) * e.z,
             std::fabs(m.m[0][1]) * e.x + std::fabs(m.m[1][1]) * e.y + std::fabs(m.m[2][1]) * e.z,
             std::fabs(m.m[0][2]) * e.x + std::fabs(m.m[1][2]) * e.y + std::fabs(m.m[2][2]) * e.z};
    return Bounds(c, ext * 2.f);
}

Color MeshRenderer::Tint() const {
    return material_ ? material_->MainColor() : Color::White();
}

void MeshRenderer::SetTint(Color color) {
    if (material_) material_->SetMainColor(color);
}

void MeshRenderer::Awake() {
    order_ = world().Get<RenderRegistry>().NextOrder();
}

void MeshRenderer::OnEnable() {
    world().Get<RenderRegistry>().meshRenderers.Add(this);
}

void MeshRenderer::OnDisable() {
    if (auto* r = world().Find<RenderRegistry>()) r->meshRenderers.Remove(this);
}

}  // namespace engine
