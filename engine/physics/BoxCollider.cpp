/*
 * Checks box sizes and turns a size and a world pose into a box shape. Both ways of setting a size
 * pass the same check, so size_ holds only finite, non-negative sides.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

bool ValidSize(Vec3 s) {
    return std::isfinite(s.x) && std::isfinite(s.y) && std::isfinite(s.z) && s.x >= 0.f && s.y >= 0.f &&
           s.z >= 0.f;
}

std::string Describe(Vec3 s) {
    return "(" + std::to_string(s.x) + ", " + std::to_string(s.y) + ", " + std::to_string(s.z) + ")";
}

}  // namespace

BoxCollider::BoxCollider(Vec3 size) {
    if (ValidSize(size)) {
        size_ = size;
    } else {
        Log::Warning("A box collider cannot have the size " + Describe(size) + "; it uses (1, 1, 1).");
    }
}

void BoxCollider::SetSize(Vec3 size) {
    if (!ValidSize(size)) {
        Log::Warning("The box collider on \"" + gameObject().Name() + "\" cannot have the size " +
                     Describe(size) + "; it keeps " + Describe(size_) + ".");
        return;
    }
    size_ = size;
}

void BoxCollider::BuildShape(const WorldPose& pose, Shape& out) const {
    Vec3 c = pose.position + pose.rotation * Vec3::Scale(pose.scale, Center());
    // The centre offset above keeps the scale's sign, so mirroring moves it across, but half
    // extents must not turn negative: a side of 2 under a scale of -3 gives 3.
    Vec3 s{std::fabs(pose.scale.x), std::fabs(pose.scale.y), std::fabs(pose.scale.z)};
    out = Shape::Box(c, pose.rotation, Vec3::Scale(size_ * 0.5f, s));
}

}  // namespace engine
