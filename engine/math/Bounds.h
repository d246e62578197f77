#pragma once
// An axis-aligned box in world space, given by its centre and half extents.
#include "engine/math/Vec3.h"

namespace engine {

struct Bounds {
    Vec3 center;
    Vec3 extents;  // half the size along each axis

    constexpr Bounds() = default;
    constexpr Bounds(Vec3 c, Vec3 size) : center(c), extents(size * 0.5f) {}
    static constexpr Bounds FromMinMax(Vec3 mn, Vec3 mx) { return Bounds((mn + mx) * 0.5f, mx - mn); }

    constexpr Vec3 Min() const { return center - extents; }
    constexpr Vec3 Max() const { return center + extents; }
    constexpr Vec3 Size() const { return extents * 2.f; }

    constexpr bool Contains(Vec3 p) const {
        Vec3 mn = Min(), mx = Max();
        return p.x >= mn.x && p.x <= mx.x && p.y >= mn.y && p.y <= mx.y && p.z >= mn.z && p.z <= mx.z;
    }
    constexpr bool Intersects(const Bounds& o) const {
        Vec3 a = Min(), b = Max(), c = o.Min(), d = o.Max();
        return a.x <= d.x && c.x <= b.x && a.y <= d.y && c.y <= b.y && a.z <= d.z && c.z <= b.z;
    }
    constexpr void Encapsulate(Vec3 p) {
        Vec3 mn = Vec3::Min(Min(), p), mx = Vec3::Max(Max(), p);
        *this = FromMinMax(mn, mx);
    }
    // Distance along the ray to the box, or a negative value when the ray misses it.
    float RayDistance(Vec3 origin, Vec3 dir) const;
};

}  // namespace engine
