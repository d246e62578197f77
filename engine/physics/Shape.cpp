/*
 * Builds spheres and oriented boxes in world space and answers overlap, containment and ray
 * questions about them. The two factories fill in the axis-aligned bounds along with the volume,
 * because the overlap test compares those bounds first and goes on to the exact test for the two
 * kinds just when they meet. Comparisons include equality, so surfaces that touch count as
 * overlapping. A shape is a snapshot: changing its centre, axes or extents by hand leaves the
 * bounds stale.
 */
#include "engine/physics/Shape.h"

#include <cmath>
#include <limits>
#include <utility>

namespace engine {
namespace {

float Clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}

// Compares squares to avoid a square root. Radii 1 and 2 with centres 3 apart give 9 <= 9, an
// overlap.
bool SphereSphere(const Shape& a, const Shape& b) {
    float r = a.radius + b.radius;
    return (a.center - b.center).SqrLength() <= r * r;
}

bool SphereBox(const Shape& s, const Shape& b) {
    // The point of the box nearest the sphere's centre, measured along the box's axes.
    Vec3 d = s.center - b.center;
    float sq = 0.f;
    // Each axis adds the square of how far the centre lies beyond the box's faces. With a half
    // extent of 2, a centre at 5 adds 9 and one at 1.5 adds 0, so a centre inside the box sums to
    // 0 and overlaps at any radius.
    for (int i = 0; i < 3; ++i) {
        float along = Vec3::Dot(d, b.axes[i]);
        float e = b.halfExtents[i];
        float outside = along - Clamp(along, -e, e);
        sq += outside * outside;
    }
    return sq <= s.radius * s.radius;
}

bool BoxBox(const Shape& a, const Shape& b) {
    // Separating axes: the three faces of each box, then the nine edge-edge crossings.
    constexpr float kTolerance = 1e-6f;
    float r[3][3];
    float absR[3][3];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            r[i][j] = Vec3::Dot(a.axes[i], b.axes[j]);
            // The tolerance widens the reaches compared below. When two edges are nearly parallel
            // their cross product is almost zero, and without it rounding noise on both sides of
            // the comparison could pass for a gap.
            absR[i][j] = std::fabs(r[i][j]) + kTolerance;
        }
    }
    Vec3 d = b.center - a.center;
    // The offset between the centres in a's own frame; the later tests derive their projections
    // from it and r instead of taking new dot products.
    float t[3] = {Vec3::Dot(d, a.axes[0]), Vec3::Dot(d, a.axes[1]), Vec3::Dot(d, a.axes[2])};
    const Vec3& ea = a.halfExtents;
    const Vec3& eb = b.halfExtents;
    for (int i = 0; i < 3; ++i) {
        float ra = ea[i];
        float rb = eb.x * absR[i][0] + eb.y * absR[i][1] + eb.z * absR[i][2];
        // A gap along one axis proves the boxes apart, so the first one found ends the test.
        if (std::fabs(t[i]) > ra + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        float ra = ea.x * absR[0][j] + ea.y * absR[1][j] + ea.z * absR[2][j];
        float rb = eb[j];
        float tj = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (std::fabs(tj) > ra + rb) return false;
    }
    for (int i = 0; i < 3; ++i) {
        int i1 = (i + 1) % 3;
        int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            int j1 = (j + 1) % 3;
            int j2 = (j + 2) % 3;
            // The axis a_i × b_j.
            float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
            float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
            // The offset projected on the crossing, written out in a's frame. The axis is not
            // normalised; that does no harm, since its length scales the distance and both reaches
            // alike.
            float dist = t[i2] * r[i1][j] - t[i1] * r[i2][j];
            if (std::fabs(dist) > ra + rb) return false;
        }
    }
    return true;
}

}  // namespace

// A negative radius becomes 0, a single point, which keeps min from exceeding max. The axes stay
// at their defaults, as the sphere tests do not read them.
Shape Shape::Sphere(Vec3 center, float radius) {
    Shape s;
    s.kind = Kind::Sphere;
    s.center = center;
    s.radius = radius < 0.f ? 0.f : radius;
    Vec3 e{s.radius, s.radius, s.radius};
    s.min = center - e;
    s.max = center + e;
    s.halfExtents = e;
    return s;
}

