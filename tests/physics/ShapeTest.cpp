// The exact volume tests behind contacts and casts: sphere–sphere, sphere–box, box–box, rays.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>

#include "engine/math/Quat.h"
#include "engine/physics/Shape.h"

using namespace engine;

namespace {

// Checks the shapes' overlap, ray and containment tests in two ways. Tables hold cases whose
// answers were worked out by hand, many of them set just to one side of a touching position.
// Random trials then compare box–box and sphere–box overlap with reference answers computed here
// by another route, from the shapes' centres, axes and extents. The random engines have fixed
// seeds, so a trial number in a failure message leads back to the same pair when the same build
// runs again.
struct OverlapCase {
    const char* name;
    Shape a;
    Shape b;
    bool overlaps;
};

// The extents are halves, so the box has edges of length 1. Its faces lie 0.5 from the centre, and
// after a 45° turn about one axis its edges reach sqrt(0.5), about 0.707, along the other two.
// Many expected answers below rest on these two numbers.
Shape UnitBoxTurned(Vec3 center, Vec3 euler) {
    return Shape::Box(center, Quat::Euler(euler), {0.5f, 0.5f, 0.5f});
}

TEST(ShapeTest, OverlapCases) {
    const Quat tilt = Quat::Euler(30.f, 20.f, 10.f);
    // Two thin bars with diamond cross-sections, crossing one above the other; only the axis across both
    // edges separates them. The whole arrangement is turned so that no world axis does.
    auto bar = [&](Vec3 center, Quat own, Vec3 half) { return Shape::Box(tilt * center, tilt * own, half); };
    // A 0.1 half-extent turned 45° makes a diamond that reaches 0.1 * sqrt(2), about 0.141, above
    // and below the bar's middle line.
    Shape barX = bar({0.f, 0.f, 0.f}, Quat::Euler(45.f, 0.f, 0.f), {2.f, 0.1f, 0.1f});
    // Both diamonds reach about 0.141 towards each other, so the bars touch at a height of about
    // 0.283. A height of 0.3 leaves a gap of 0.017, and 0.25 makes them overlap by 0.033.
    auto barZ = [&](float height) {
        return bar({0.f, height, 0.f}, Quat::Euler(0.f, 0.f, 45.f), {0.1f, 0.1f, 2.f});
    };

    // Touching counts as overlapping: radii 1 and 0.5 meet at a distance of 1.5, and unit boxes
    // meet at 1. The box edge at (0.5, 0.5) is 0.3 * sqrt(2), about 0.424, from a ball at (0.8,
    // 0.8), so radius 0.42 misses and 0.43 reaches it. A zero radius or a zero half-extent is
    // still a solid that can be touched.
    const OverlapCase cases[] = {
        {"spheres apart", Shape::Sphere({0, 0, 0}, 1.f), Shape::Sphere({2.5f, 0, 0}, 1.f), false},
        {"spheres touching", Shape::Sphere({0, 0, 0}, 1.f), Shape::Sphere({1.5f, 0, 0}, 0.5f), true},
        {"sphere inside sphere", Shape::Sphere({0, 0, 0}, 3.f), Shape::Sphere({0.5f, 0, 0}, 0.1f), true},
        {"spheres on a diagonal, boxes overlap", Shape::Sphere({0, 0, 0}, 1.f),
         Shape::Sphere({1.5f, 1.5f, 0}, 1.f), false},
        {"zero-radius sphere on a sphere's surface", Shape::Sphere({0, 0, 0}, 1.f),
         Shape::Sphere({0, 1.f, 0}, 0.f), true},
        {"sphere touching a box face", Shape::Sphere({1.f, 0, 0}, 0.5f), UnitBoxTurned({0, 0, 0}, {0, 0, 0}),
         true},
        {"sphere just off a box face", Shape::Sphere({1.01f, 0, 0}, 0.5f),
         UnitBoxTurned({0, 0, 0}, {0, 0, 0}), false},
        {"sphere clear of a box edge", Shape::Sphere({0.8f, 0.8f, 0}, 0.42f),
         UnitBoxTurned({0, 0, 0}, {0, 0, 0}), false},
        {"sphere over a box edge", Shape::Sphere({0.8f, 0.8f, 0}, 0.43f), UnitBoxTurned({0, 0, 0}, {0, 0, 0}),
         true},
        {"sphere inside a box", Shape::Sphere({0.1f, 0, 0}, 0.1f), UnitBoxTurned({0, 0, 0}, {0, 0, 0}), true},
        // Turned 45° about y, the box faces along (1, 0, 1): its bounds reach the ball, the box does not.
        {"sphere by a turned box's face", Shape::Sphere({0.6f, 0, 0.6f}, 0.1f),
         UnitBoxTurned({0, 0, 0}, {0, 45, 0}), false},
        {"sphere at a turned box's corner", Shape::Sphere({0.75f, 0, 0}, 0.1f),
         UnitBoxTurned({0, 0, 0}, {0, 45, 0}), true},
        {"boxes side by side", UnitBoxTurned({0, 0, 0}, {0, 0, 0}), UnitBoxTurned({1.f, 0, 0}, {0, 0, 0}),
         true},
        {"boxes apart", UnitBoxTurned({0, 0, 0}, {0, 0, 0}), UnitBoxTurned({1.001f, 0, 0}, {0, 0, 0}), false},
        // Two cubes turned 45° about z, face to face along a diagonal: the bounds overlap, the cubes do not.
        {"turned boxes face to face on a diagonal", UnitBoxTurned({0, 0, 0}, {0, 0, 45}),
         UnitBoxTurned({0.75f, 0.75f, 0}, {0, 0, 45}), false},
        {"turned box's corner into a face", UnitBoxTurned({0, 0, 0}, {0, 0, 0}),
         UnitBoxTurned({1.2f, 0, 0}, {0, 0, 45}), true},
        {"box inside a box", Shape::Box({0, 0, 0}, Quat::Euler(10, 20, 30), {3, 3, 3}),
         UnitBoxTurned({0.2f, 0.1f, 0}, {40, 0, 5}), true},
        {"crossing bars, edge over edge", barX, barZ(0.3f), false},
        {"crossing bars, edges through each other", barX, barZ(0.25f), true},
        {"flat box on a box", Shape::Box({0, 0.5f, 0}, Quat(), {1, 0, 1}),
         UnitBoxTurned({0.3f, 0, 0}, {0, 0, 0}), true},
    };
    for (const OverlapCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each pair is asked in both orders, because the answer must not depend on which shape is
        // the receiver.
        EXPECT_EQ(c.a.Overlaps(c.b), c.overlaps);
        EXPECT_EQ(c.b.Overlaps(c.a), c.overlaps);
    }
    // The edge-over-edge case is only meaningful if the bounds do overlap.
    EXPECT_TRUE(barX.AabbOverlaps(barZ(0.3f)));
}

TEST(ShapeTest, BoxBoundsHoldTheTurnedBox) {
    Shape box = Shape::Box({1, 2, 3}, Quat::Euler(0, 45, 0), {1, 0.5f, 1});
    // Turned 45° about y, the corner at (1, 1) in the x–z plane swings onto an axis and reaches
    // sqrt(2) from the centre. The y extent stays 0.5, since the turn is about that axis.
    EXPECT_NEAR(box.max.x - 1.f, std::sqrt(2.f), 1e-5f);
    EXPECT_NEAR(box.max.y - 2.f, 0.5f, 1e-5f);
    EXPECT_NEAR(box.min.z - 3.f, -std::sqrt(2.f), 1e-5f);
}

// --- Randomized checks against independent reference tests -------------------------------------------------

std::array<Vec3, 8> Corners(const Shape& b) {
    // Bit k of the index picks the side along axis k, so corner 5 (binary 101) is on the plus side
    // of axes 0 and 2 and the minus side of axis 1. BoxesMeetByEdges relies on this numbering to
    // find edges.
    std::array<Vec3, 8> out;
    for (int i = 0; i < 8; ++i) {
        Vec3 p = b.center;
        for (int k = 0; k < 3; ++k)
            p += b.axes[k] * (((i >> k) & 1) ? b.halfExtents[k] : -b.halfExtents[k]);
        out[static_cast<size_t>(i)] = p;
    }
    return out;
}

// Whether the segment p→q meets the solid box, by clipping it against the box's slabs.
bool SegmentMeetsBox(Vec3 p, Vec3 q, const Shape& b) {
    // The range t0 to t1 is the part of the segment still inside every slab handled so far. It
    // starts as the whole segment, so a segment that lies wholly within the box counts as meeting
    // it.
    float t0 = 0.f, t1 = 1.f;
    for (int k = 0; k < 3; ++k) {
        float o = Vec3::Dot(p - b.center, b.axes[k]);
        float d = Vec3::Dot(q - p, b.axes[k]);
        float e = b.halfExtents[k];
        // A segment parallel to the slab would divide by almost zero below. It is either outside
        // for its whole length, or this slab does not limit it.
        if (std::fabs(d) < 1e-12f) {
            if (std::fabs(o) > e) return false;
            continue;
        }
        // These are the parameters at the slab's two planes. With o = -3, d = 6 and e = 0.5 they
        // are 2.5/6 and 3.5/6, so the segment is inside from about 0.417 to 0.583.
        float ta = (-e - o) / d, tb = (e - o) / d;
        // When d is negative the far plane is met first, so the two are put in order before the
        // range is narrowed.
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1) return false;
    }
    return true;
}

