/*
 * Collects one instrument's notes and rejects bad ones as they are written, with errors that name
 * the track. Add(), Chord() and Hits() all end in AddHz(), which does the final checks and stores
 * a frequency in hertz. Repeat() copies what has been stored up to then, so it belongs after the
 * notes it should multiply. Notes stay in the order they were added, not sorted by step.
 */
#include "engine/audio/SequencerTrack.h"

#include <cmath>
#include <stdexcept>
#include <utility>

#include "engine/audio/Synth.h"

namespace engine {

SequencerTrack::SequencerTrack(std::string name, Instrument instrument, float volume, float pan, int steps)
    : name_(std::move(name)), instrument_(std::move(instrument)), volume_(volume), pan_(pan), steps_(steps) {
    const std::string what = "Sequencer track '" + name_ + "': ";
    if (!instrument_) throw std::invalid_argument(what + "has no instrument");
    // The finite test turns away NaN and infinity.
    if (!(std::isfinite(volume_) && volume_ >= 0.f && volume_ <= 4.f)) {
        throw std::invalid_argument(what + "volume " + std::to_string(volume_) +
                                    "; it must be between 0 and 4");
    }
    if (!(std::isfinite(pan_) && pan_ >= -1.f && pan_ <= 1.f)) {
        throw std::invalid_argument(what + "pan " + std::to_string(pan_) + "; it must be between -1 and 1");
    }
}

// Only the start has to lie in the loop. In 16 steps, a note at step 14 with length 4 passes and
// sounds past the end, which Sequencer::Render() deals with.
void SequencerTrack::Check(int step, int length, float velocity) const {
    const std::string what = "Sequencer track '" + name_ + "': a note at step " + std::to_string(step);
    if (step < 0 || step >= steps_) {
        throw std::invalid_argument(what + " lies outside the loop's steps 0 .. " +
                                    std::to_string(steps_ - 1));
    }
    if (length < 1 || length > steps_) {
        throw std::invalid_argument(what + " is " + std::to_string(length) +
                                    " steps long; a note lasts 1 .. " + std::to_string(steps_) + " steps");
    }
    if (!(std::isfinite(velocity) && velocity >= 0.f && velocity <= 1.f)) {
        throw std::invalid_argument(what + " has velocity " + std::to_string(velocity) +
                                    "; it must be between 0 and 1");
    }
}

SequencerTrack& SequencerTrack::Add(int step, float semitone, int length, float velocity) {
    // Checked before the conversion so that the error speaks of the semitone the caller wrote, not
    // of a frequency.
    if (!(std::isfinite(semitone) && semitone >= 0.f && semitone <= 135.f)) {
        throw std::invalid_argument("Sequencer track '" + name_ + "': semitone " + std::to_string(semitone) +
                                    " is out of range; notes run from 0 (8 Hz) to 135 (about 20 kHz)");
    }
    return AddHz(step, Synth::NoteHz(semitone), length, velocity);
}

SequencerTrack& SequencerTrack::AddHz(int step, float hz, int length, float velocity) {
    // All checks come before the note is stored, so a call that throws leaves the track as it was.
    Check(step, length, velocity);
    // The upper bound is half the sample rate, the highest frequency sampled sound can represent.
    if (!(std::isfinite(hz) && hz > 0.f && hz <= 0.5f * AudioClip::kSampleRate)) {
        throw std::invalid_argument("Sequencer track '" + name_ + "': " + std::to_string(hz) +
                                    " Hz is out of range; a note lies above 0 and at most 22050 Hz");
    }
    notes_.push_back({hz, step, length, velocity});
    return *this;
}

SequencerTrack& SequencerTrack::Chord(int step, std::initializer_list<float> semitones, int length,
                                      float velocity) {
    // Notes go in one by one: if a later semitone is refused, the earlier ones stay in the track.
    for (float semitone : semitones)
        Add(step, semitone, length, velocity);
    return *this;
}

SequencerTrack& SequencerTrack::Hits(std::string_view pattern, float semitone, int firstStep) {
    // This first pass checks and counts the whole pattern, so a wrong character or an overrun
    // throws before any hit is added.
    int steps = 0;
    for (char c : pattern) {
        if (c == ' ' || c == '|') continue;
        if (c != 'X' && c != 'x' && c != '.') {
            throw std::invalid_argument("Sequencer track '" + name_ + "': '" + std::string(1, c) +
                                        "' in the pattern \"" + std::string(pattern) +
                                        "\"; write X for a hit, x for a soft hit, . for a rest");
        }
        ++steps;
    }
    // Rests count too: "X.x. x" takes 5 steps, so in a 16-step loop it fits from step 11 but not
    // from 12.
    if (firstStep < 0 || firstStep + steps > steps_) {
        throw std::invalid_argument("Sequencer track '" + name_ + "': the pattern \"" + std::string(pattern) +
                                    "\" from step " + std::to_string(firstStep) + " runs past the loop's " +
                                    std::to_string(steps_) + " steps");
    }
    int step = firstStep;
    for (char c : pattern) {
        if (c == ' ' || c == '|') continue;
        // Each hit is one step long, at velocity 1 or 0.6.
        if (c != '.') Add(step, semitone, 1, c == 'X' ? 1.f : 0.6f);
        ++step;
    }
    return *this;
}

SequencerTrack& SequencerTrack::Repeat(int everySteps) {
    if (everySteps < 1) {
        throw std::invalid_argument("Sequencer track '" + name_ + "': repeat every " +
                                    std::to_string(everySteps) + " steps; it must be at least 1");
    }
    // Works from a copy because the loop appends to notes_, which may reallocate, and because the
    // new notes must not be repeated in turn.
    const std::vector<SequencerNote> first = notes_;
    // With 64 steps, repeating every 16 puts copies of a note at step 4 on 20, 36 and 52. An
    // interval as long as the loop or longer adds nothing.
    for (int offset = everySteps; offset < steps_; offset += everySteps) {
        for (SequencerNote note : first) {
            note.step += offset;
            // Copies starting past the end are dropped, not wrapped: in 16 steps repeated every
            // 10, a note at step 8 gets no copy at 18.
            if (note.step < steps_) notes_.push_back(note);
        }
    }
    return *this;
}

}  // namespace engine
