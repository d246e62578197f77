#include "engine/audio/AudioSystem.h"

#include "engine/core/World.h"

namespace engine {

AudioSystem::AudioSystem() : silent_(mixer_) {}

void AudioSystem::SetOutput(AudioOutput* output) {
    output_ = output;
}

void AudioSystem::OnPresent(World& world) {
    Output().Pump(world.time().unscaledDeltaTime);
}

}  // namespace engine
