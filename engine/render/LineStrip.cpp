/*
 * Holds a line's points and lists the strip in the world's RenderRegistry while it is enabled.
 * WorldPositions gives the points in world space, whichever space they are stored in.
 */
#include "engine/render/LineStrip.h"

#include "engine/core/World.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

const MaterialPtr& LineStrip::DefaultMaterial() {
    // Made on the first call and shared from then on, so a change to it shows on every strip that
    // uses it.
    static const MaterialPtr material = Material::Create("Unlit");
    return material;
}

void LineStrip::SetPointCount(int count) {
    points_.resize(count > 0 ? static_cast<size_t>(count) : 0u);
}

void LineStrip::SetPosition(int index, Vec3 position) {
    if (index < 0 || index >= PointCount()) return;
    points_[static_cast<size_t>(index)] = position;
}

Vec3 LineStrip::GetPosition(int index) const {
    if (index < 0 || index >= PointCount()) return Vec3{};
    return points_[static_cast<size_t>(index)];
}

void LineStrip::WorldPositions(std::vector<Vec3>& out) const {
    // The caller's vector is emptied first, so it can be reused between calls.
    out.clear();
    if (worldSpace_) {
        out.insert(out.end(), points_.begin(), points_.end());
        return;
    }
    Mat4 m = transform().LocalToWorldMatrix();
    out.reserve(points_.size());
    for (const Vec3& p : points_)
        out.push_back(m.MultiplyPoint3x4(p));
}

void LineStrip::Awake() {
    order_ = world().Get<RenderRegistry>().NextOrder();
}

void LineStrip::OnEnable() {
    world().Get<RenderRegistry>().lineStrips.Add(this);
}

void LineStrip::OnDisable() {
    // Find may give null, and then there is no list to leave.
    if (auto* r = world().Find<RenderRegistry>()) r->lineStrips.Remove(this);
}

}  // namespace engine
