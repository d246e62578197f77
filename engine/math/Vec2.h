/*
 * Plain value arithmetic on two floats, with operators returning new vectors and the compound
 * forms changing the vector in place. Length-based helpers build on Length and SqrLength, the
 * latter avoiding the square root where a comparison is enough. Division does not check for zero,
 * whereas Normalized does.
 */
#pragma once
// A 2D vector of floats: screen points, UI sizes, stick input.
#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0.f;
    float y = 0.f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vec2 Zero() { return {0.f, 0.f}; }
    static constexpr Vec2 One() { return {1.f, 1.f}; }

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    constexpr Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    // Compares the floats exactly, with no tolerance, so results reached by different arithmetic
    // may differ.
    constexpr bool operator==(const Vec2&) const = default;

    float Length() const { return std::sqrt(x * x + y * y); }
    constexpr float SqrLength() const { return x * x + y * y; }
    Vec2 Normalized() const {
        float l = Length();
        // Lengths up to 1e-5 give the zero vector, which avoids dividing by zero or by a tiny,
        // imprecise length.
        return l > 1e-5f ? Vec2{x / l, y / l} : Vec2{};
    }
    static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static constexpr Vec2 Scale(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
    // t is not clamped: values outside 0 to 1 extrapolate past a or b.
    static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
    // Shortens the vector to at most maxLength, keeping its direction.
    static Vec2 ClampMagnitude(Vec2 v, float maxLength) {
        float sq = v.SqrLength();
        // For (3, 4) and a limit of 2, 25 > 4, so the vector is scaled by 2 / 5 to (1.2, 1.6). A
        // zero vector fails the test and never reaches the division.
        if (sq > maxLength * maxLength) return v * (maxLength / std::sqrt(sq));
        return v;
    }
};

constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

}  // namespace engine
