/*
 * Creates rotations from angles, axes and directions, blends between them, and reads Euler angles
 * back. Results are mostly brought to unit length through Normalized, which the trigonometry
 * relies on. Since q and -q mean the same rotation, the comparing and blending functions allow for
 * the sign of the dot product.
 */
#include "engine/math/Quat.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr float kDegToRad = 0.017453292f;
constexpr float kRadToDeg = 57.29578f;

float Wrap360(float deg) {
    float r = std::fmod(deg, 360.f);
    if (r < 0.f) r += 360.f;
    // Adding 360 to a tiny negative such as -1e-6 rounds to exactly 360 in float, which this
    // brings back to 0.
    if (r >= 360.f) r -= 360.f;
    return r;
}
}  // namespace

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
    Vec3 n = axis.Normalized();
    float half = degrees * kDegToRad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::Euler(float xDeg, float yDeg, float zDeg) {
    // Applied about z, then x, then y: q = qy · qx · qz.
    Quat qx = AngleAxis(xDeg, Vec3::Right());
    Quat qy = AngleAxis(yDeg, Vec3::Up());
    Quat qz = AngleAxis(zDeg, Vec3::Forward());
    return qy * qx * qz;
}

Quat Quat::Normalized() const {
    float l = std::sqrt(x * x + y * y + z * z + w * w);
    // Too short to carry a direction, so dividing would blow up; no rotation is returned instead.
    if (l < 1e-12f) return Identity();
    return {x / l, y / l, z / l, w / l};
}

namespace {
// Quaternion of an orthonormal basis given by its columns.
Quat FromBasis(Vec3 right, Vec3 up, Vec3 fwd) {
    float m00 = right.x, m01 = up.x, m02 = fwd.x;
    float m10 = right.y, m11 = up.y, m12 = fwd.y;
    float m20 = right.z, m21 = up.z, m22 = fwd.z;
    float trace = m00 + m11 + m22;
    Quat q;
    // Each branch divides by a component known to be large. A half turn about y has trace -1, so w
    // is 0 and this branch would divide by zero; the m11 branch gets s = 4 and y = 1.
    if (trace > 0.f) {
        float s = std::sqrt(trace + 1.f) * 2.f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.f + m00 - m11 - m22) * 2.f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.f + m11 - m00 - m22) * 2.f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.f + m22 - m00 - m11) * 2.f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}
}  // namespace

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = forward.Normalized();
    if (f.SqrLength() == 0.f) return Identity();
    // Up need not be unit length or perpendicular to forward; it only fixes the plane, and the
    // true up is rebuilt below from f and r.
    Vec3 r = Vec3::Cross(up, f).Normalized();
    if (r.SqrLength() == 0.f) {
        // Forward parallel to up: pick any right axis perpendicular to forward.
        r = Vec3::Cross(std::fabs(f.y) < 0.99f ? Vec3::Up() : Vec3::Forward(), f).Normalized();
        if (r.SqrLength() == 0.f) r = Vec3::Right();
    }
    Vec3 u = Vec3::Cross(f, r);
    return FromBasis(r, u, f);
}

Quat Quat::FromToRotation(Vec3 from, Vec3 to) {
    Vec3 a = from.Normalized();
    Vec3 b = to.Normalized();
    float d = Vec3::Dot(a, b);
    if (d >= 1.f - 1e-6f) return Identity();
    // Opposite vectors have no usable cross product, so any axis perpendicular to a serves for the
    // half turn; the second choice covers a lying along x.
    if (d <= -1.f + 1e-6f) {
        Vec3 axis = Vec3::Cross(Vec3::Right(), a);
        if (axis.SqrLength() < 1e-6f) axis = Vec3::Cross(Vec3::Up(), a);
        return AngleAxis(180.f, axis);
    }
    Vec3 c = Vec3::Cross(a, b);
    // Normalising (a × b, 1 + a·b) gives the half-angle form without trigonometry: at 90° both
    // parts have length 1 and become 0.7071, the sine and cosine of 45°.
    return Quat{c.x, c.y, c.z, 1.f + d}.Normalized();
}

float Quat::Angle(Quat a, Quat b) {
    float d = std::min(std::fabs(Dot(a, b)), 1.f);
    // The cut-off reports angles below about 0.16° as zero.
    return d > 0.999999f ? 0.f : std::acos(d) * 2.f * kRadToDeg;
}

Quat Quat::SlerpUnclamped(Quat a, Quat b, float t) {
    float cosom = Dot(a, b);
    if (cosom < 0.f) {
        // Flipping b keeps its rotation but makes the blend take the shorter arc.
        cosom = -cosom;
        b = {-b.x, -b.y, -b.z, -b.w};
    }
    float s0, s1;
    if (cosom < 0.9999f) {
        float omega = std::acos(std::min(cosom, 1.f));
        float sinom = std::sin(omega);
        s0 = std::sin((1.f - t) * omega) / sinom;
        s1 = std::sin(t * omega) / sinom;
    } else {
        // Nearly equal rotations make sinom approach zero, so a linear blend replaces the
        // division; the final Normalized restores unit length.
        s0 = 1.f - t;
        s1 = t;
    }
    Quat r{s0 * a.x + s1 * b.x, s0 * a.y + s1 * b.y, s0 * a.z + s1 * b.z, s0 * a.w + s1 * b.w};
    return r.Normalized();
}

Quat Quat::Slerp(Quat a, Quat b, float t) { return SlerpUnclamped(a, b, std::clamp(t, 0.f, 1.f)); }

Quat Quat::RotateTowards(Quat from, Quat to, float maxDegrees) {
    float d = std::min(std::fabs(Dot(from, to)), 1.f);
    if (d > 0.999999f) return to;
    float angle = std::acos(d) * 2.f * kRadToDeg;
    if (angle == 0.f) return to;
    // The cap at 1 prevents overshoot: 30° of a 90° gap gives t = 1/3. A negative maxDegrees turns
    // away from the target, as t has no lower limit.
    return SlerpUnclamped(from, to, std::min(1.f, maxDegrees / angle));
}

Vec3 Quat::EulerAngles() const {
    Quat q = Normalized();
    // Rotation matrix entries of R = Ry · Rx · Rz.
    float m02 = 2.f * (q.x * q.z + q.w * q.y);
    float m10 = 2.f * (q.x * q.y + q.w * q.z);
    float m11 = 1.f - 2.f * (q.x * q.x + q.z * q.z);
    float m12 = 2.f * (q.y * q.z - q.w * q.x);
    float m22 = 1.f - 2.f * (q.x * q.x + q.y * q.y);
    float m00 = 1.f - 2.f * (q.y * q.y + q.z * q.z);
    float m20 = 2.f * (q.x * q.z - q.w * q.y);
    // Rounding can push the value just past 1, where asin returns NaN.
    float sx = std::clamp(-m12, -1.f, 1.f);
    float ex = std::asin(sx);
    float ey, ez;
    // Beyond this, x is within about 0.8° of vertical, and both atan2 arguments shrink towards
    // zero.
    if (std::fabs(sx) < 0.9999f) {
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // Looking straight up or down: the z turn folds into y.
        ey = std::atan2(-m20, m00);
        ez = 0.f;
    }
    return {Wrap360(ex * kRadToDeg), Wrap360(ey * kRadToDeg), Wrap360(ez * kRadToDeg)};
}

}  // namespace engine
