#pragma once
// The world's sound service: the mixer every audio source plays on, and the output that drains it.
// Reached as world.Get<AudioSystem>(). Without a device it runs silent: each frame moves the mixer on by the
// frame's real time, so sources behave exactly as they would with sound, and music nobody hears is never made.
#include <vector>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioPump.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Object.h"
#include "engine/core/Subsystem.h"

namespace engine {

class AudioSource;

class AudioSystem : public Subsystem {
public:
    AudioSystem();

    Mixer& mixer() { return mixer_; }
    const Mixer& mixer() const { return mixer_; }

    // The window backend hands its sound device over here once it is open; null goes back to running silent.
    // The output must stay alive while it is set.
    void SetOutput(AudioOutput* output);
    AudioOutput& Output() { return output_ ? *output_ : silent_; }
    bool HasOutput() const { return output_ != nullptr; }

    // A source whose volume changed: the change reaches the mixer in this frame's audio phase.
    void ApplyVolumeLater(AudioSource& source);

    // Phase 9: the volumes the frame left in force reach the mixer, then the output is pumped with the
    // frame's unscaled time (sound ignores the time scale).
    void OnPresent(World& world) override;

private:
    std::vector<Ref<AudioSource>> pendingVolumes_;
    Mixer mixer_;
    AudioPump silent_;
    AudioOutput* output_ = nullptr;
};

}  // namespace engine
