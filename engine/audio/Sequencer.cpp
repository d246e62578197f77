/*
 * Turns instrument tracks on a step grid into one interleaved stereo clip. The constructor fixes
 * the grid, and StepFrame places every step on it, so lengths, note starts and held times all
 * agree. Render checks its arguments and works out the clip's length, then hands the clip a copy
 * of the sequencer that mixes the samples when they are needed. RenderedFrames and RenderSamples
 * walk the notes in the same order and must reach the same length.
 */
#include "engine/audio/Sequencer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

namespace engine {

Sequencer::Sequencer(float beatsPerMinute, int bars, int beatsPerBar, int stepsPerBeat)
    : bpm_(beatsPerMinute),
      bars_(bars),
      beatsPerBar_(beatsPerBar),
      stepsPerBeat_(stepsPerBeat),
      steps_(0),
      framesPerStep_(0.0) {
    if (!(std::isfinite(bpm_) && bpm_ >= 20.f && bpm_ <= 400.f)) {
        throw std::invalid_argument("Sequencer: a tempo of " + std::to_string(bpm_) +
                                    " beats a minute; it must be between 20 and 400");
    }
    if (bars_ < 1 || beatsPerBar_ < 1 || stepsPerBeat_ < 1 || bars_ > 1000 || beatsPerBar_ > 64 ||
        stepsPerBeat_ > 64) {
        throw std::invalid_argument("Sequencer: " + std::to_string(bars_) + " bars of " +
                                    std::to_string(beatsPerBar_) + " beats of " +
                                    std::to_string(stepsPerBeat_) +
                                    " steps; each must be at least 1 (and at most 1000, 64, 64)");
    }
    // The limits above keep this product within an int: at most 1000 * 64 * 64 = 4,096,000 steps.
    steps_ = bars_ * beatsPerBar_ * stepsPerBeat_;
    // Kept as a double because a step is rarely a whole number of frames. At 96 beats a minute and
    // 4 steps a beat, a step lasts 60 / (96 * 4) = 0.15625 seconds.
    framesPerStep_ = 60.0 * AudioClip::kSampleRate / (static_cast<double>(bpm_) * stepsPerBeat_);
    if (steps_ * framesPerStep_ > 600.0 * AudioClip::kSampleRate) {
        throw std::invalid_argument("Sequencer: " + std::to_string(bars_) +
                                    " bars at this tempo last over ten "
                                    "minutes; write a shorter loop");
    }
}

SequencerTrack& Sequencer::Track(std::string name, Instrument instrument, float volume, float pan) {
    // A deque does not move its elements when it grows at the end, so references handed out
    // earlier stay valid. The track gets the loop's step count as it stands now.
    return tracks_.emplace_back(std::move(name), std::move(instrument), volume, pan, steps_);
}

float Sequencer::StepSeconds() const {
    return static_cast<float>(framesPerStep_ / AudioClip::kSampleRate);
}

int Sequencer::StepFrame(int step) const {
    // Rounds from the step's index instead of adding up rounded steps, so an error never grows
    // beyond half a frame however long the loop is.
    return static_cast<int>(std::llround(static_cast<double>(step) * framesPerStep_));
}

int Sequencer::Frames() const {
    return StepFrame(steps_);
}

float Sequencer::Seconds() const {
    return static_cast<float>(Frames()) / static_cast<float>(AudioClip::kSampleRate);
}

float Sequencer::HeldSeconds(const SequencerNote& note) const {
    // The difference of two rounded positions, so notes of equal length can differ by a frame
    // depending on where they start.
    return static_cast<float>(StepFrame(note.step + note.length) - StepFrame(note.step)) /
           static_cast<float>(AudioClip::kSampleRate);
}

size_t Sequencer::RenderedFrames(SequencerEnd end) const {
    size_t frames = static_cast<size_t>(Frames());
    if (end == SequencerEnd::Loop) return frames;
    // A jingle lasts until its last note stops ringing.
    for (const SequencerTrack& track : tracks_) {
        std::map<std::pair<float, int>, int> lengths;
        for (const SequencerNote& note : track.Notes()) {
            auto [it, fresh] = lengths.try_emplace({note.hz, note.length}, 0);
            // The first note of each pitch and length sets the held time for its repeats.
            // RenderSamples picks the same first note, so both ask the instrument for the same
            // sound.
            if (fresh) it->second = track.Voice()(note.hz, HeldSeconds(note)).Frames();
            frames = std::max(frames, static_cast<size_t>(StepFrame(note.step)) + static_cast<size_t>(it->second));
        }
    }
    return frames;
}

AudioClipPtr Sequencer::Render(std::string name, SequencerEnd end, float peak) const {
    if (!(std::isfinite(peak) && peak >= 0.f && peak <= 1.f)) {
        throw std::invalid_argument("Sequencer: a peak of " + std::to_string(peak) + "; it must be 0 .. 1");
    }
    const size_t frames = RenderedFrames(end);
    // Keeps the cast to int below in range.
    if (frames > static_cast<size_t>(1) << 30) {
        throw std::invalid_argument("Sequencer: '" + name + "' rings on longer than the engine can play");
    }
    // The music is made when it is first played out loud: a copy of the score goes with the clip.
    auto score = std::make_shared<const Sequencer>(*this);
    // The score is shared with the callback and const, so tracks or notes added to this sequencer
    // afterwards do not change the clip.
    return AudioClip::MakeDeferred(std::move(name), 2, static_cast<int>(frames),
                                   [score, end, peak] { return score->RenderSamples(end, peak); });
}

std::vector<float> Sequencer::RenderSamples(SequencerEnd end, float peak) const {
    const size_t loopFrames = static_cast<size_t>(Frames());
    std::vector<float> out(2 * loopFrames, 0.f);

    for (const SequencerTrack& track : tracks_) {
        // Panning only turns down the far side; the near side keeps the track's volume. Volume 0.4
        // with pan 0.3 gives 0.28 on the left and 0.4 on the right.
        const float left = track.Volume() * std::min(1.f, 1.f - track.Pan());
        const float right = track.Volume() * std::min(1.f, 1.f + track.Pan());
        // Repeated notes (every drum hit, a bass riff) are rendered once, and let go after their last use,
        // so a track holds only the notes still to come again.
        std::map<std::pair<float, int>, int> usesLeft;
        for (const SequencerNote& note : track.Notes())
            ++usesLeft[{note.hz, note.length}];
        std::map<std::pair<float, int>, std::vector<float>> rendered;
        for (const SequencerNote& note : track.Notes()) {
            const std::pair<float, int> key{note.hz, note.length};
            auto [it, fresh] = rendered.try_emplace(key);
            if (fresh) it->second = track.Voice()(note.hz, HeldSeconds(note)).Render();
            const std::vector<float>& samples = it->second;
            const size_t start = static_cast<size_t>(StepFrame(note.step));
            // Only a single play grows the buffer; a loop keeps its length and wraps instead.
            if (end == SequencerEnd::Once && 2 * (start + samples.size()) > out.size()) {
                out.resize(2 * (start + samples.size()), 0.f);
            }
            const float l = left * note.velocity;
            const float r = right * note.velocity;
            size_t frame = start;
            for (float s : samples) {
                // Tested for each sample, so a tail longer than the whole loop wraps as often as
                // it needs. In a loop of 1000 frames, 250 samples from frame 900 fill 900 to 999
                // and then 0 to 149.
                if (frame >= loopFrames && end == SequencerEnd::Loop) frame -= loopFrames;
                out[2 * frame] += s * l;
                out[2 * frame + 1] += s * r;
                ++frame;
            }
            // The erase ends the life of `samples`, so it has to come after the mixing loop.
            if (--usesLeft[key] == 0) rendered.erase(it);
        }
    }

    if (peak > 0.f) {
        float loudest = 0.f;
        for (float v : out)
            loudest = std::max(loudest, std::fabs(v));
        // A silent mix is left alone, which avoids dividing by zero. Otherwise both channels share
        // one factor, which keeps the panning: a loudest sample of 1.8 and a peak of 0.9 halve
        // everything.
        if (loudest > 0.f) {
            const float scale = peak / loudest;
            for (float& v : out)
                v *= scale;
        }
    }
    return out;
}

}  // namespace engine
