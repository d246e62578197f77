#pragma once
// Advances every active particle emitter once per frame, in phase 9 before the frame is drawn.
#include "engine/core/Subsystem.h"

namespace engine {

class ParticleSystem : public Subsystem {
public:
    // Phase 9: every active, enabled emitter advances by the frame's scaled (or unscaled) time.
    void OnPresent(World& world) override;

    // Particles alive after the last advance, over all emitters.
    int LiveParticles() const { return live_; }

private:
    int live_ = 0;
};

}  // namespace engine
