#pragma once
// Moves a mixer on by the game's frame time when no sound device pulls from it, so voices start, end and
// report IsPlaying() exactly as they would with sound. No sample is read or mixed.

#include "engine/audio/AudioOutput.h"
#include "engine/audio/Mixer.h"

namespace engine {

class AudioPump : public AudioOutput {
public:
    explicit AudioPump(Mixer& mixer);

    // Mixes as many frames as `seconds` of real time hold, carrying the fraction of a frame to the next call.
    // Negative or non-finite times are ignored.
    void Pump(float seconds) override;

private:
    Mixer& mixer_;
    double carry_ = 0.0;
};

}  // namespace engine
