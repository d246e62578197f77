#pragma once
// A trigger volume placed in the world: a sphere, or a box oriented by its object's rotation, together with
// the axis-aligned box around it. Colliders fill one from their transform; the physics world tests them.
#include <cstdint>

#include "engine/math/Bounds.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace engine {

struct Shape {
    enum class Kind : uint8_t { Sphere, Box };

    Kind kind = Kind::Sphere;
    Vec3 center;
    float radius = 0.f;  // sphere; for a box, the sphere around it
    Vec3 axes[3] = {Vec3::Right(), Vec3::Up(),
                    Vec3::Forward()};  // box: its unit x, y and z axes in the world
    Vec3 halfExtents;                  // box: half its size along its own axes
    Vec3 min;                          // the axis-aligned box around the volume
    Vec3 max;

    static Shape Sphere(Vec3 center, float radius);
    static Shape Box(Vec3 center, Quat rotation, Vec3 halfExtents);

    Bounds ToBounds() const { return Bounds::FromMinMax(min, max); }
    bool AabbOverlaps(const Shape& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y &&
               min.z <= o.max.z && o.min.z <= max.z;
    }

    // Exact overlap of the two volumes; touching counts. Sphere–sphere and sphere–box are exact; box–box uses
    // the fifteen separating axes, with a tolerance of 1e-6 on the turn between the boxes so that nearly
    // parallel edges do not produce a false gap (boxes a hair's breadth apart may then count as touching).
    bool Overlaps(const Shape& o) const;
    // True when the point lies inside the volume or on its surface.
    bool Contains(Vec3 point) const;
    // Where a ray from `origin` along the unit vector `direction` first meets the volume from outside, within
    // `maxDistance`. A ray that starts inside the volume does not hit it.
    bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, float& distance, Vec3& normal) const;
};

}  // namespace engine
