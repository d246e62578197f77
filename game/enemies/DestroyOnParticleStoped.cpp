/*
 * Latches canDestroy while the emitter plays, so that only a stop seen after that, not a late
 * start, removes the object.
 */
#include "game/enemies/DestroyOnParticleStoped.h"

#include "engine/core/World.h"
#include "engine/particles/ParticleEmitter.h"

namespace skyrail {

void DestroyOnParticleStoped::Update() {
    if (particle && particle->IsPlaying()) canDestroy = true;
    if (canDestroy && particle && !particle->IsPlaying()) world().Destroy(&gameObject());
}

}  // namespace skyrail
