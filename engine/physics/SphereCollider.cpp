/*
 * Holds a ball's radius, refusing negative or non-finite values, and turns it with the object's
 * pose into a world-space sphere.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

SphereCollider::SphereCollider(float radius) {
    // Zero is accepted; a refused value leaves the field's initial 0.5 in place.
    if (std::isfinite(radius) && radius >= 0.f) {
        radius_ = radius;
    } else {
        Log::Warning("A sphere collider cannot have the radius " + std::to_string(radius) + "; it uses 0.5.");
    }
}

void SphereCollider::SetRadius(float radius) {
    if (!std::isfinite(radius) || radius < 0.f) {
        Log::Warning("The sphere collider on \"" + gameObject().Name() + "\" cannot have the radius " +
                     std::to_string(radius) + "; it keeps " + std::to_string(radius_) + ".");
        return;
    }
    radius_ = radius;
}

void SphereCollider::BuildShape(const WorldPose& pose, Shape& out) const {
    // The centre is scaled axis by axis before it is rotated, so the offset stretches along the
    // object's own axes.
    Vec3 c = pose.position + pose.rotation * Vec3::Scale(pose.scale, Center());
    // Absolute values let a mirrored axis count by its size: scale (1, -3, 2) with radius 0.5
    // gives 1.5.
    float s = std::max({std::fabs(pose.scale.x), std::fabs(pose.scale.y), std::fabs(pose.scale.z)});
    out = Shape::Sphere(c, radius_ * s);
}

}  // namespace engine