// The rotation must be of unit length: the overlap, containment and ray tests use the axes as unit
// vectors when they compare projections with the half extents.
Shape Shape::Box(Vec3 center, Quat rotation, Vec3 halfExtents) {
    Shape s;
    s.kind = Kind::Box;
    s.center = center;
    // A negative extent, as a mirroring scale could give, would turn the range -e to e inside out.
    s.halfExtents = {std::fabs(halfExtents.x), std::fabs(halfExtents.y), std::fabs(halfExtents.z)};
    s.axes[0] = rotation * Vec3::Right();
    s.axes[1] = rotation * Vec3::Up();
    s.axes[2] = rotation * Vec3::Forward();
    Vec3 e;
    // Along each world axis the box reaches as far as the absolute shares of its three half edges
    // added up. Half extents of 1 turned 45 degrees about y reach about 0.707 + 0.707 = 1.414
    // along x.
    for (int j = 0; j < 3; ++j) {
        e[j] = std::fabs(s.axes[0][j]) * s.halfExtents.x + std::fabs(s.axes[1][j]) * s.halfExtents.y +
               std::fabs(s.axes[2][j]) * s.halfExtents.z;
    }
    s.radius = s.halfExtents.Length();
    s.min = center - e;
    s.max = center + e;
    return s;
}

bool Shape::Overlaps(const Shape& o) const {
    if (!AabbOverlaps(o)) return false;
    if (kind == Kind::Sphere) return o.kind == Kind::Sphere ? SphereSphere(*this, o) : SphereBox(*this, o);
    // SphereBox expects the sphere first, so the arguments change places here.
    return o.kind == Kind::Sphere ? SphereBox(o, *this) : BoxBox(*this, o);
}

bool Shape::Contains(Vec3 point) const {
    Vec3 d = point - center;
    if (kind == Kind::Sphere) return d.SqrLength() <= radius * radius;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(Vec3::Dot(d, axes[i])) > halfExtents[i]) return false;
    }
    return true;
}

// Writes distance and normal on a hit and leaves them untouched otherwise. The direction must have
// unit length: the sphere's quadratic omits the squared length, and the results are read as
// distances.
bool Shape::Raycast(Vec3 origin, Vec3 direction, float maxDistance, float& distance, Vec3& normal) const {
    if (kind == Kind::Sphere) {
        Vec3 m = origin - center;
        float b = Vec3::Dot(m, direction);
        float c = m.SqrLength() - radius * radius;
        if (c < 0.f) return false;  // starts inside
        if (b > 0.f) return false;  // outside and pointing away
        float disc = b * b - c;
        if (!(disc >= 0.f)) return false;  // misses, or not a number
        // The nearer root is where the ray goes in. From 5 away, straight at a sphere of radius 1:
        // b = -5, c = 24, disc = 1, so t = 5 - 1 = 4.
        float t = -b - std::sqrt(disc);
        if (t < 0.f) t = 0.f;
        if (!(t <= maxDistance)) return false;
        distance = t;
        Vec3 n = origin + direction * t - center;
        // A sphere of radius 0 has no outward direction, so the normal faces back along the ray
        // instead of dividing by 0.
        normal = radius > 0.f ? n / radius : -direction;
        return true;
    }
    // Slabs along the box's own axes.
    Vec3 m = origin - center;
    float tEnter = -std::numeric_limits<float>::infinity();
    float tLeave = std::numeric_limits<float>::infinity();
    Vec3 enterNormal = -direction;
    for (int i = 0; i < 3; ++i) {
        float o = Vec3::Dot(m, axes[i]);
        float d = Vec3::Dot(direction, axes[i]);
        float e = halfExtents[i];
        // A ray parallel to this pair of faces cannot cross them: it is between them all the way
        // or misses the box. Handling it here also avoids dividing by almost 0.
        if (std::fabs(d) < 1e-12f) {
            if (o < -e || o > e) return false;
            continue;
        }
        float t1 = (-e - o) / d;
        float t2 = (e - o) / d;
        Vec3 n = -axes[i];  // entering through the face on the negative side
        // With e = 1, o = 5 and d = -1 the crossings come out as 6 and 4. Swapping puts the entry
        // first, and the ray then comes in through the positive face.
        if (t1 > t2) {
            std::swap(t1, t2);
            n = axes[i];
        }
        // The ray is inside the box once it has entered all three slabs, so the latest entry and
        // the earliest exit count. An entry later than an exit is a miss.
        if (t1 > tEnter) {
            tEnter = t1;
            enterNormal = n;
        }
        if (t2 < tLeave) tLeave = t2;
        if (tEnter > tLeave) return false;
    }
    // Starts inside, lies behind, too far, or not a number.
    if (!(tEnter >= 0.f) || !(tEnter <= maxDistance)) return false;
    distance = tEnter;
    normal = enterNormal;
    return true;
}

}  // namespace engine
