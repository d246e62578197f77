#pragma once
// Where the mixed sound goes: a sound device pulling on its own thread, or nothing at all.

namespace engine {

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // Once per game frame with the frame's real (unscaled) seconds. An output whose device pulls on its own
    // thread does nothing here; a silent one mixes that much time so voices still end on time.
    virtual void Pump(float seconds) = 0;
};

}  // namespace engine
