#pragma once
// The "InitialEffect" template: a burst of light over the city that the animation manager releases a few
// times while a level opens. Each copy flares at a slightly different spot over the centre, fades and removes
// itself.
#include "engine/math/Vec3.h"

namespace engine {
class World;
}

namespace content {

// Where the copies appear, before each one's own small offset: high over the rail's centre.
inline constexpr engine::Vec3 kInitialEffectPosition{0.f, 34.f, 110.f};
// A copy removes itself this long after it was made.
inline constexpr float kInitialEffectSeconds = 3.5f;

void RegisterInitialEffect(engine::World& world);

}  // namespace content
