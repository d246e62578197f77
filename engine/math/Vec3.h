#pragma once
// A 3D vector of floats in the world's left-handed frame: x right, y up, z forward.
#include <cmath>

namespace engine {

struct Vec3 {
    float x = 0.f;
    float y = 0.f;
    float z = 0.f;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    static constexpr Vec3 Zero() { return {0.f, 0.f, 0.f}; }
    static constexpr Vec3 One() { return {1.f, 1.f, 1.f}; }
    static constexpr Vec3 Right() { return {1.f, 0.f, 0.f}; }
    static constexpr Vec3 Up() { return {0.f, 1.f, 0.f}; }
    static constexpr Vec3 Forward() { return {0.f, 0.f, 1.f}; }

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    constexpr bool operator==(const Vec3&) const = default;
    constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    constexpr float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }

    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float SqrLength() const { return x * x + y * y + z * z; }
    // The unit vector of the same direction; the zero vector for lengths up to 1e-5.
    Vec3 Normalized() const {
        float l = Length();
        return l > 1e-5f ? Vec3{x / l, y / l, z / l} : Vec3{};
    }

    static constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static constexpr Vec3 Cross(Vec3 a, Vec3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
    static constexpr Vec3 Min(Vec3 a, Vec3 b) {
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
    }
    static constexpr Vec3 Max(Vec3 a, Vec3 b) {
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z};
    }
    static Vec3 ClampMagnitude(Vec3 v, float maxLength) {
        float sq = v.SqrLength();
        if (sq > maxLength * maxLength) return v * (maxLength / std::sqrt(sq));
        return v;
    }

    // Unsigned angle between two vectors in degrees, 0 to 180; 0 when either is (nearly) zero.
    static float Angle(Vec3 from, Vec3 to);
    // Angle from `from` to `to` in degrees, negative when cross(from, to) points against `axis`.
    static float SignedAngle(Vec3 from, Vec3 to, Vec3 axis);
    // Moves `current` towards `target` by at most maxDelta, never past it.
    static Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta);
};

constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }

}  // namespace engine
