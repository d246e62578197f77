/*
 * Hands each emitter in the render registry both the scaled and the unscaled frame time, then sums
 * the particle counts after the step; a world without a registry reports zero.
 */
#include "engine/particles/ParticleSystem.h"

#include "engine/core/World.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

void ParticleSystem::OnPresent(World& world) {
    live_ = 0;
    RenderRegistry* registry = world.Find<RenderRegistry>();
    if (!registry) return;
    const float scaled = world.DeltaTime();
    const float unscaled = world.time().unscaledDeltaTime;
    for (ParticleEmitter* e : registry->particleEmitters.Items()) {
        e->Simulate(scaled, unscaled);
        live_ += e->ParticleCount();
    }
}

}  // namespace engine
