#pragma once
// Scalar helpers: clamping, interpolation, angle arithmetic and the two smoothing forms.
#include <cmath>

namespace engine::math {

inline constexpr float kPi = 3.14159265f;
inline constexpr float kDegToRad = 0.017453292f;
inline constexpr float kRadToDeg = 57.29578f;

constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr float Clamp01(float v) { return Clamp(v, 0.f, 1.f); }
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Where v lies between a and b, 0 to 1.
constexpr float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.f; }
inline float Sign(float v) { return v >= 0.f ? 1.f : -1.f; }

// Wraps t into [0, length).
inline float Repeat(float t, float length) {
    return Clamp(t - std::floor(t / length) * length, 0.f, length);
}
// Shortest difference from `current` to `target` in degrees, −180 to 180.
inline float DeltaAngle(float current, float target) {
    float d = Repeat(target - current, 360.f);
    if (d > 180.f) d -= 360.f;
    return d;
}

// Moves `current` towards `target` by at most maxDelta, never past it.
inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}
// As MoveTowards, for angles in degrees: turns the shorter way round.
inline float MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

// Smoothing form 1: moves towards the target by the fraction min(1, k × dt) of the difference.
constexpr float SmoothTowards(float value, float target, float k, float dt) {
    float f = k * dt;
    return value + (target - value) * (f < 1.f ? f : 1.f);
}
// Smoothing form 2: moves towards the target by at most r × dt.
inline float StepTowards(float value, float target, float r, float dt) { return MoveTowards(value, target, r * dt); }

}  // namespace engine::math