// Two convex solids meet exactly when an edge of one meets the other (the common part has a corner, and every
// corner of it lies on such an edge).
bool BoxesMeetByEdges(const Shape& a, const Shape& b) {
    auto edgesMeet = [](const Shape& x, const Shape& y) {
        auto c = Corners(x);
        for (int i = 0; i < 8; ++i) {
            for (int k = 0; k < 3; ++k) {
                // Setting one clear bit gives the neighbouring corner along axis k. If the bit is
                // already set, j equals i and the pair is skipped, so each of the 12 edges is
                // tried once.
                int j = i | (1 << k);
                if (j != i && SegmentMeetsBox(c[static_cast<size_t>(i)], c[static_cast<size_t>(j)], y))
                    return true;
            }
        }
        return false;
    };
    // Both directions are needed. When one box lies wholly inside the other, only the inner box's
    // edges meet the other solid.
    return edgesMeet(a, b) || edgesMeet(b, a);
}

Quat RandomRotation(std::mt19937& rng) {
    std::uniform_real_distribution<float> angle(0.f, 360.f);
    return Quat::Euler(angle(rng), angle(rng), angle(rng));
}

TEST(ShapeTest, BoxBoxAgreesWithEdgeClipping) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> half(0.05f, 1.5f);
    std::uniform_real_distribution<float> offset(-2.5f, 2.5f);
    int overlapping = 0;
    const int kTrials = 4000;
    for (int i = 0; i < kTrials; ++i) {
        // The first box stays at the origin, since only the offset between the two matters.
        // Half-extents start at 0.05, so no box here is flat.
        Shape a = Shape::Box({0, 0, 0}, RandomRotation(rng), {half(rng), half(rng), half(rng)});
        Shape b = Shape::Box({offset(rng), offset(rng), offset(rng)}, RandomRotation(rng),
                             {half(rng), half(rng), half(rng)});
        bool expected = BoxesMeetByEdges(a, b);
        overlapping += expected ? 1 : 0;
        ASSERT_EQ(a.Overlaps(b), expected) << "trial " << i;
    }
    // Both answers were well represented.
    EXPECT_GT(overlapping, kTrials / 5);
    // Together the two bounds ask for more than 800 and fewer than 3200 overlaps in 4000 trials,
    // so a change to the ranges above that made nearly every pair alike would show.
    EXPECT_LT(overlapping, kTrials * 4 / 5);
}

