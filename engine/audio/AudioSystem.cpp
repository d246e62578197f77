#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"

namespace engine {

// Silent until a device is handed over: music nobody hears is never made.
AudioSystem::AudioSystem() : silent_(mixer_) { mixer_.SetAudible(false); }

void AudioSystem::SetOutput(AudioOutput* output) {
    output_ = output;
    mixer_.SetAudible(output != nullptr);
}

void AudioSystem::ApplyVolumeLater(AudioSource& source) {
    pendingVolumes_.emplace_back(&source);
}

void AudioSystem::OnPresent(World& world) {
    // A source may be listed twice (changed, set back, changed again); applying twice is harmless.
    for (Ref<AudioSource>& source : pendingVolumes_)
        if (source) source->ApplyVolume();
    pendingVolumes_.clear();
    Output().Pump(world.time().unscaledDeltaTime);
}

}  // namespace engine
