#pragma once
// Pieces of effects that several templates share.
#include "engine/math/Color.h"

namespace engine {
class GameObject;
class ParticleEmitter;
}  // namespace engine

namespace content {

// A child "Flash" under `parent`: a one-shot burst of `count` still, large glows that fade from `start` to `end`,
// as at the heart of an explosion or a spark.
engine::ParticleEmitter& AddFlash(engine::GameObject& parent, int count, float lifeMin, float lifeMax, float sizeMin,
                                  float sizeMax, engine::Color start, engine::Color end);

}  // namespace content
