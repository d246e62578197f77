#pragma once
// Plays a mixer through the browser's audio. Browsers start sound only after the first touch, click or key:
// the page makes the audio context and resumes it then (web/shell.js). Once a frame, Pump() tops up what the
// browser has queued to about kAheadSeconds with freshly mixed buffers; no threads. Until the context runs
// (or where the browser has no audio) the mixer is moved on silently, so voices still start and end on time.
#include <vector>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioPump.h"
#include "engine/audio/Mixer.h"

namespace engine {

class WebAudioOutput : public AudioOutput {
public:
    explicit WebAudioOutput(Mixer& mixer);
    void Pump(float seconds) override;

    // Queued ahead of what is heard: enough to ride out a slow frame, short enough that a shot is heard with
    // its flash.
    static constexpr float kAheadSeconds = 0.1f;

    // True once the browser plays what is mixed.
    bool Playing() const { return playing_; }

private:
    Mixer& mixer_;
    AudioPump pump_;
    std::vector<float> buffer_;
    bool playing_ = false;
};

}  // namespace engine
