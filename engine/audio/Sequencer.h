#pragma once
// Builds music in code: a tempo, a number of bars, and instrument tracks whose notes sit on a grid of steps,
// rendered to one stereo clip. A looping render is exactly its bars long and seamless: tails that ring past
// the end come in again at the start.
//   Sequencer song(96.f, 4);  // 96 beats a minute, 4 bars of 4 beats, 4 steps a beat
//   song.Track("bass", Instruments::Bass()).Add(0, 36, 4).Add(8, 39, 4).Repeat(16);
//   song.Track("hats", Instruments::HiHat(), 0.4f, 0.3f).Hits("x.x.X.x.x.x.X.x.").Repeat(16);
//   AudioClipPtr loop = song.Render("city night");
#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SequencerTrack.h"

namespace engine {

enum class SequencerEnd : unsigned char {
    Loop,  // exactly the bars' length; tails wrap to the start so the clip loops seamlessly
    Once,  // the bars and then whatever still rings, for a jingle played once
};

class Sequencer {
public:
    // Throws std::invalid_argument for a tempo outside 20 .. 400 beats a minute, bars, beats or steps below
    // 1, or a loop longer than ten minutes.
    explicit Sequencer(float beatsPerMinute, int bars, int beatsPerBar = 4, int stepsPerBeat = 4);

    // Adds a track; the reference stays valid as long as the sequencer lives.
    SequencerTrack& Track(std::string name, Instrument instrument, float volume = 1.f, float pan = 0.f);

    int Steps() const { return steps_; }
    float StepSeconds() const;
    // Length of the bars, in frames and seconds.
    int Frames() const;
    float Seconds() const;
    // First frame of a step (steps past the end continue the grid).
    int StepFrame(int step) const;

    // Renders every track into one stereo clip. With a peak above 0 the result is scaled so its loudest
    // sample reaches it; with 0 the levels stay as the tracks' volumes and velocities make them. The clip
    // knows its length at once and is rendered when first played out loud (or its samples first read).
    AudioClipPtr Render(std::string name, SequencerEnd end = SequencerEnd::Loop, float peak = 0.9f) const;

private:
    float HeldSeconds(const SequencerNote& note) const;
    size_t RenderedFrames(SequencerEnd end) const;
    std::vector<float> RenderSamples(SequencerEnd end, float peak) const;

    float bpm_;
    int bars_;
    int beatsPerBar_;
    int stepsPerBeat_;
    int steps_;
    double framesPerStep_;
    std::deque<SequencerTrack> tracks_;
};

}  // namespace engine
