#pragma once
// An explosion effect: plays the explosion sound when it appears and removes itself once its emitter has
// finished. The emitter must already be playing when the effect is created (it plays on enable).
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class ParticleEmitter;
}

namespace skyrail {

class Explosion : public engine::Component {
public:
    engine::Ref<engine::ParticleEmitter> ps;  // the effect's emitter

    // On the first frame: plays the explosion sound once.
    void Start() override;
    // Every frame: removes the effect once its emitter is no longer playing (at once without one).
    void Update() override;
};

}  // namespace skyrail
