#pragma once
// Pieces of effects that several templates share.
#include <memory>

#include "engine/math/Color.h"

namespace engine {
class AnimatorController;
class GameObject;
class ParticleEmitter;
}  // namespace engine

namespace content {

// A child "Flash" under `parent`: a one-shot burst of `count` still, large glows that fade from `start` to `end`,
// as at the heart of an explosion or a spark.
engine::ParticleEmitter& AddFlash(engine::GameObject& parent, int count, float lifeMin, float lifeMax, float sizeMin,
                                  float sizeMax, engine::Color start, engine::Color end);


// An emitter on `object` that waits to be played, then runs once for `duration` seconds with no steady rate:
// what it emits comes from the bursts and rate the caller adds.
engine::ParticleEmitter& OneShot(engine::GameObject& object, float duration);

// A boss's answer to a hit: a burst of `count` short white streaks flying off a shell of `radius`, cooling to
// `hot`, left behind in the world as the boss moves on.
engine::ParticleEmitter& BuildDamageSparks(engine::GameObject& at, int count, float radius, engine::Color hot);

// A boss's arrival: for 2.5 s once played, `rate` sparks a second start on a shell of `radius` and fly in at
// `speedMin`..`speedMax` (negative: inwards), fading in from clear as they go, coloured `start`..`startTo`.
struct Gather {
    float rate;
    float radius;
    float speedMin;
    float speedMax;
    engine::Color start;
    engine::Color startTo;
};
engine::ParticleEmitter& BuildGather(engine::GameObject& at, const Gather& gather);

// How an enemy answers a hit. `trigger` flashes the material at `colourPath` to `flash` and swells the object at
// `scalePath` to `swell` (at 0.05 s) and back, over `length` seconds, then it rests at `rest`. A new hit restarts
// the flash.
struct HitFlash {
    const char* scalePath;
    const char* colourPath;
    const char* trigger;
    float length;
    float swell;
    engine::Color flash;
    engine::Color rest;
};
std::shared_ptr<const engine::AnimatorController> HitFlashController(const HitFlash& hit);

}  // namespace content
