#pragma once
// A rotation as a quaternion (x, y, z, w). Built from raw components it is used as given; it is normalised only
// where it is applied to a transform.
#include "engine/math/Vec3.h"

namespace engine {

struct Quat {
    float x = 0.f;
    float y = 0.f;
    float z = 0.f;
    float w = 1.f;

    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quat Identity() { return {0.f, 0.f, 0.f, 1.f}; }
    // Rotation of `degrees` about `axis` (need not be unit length).
    static Quat AngleAxis(float degrees, Vec3 axis);
    // Euler angles in degrees, applied about z first, then x, then y.
    static Quat Euler(float xDeg, float yDeg, float zDeg);
    static Quat Euler(Vec3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    // The rotation whose forward is `forward` and whose up is as close to `up` as possible; its right axis is
    // up × forward. A zero forward gives the identity.
    static Quat LookRotation(Vec3 forward, Vec3 up = Vec3::Up());
    // Shortest rotation taking direction `from` onto direction `to`.
    static Quat FromToRotation(Vec3 from, Vec3 to);

    static constexpr float Dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // Angle in degrees between two rotations.
    static float Angle(Quat a, Quat b);
    // Spherical interpolation the short way round; `Slerp` clamps t to [0, 1], `SlerpUnclamped` does not.
    static Quat Slerp(Quat a, Quat b, float t);
    static Quat SlerpUnclamped(Quat a, Quat b, float t);
    // Turns `from` towards `to` by at most maxDegrees: with d = min(|dot|, 1), the result is `to` when
    // d > 0.999999 or the angle 2·acos(d) is 0, else SlerpUnclamped(from, to, min(1, maxDegrees / angle)).
    static Quat RotateTowards(Quat from, Quat to, float maxDegrees);
    static Quat Inverse(Quat q) { return {-q.x, -q.y, -q.z, q.w}; }

    Quat Normalized() const;
    // Euler angles in degrees (z, then x, then y), each in [0, 360).
    Vec3 EulerAngles() const;

    constexpr Quat operator*(Quat o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
                w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    // Rotates a vector.
    constexpr Vec3 operator*(Vec3 v) const {
        // v' = v + 2w(u × v) + 2u × (u × v), u = (x, y, z)
        Vec3 u{x, y, z};
        Vec3 t = Vec3::Cross(u, v) * 2.f;
        return v + t * w + Vec3::Cross(u, t);
    }
    constexpr bool operator==(const Quat&) const = default;
};

}  // namespace engine
