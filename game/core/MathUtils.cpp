/*
 * Computes places around the horizontal rail circle and points on cubic Bezier curves, without
 * keeping any state. The chain sampler gets each point from the weighted overload, which the plain
 * overload also calls with the standard weights.
 */
#include "game/core/MathUtils.h"

#include <cmath>

#include "engine/math/MathUtil.h"

namespace skyrail {

using engine::Vec3;

Vec3 MathUtils::FixPosOnPathByAngle(Vec3 center, float radius, float angle) {
    float r = angle * engine::math::kDegToRad;
    // With the centre at the origin, radius 60 and angle 90, this gives about (0, 0, 60).
    return {center.x + std::cos(r) * radius, center.y, center.z + std::sin(r) * radius};
}

namespace {
// The unit vector of d, or zero for lengths up to 0.00001.
Vec3 Direction(Vec3 d) {
    float length = d.Length();
    return length > 0.00001f ? d / length : Vec3{};
}
}  // namespace

Vec3 MathUtils::FixPosOnPathByPos(Vec3 center, Vec3 pos) {
    Vec3 d{pos.x - center.x, 0.f, pos.z - center.z};
    float a = d.Length();
    // Scaling the unit vector by the old length keeps the distance from the centre: the offset (3,
    // 4) has length 5 and direction (0.6, 0.8), and comes back as (3, 4).
    Vec3 n = Direction(Direction(d));
    return {center.x + a * n.x, pos.y, center.z + a * n.z};
}

Vec3 MathUtils::CalculateCubicBezierPoint(float t, Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3) {
    return CalculateCubicBezierPoint(t, p0, p1, p2, p3, value_01, value_02, value_03);
}

Vec3 MathUtils::CalculateCubicBezierPoint(float t, Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float one,
                                          float weight1, float weight2) {
    float u = one - t;
    float uu = u * u;
    float tt = t * t;
    // With the standard weights, t = 0.5 gives the factors 0.125, 0.375, 0.375 and 0.125, which
    // add up to 1.
    return p0 * (uu * u) + p1 * (weight1 * uu * t) + p2 * (weight2 * u * tt) + p3 * (tt * t);
}

int MathUtils::BezierSegmentCount(int pointCount) {
    // Integer division drops an incomplete tail: 7 points give 2 segments, and so do 9.
    return pointCount < 4 ? 0 : (pointCount - 1) / 3;
}

int MathUtils::SampleBezierChain(std::span<const Vec3> points, int samplesPerSegment, std::span<Vec3> out,
                                 float one, float weight1, float weight2) {
    if (samplesPerSegment <= 0) return 0;
    int segments = BezierSegmentCount(static_cast<int>(points.size()));
    int written = 0;
    for (int j = 0; j < segments; ++j) {
        auto base = static_cast<size_t>(j * 3);
        for (int i = 1; i <= samplesPerSegment; ++i) {
            auto slot = static_cast<size_t>(j * samplesPerSegment + i - 1);
            // Slots are filled in order without gaps, so a full output ends the whole chain, not
            // just this segment.
            if (slot >= out.size()) return written;
            float t = static_cast<float>(i) / static_cast<float>(samplesPerSegment);
            out[slot] = CalculateCubicBezierPoint(t, points[base], points[base + 1], points[base + 2],
                                                  points[base + 3], one, weight1, weight2);
            ++written;
        }
    }
    return written;
}

}  // namespace skyrail
