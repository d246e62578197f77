#pragma once
// Removes its object once its emitter has played and stopped. An emitter that has not started yet is waited
// for; without the emitter the object stays.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class ParticleEmitter;
}

namespace skyrail {

class DestroyOnParticleStoped : public engine::Component {
public:
    engine::Ref<engine::ParticleEmitter> particle;
    bool canDestroy = false;  // the emitter has been seen playing

    // Every frame: notes that the emitter plays, and removes the object once it has stopped after that.
    void Update() override;
};

}  // namespace skyrail