TEST(ShapeTest, SphereBoxAgreesWithTheBoxFrame) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> half(0.05f, 1.5f);
    std::uniform_real_distribution<float> offset(-2.5f, 2.5f);
    std::uniform_real_distribution<float> radius(0.f, 1.f);
    int overlapping = 0;
    for (int i = 0; i < 4000; ++i) {
        Quat q = RandomRotation(rng);
        Vec3 h{half(rng), half(rng), half(rng)};
        Shape box = Shape::Box({0.5f, -0.5f, 1.f}, q, h);
        Shape ball = Shape::Sphere({offset(rng), offset(rng), offset(rng)}, radius(rng));
        // In the box's own frame the box is axis-aligned.
        Vec3 local = Quat::Inverse(q) * (ball.center - box.center);
        // Clamping gives the point of the box nearest to the ball's centre. For a local x of 0.8
        // and a half-extent of 0.5 that is 0.5, leaving 0.3 to cover. A centre inside the box is
        // its own nearest point, so the gap becomes minus the radius.
        Vec3 nearest{std::clamp(local.x, -h.x, h.x), std::clamp(local.y, -h.y, h.y),
                     std::clamp(local.z, -h.z, h.z)};
        float gap = (local - nearest).Length() - ball.radius;
        if (std::fabs(gap) < 1e-4f) continue;  // too close to call in floats
        overlapping += gap < 0.f ? 1 : 0;
        ASSERT_EQ(ball.Overlaps(box), gap < 0.f) << "trial " << i;
        ASSERT_EQ(box.Overlaps(ball), gap < 0.f) << "trial " << i;
    }
    EXPECT_GT(overlapping, 400);
}

