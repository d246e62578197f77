#pragma once
// Angles round the rail's ring, as the bot measures them.
#include <cmath>

#include "app/bot/Tuning.h"
#include "engine/math/Vec3.h"

namespace app::bot {

// Degrees brought into (−180, 180].
inline float Wrap180(float degrees) {
    degrees = std::fmod(degrees, 360.f);
    if (degrees > 180.f) degrees -= 360.f;
    if (degrees <= -180.f) degrees += 360.f;
    return degrees;
}

// The ring angle of `p` about `centre`: it grows to the right in front of the camera.
inline float RingAngle(engine::Vec3 centre, engine::Vec3 p) {
    return std::atan2(p.z - centre.z, p.x - centre.x) * kRadToDeg;
}

}  // namespace app::bot
