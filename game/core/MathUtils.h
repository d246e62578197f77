#pragma once
// Ring geometry and curve math. Everything in a level moves on or around one horizontal circle, the rail,
// centred on the "MapCenter" object. A place on the rail is a ring angle in degrees: 0 points along +x from
// the centre and 90 along +z; any float is valid.
#include <span>

#include "engine/math/Vec3.h"

namespace skyrail {

class MathUtils {
public:
    // The weights of the cubic Bezier formula: u = value_01 − t, then p1 × value_02 and p2 × value_03.
    static constexpr float value_01 = 1.f;
    static constexpr float value_02 = 3.f;
    static constexpr float value_03 = 3.f;

    // The point of the circle of `radius` around `center` at `angle` degrees, at the centre's height.
    static engine::Vec3 FixPosOnPathByAngle(engine::Vec3 center, float radius, float angle);
    // `pos` rebuilt from its height and its horizontal offset from `center`; a point within 0.00001 of the
    // vertical line through the centre lands on that line.
    static engine::Vec3 FixPosOnPathByPos(engine::Vec3 center, engine::Vec3 pos);
    // The cubic Bezier point at `t` (not clamped): t = 0 gives p0, t = 1 gives p3.
    static engine::Vec3 CalculateCubicBezierPoint(float t, engine::Vec3 p0, engine::Vec3 p1, engine::Vec3 p2,
                                                  engine::Vec3 p3);
    // The same with weights of one's own (for tuning curves in a scene).
    static engine::Vec3 CalculateCubicBezierPoint(float t, engine::Vec3 p0, engine::Vec3 p1, engine::Vec3 p2,
                                                  engine::Vec3 p3, float one, float weight1, float weight2);

    // Chains of curves: consecutive cubic segments share their end points, so n segments take 3n + 1 points
    // and segment j uses points 3j to 3j + 3. A list whose length is not 3n + 1 gives only its complete
    // segments (a trailing point or two without a segment end are left out).
    static int BezierSegmentCount(int pointCount);
    // Samples `samplesPerSegment` points per segment at t = i / samplesPerSegment for i = 1 ..
    // samplesPerSegment (t = 0 is never taken), writing segment j's i-th sample to out[j × samplesPerSegment
    // + i − 1]. Writes at most out.size() samples and returns how many it wrote.
    static int SampleBezierChain(std::span<const engine::Vec3> points, int samplesPerSegment,
                                 std::span<engine::Vec3> out, float one = value_01, float weight1 = value_02,
                                 float weight2 = value_03);
};

}  // namespace skyrail
