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
    for (ParticleSource* source : registry->particleEmitters.Items()) {
        // Every particle source the registry lists is an emitter: ParticleEmitter is the only kind.
        auto* e = static_cast<ParticleEmitter*>(source);
        e->Simulate(scaled, unscaled);
        live_ += e->ParticleCount();
    }
}

}  // namespace engine
