#include "engine/math/Vec3.h"

#include <algorithm>

namespace engine {

float Vec3::Angle(Vec3 from, Vec3 to) {
    // The product of the lengths, taken in double so tiny vectors do not underflow to a wrong answer.
    double denominator = std::sqrt(static_cast<double>(from.SqrLength()) * static_cast<double>(to.SqrLength()));
    if (denominator < 1e-15) return 0.f;
    float d = std::clamp(static_cast<float>(static_cast<double>(Dot(from, to)) / denominator), -1.f, 1.f);
    return std::acos(d) * 57.29578f;
}

float Vec3::SignedAngle(Vec3 from, Vec3 to, Vec3 axis) {
    float unsignedAngle = Angle(from, to);
    float s = Dot(axis, Cross(from, to));
    return s < 0.f ? -unsignedAngle : unsignedAngle;
}

Vec3 Vec3::MoveTowards(Vec3 current, Vec3 target, float maxDelta) {
    Vec3 d = target - current;
    float sq = d.SqrLength();
    if (sq == 0.f || (maxDelta >= 0.f && sq <= maxDelta * maxDelta)) return target;
    float dist = std::sqrt(sq);
    return current + d / dist * maxDelta;
}

}  // namespace engine