// --- Rays --------------------------------------------------------------------------------------------------

struct RayCase {
    const char* name;
    Shape shape;
    Vec3 origin;
    Vec3 direction;
    float maxDistance;
    bool hits;
    // The distance and normal are compared only in rows that expect a hit, so the misses leave
    // them zero.
    float distance;
    Vec3 normal;
};

TEST(ShapeTest, RayCases) {
    // About 0.707: both the sine and cosine of 45° and the distance from a turned unit box's
    // centre to its corner.
    const float r2 = std::sqrt(0.5f);
    // The reach is inclusive: the near side of the sphere at 5 is at 4, which a reach of 4 hits
    // and 3.9 does not. A ray that starts inside a volume reports no hit, yet one that starts on
    // the surface and heads inwards hits at 0. The turned box is met at 5 - (0.707 - 0.2), about
    // 4.493, and missed at x = 0.72, just past its corner.
    const RayCase cases[] = {
        {"sphere ahead", Shape::Sphere({0, 0, 5}, 1.f), {0, 0, 0}, {0, 0, 1}, 100.f, true, 4.f, {0, 0, -1}},
        {"sphere beyond reach", Shape::Sphere({0, 0, 5}, 1.f), {0, 0, 0}, {0, 0, 1}, 3.9f, false, 0, {}},
        {"sphere just in reach",
         Shape::Sphere({0, 0, 5}, 1.f),
         {0, 0, 0},
         {0, 0, 1},
         4.f,
         true,
         4.f,
         {0, 0, -1}},
        {"sphere behind", Shape::Sphere({0, 0, -5}, 1.f), {0, 0, 0}, {0, 0, 1}, 100.f, false, 0, {}},
        {"sphere to the side", Shape::Sphere({1.5f, 0, 5}, 1.f), {0, 0, 0}, {0, 0, 1}, 100.f, false, 0, {}},
        {"sphere grazed",
         Shape::Sphere({1.f, 0, 5}, 1.f),
         {0, 0, 0},
         {0, 0, 1},
         100.f,
         true,
         5.f,
         {-1, 0, 0}},
        {"from inside a sphere", Shape::Sphere({0, 0, 0}, 1.f), {0, 0, 0.5f}, {0, 0, 1}, 100.f, false, 0, {}},
        {"from a sphere's surface inwards",
         Shape::Sphere({0, 0, 1}, 1.f),
         {0, 0, 0},
         {0, 0, 1},
         100.f,
         true,
         0.f,
         {0, 0, -1}},
        {"box face",
         UnitBoxTurned({0, 0, 5}, {0, 0, 0}),
         {0, 0, 0},
         {0, 0, 1},
         100.f,
         true,
         4.5f,
         {0, 0, -1}},
        {"box from above",
         UnitBoxTurned({0, 0, 0}, {0, 0, 0}),
         {0.2f, 3, 0.1f},
         {0, -1, 0},
         100.f,
         true,
         2.5f,
         {0, 1, 0}},
        // Turned 45° about y, the box's x axis is (r2, 0, -r2); a ray 0.2 right of the centre meets that
        // face.
        {"turned box's face",
         UnitBoxTurned({0, 0, 5}, {0, 45, 0}),
         {0.2f, 0, 0},
         {0, 0, 1},
         100.f,
         true,
         5.f - (r2 - 0.2f),
         {r2, 0, -r2}},
        {"turned box missed beside its corner",
         UnitBoxTurned({0, 0, 5}, {0, 45, 0}),
         {0.72f, 0, 0},
         {0, 0, 1},
         100.f,
         false,
         0,
         {}},
        {"from inside a box", UnitBoxTurned({0, 0, 0}, {0, 0, 0}), {0, 0, 0}, {1, 0, 0}, 100.f, false, 0, {}},
        {"parallel to a box face, outside",
         UnitBoxTurned({0, 0, 0}, {0, 0, 0}),
         {0, 0.6f, -3},
         {0, 0, 1},
         100.f,
         false,
         0,
         {}},
        {"box behind", UnitBoxTurned({0, 0, -5}, {0, 0, 0}), {0, 0, 0}, {0, 0, 1}, 100.f, false, 0, {}},
    };
    for (const RayCase& c : cases) {
        SCOPED_TRACE(c.name);
        // No expected distance is negative, so a hit that left this value unset would fail even in
        // the row that expects 0.
        float t = -1.f;
        Vec3 n;
        bool hit = c.shape.Raycast(c.origin, c.direction, c.maxDistance, t, n);
        ASSERT_EQ(hit, c.hits);
        if (!hit) continue;
        EXPECT_NEAR(t, c.distance, 1e-4f);
        EXPECT_NEAR(n.x, c.normal.x, 1e-4f);
        EXPECT_NEAR(n.y, c.normal.y, 1e-4f);
        EXPECT_NEAR(n.z, c.normal.z, 1e-4f);
    }
}

TEST(ShapeTest, ContainsMatchesTheTurnedVolume) {
    Shape box = UnitBoxTurned({0, 0, 0}, {0, 45, 0});
    // The corner is at 0.707, so 0.7 is just inside.
    EXPECT_TRUE(box.Contains({0.7f, 0, 0}));      // towards a corner
    // This point lies 0.4 * sqrt(2), about 0.566, along the face's normal, beyond the face at 0.5.
    EXPECT_FALSE(box.Contains({0.4f, 0, 0.4f}));  // past a face
    Shape ball = Shape::Sphere({1, 1, 1}, 1.f);
    // Exactly one radius from the centre: the surface belongs to the volume.
    EXPECT_TRUE(ball.Contains({1, 2, 1}));
    // It is within the ball's bounds, but 0.8 * sqrt(2), about 1.13, from the centre.
    EXPECT_FALSE(ball.Contains({1.8f, 1.8f, 1}));
}

}  // namespace
