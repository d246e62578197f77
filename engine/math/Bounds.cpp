/*
 * Clips a ray against the box's three axis slabs, narrowing one interval of ray parameters until
 * it is empty or all axes have passed.
 */
#include "engine/math/Bounds.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

float Bounds::RayDistance(Vec3 origin, Vec3 dir) const {
    float tmin = 0.f;
    float tmax = std::numeric_limits<float>::max();
    Vec3 mn = Min(), mx = Max();
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(dir[i]) < 1e-12f) {
            if (origin[i] < mn[i] || origin[i] > mx[i]) return -1.f;
            continue;
        }
        float inv = 1.f / dir[i];
        float t1 = (mn[i] - origin[i]) * inv;
        float t2 = (mx[i] - origin[i]) * inv;
        if (t1 > t2) std::swap(t1, t2);
        tmin = std::max(tmin, t1);
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return -1.f;
    }
    // Zero when the origin is inside; otherwise counted in lengths of dir, so world distance needs
    // a unit dir.
    return tmin;
}

}  // namespace engine
