/*
 * Builds clips either from samples handed over at once or from a maker called later, and throws on
 * bad arguments before a clip exists. A deferred clip knows its frame count from the start, so the
 * mixer can time and end it without samples. Prepare() leads to MakeSamples(), which fills the
 * vector once and then raises the flag that Ready() reads without a lock.
 */
#include "engine/audio/AudioClip.h"

#include <cmath>
#include <stdexcept>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

AudioClip::AudioClip(std::string name, int channels, std::vector<float> samples, int sampleRate)
    : name_(std::move(name)),
      sampleRate_(sampleRate),
      channels_(channels),
      frames_(0),
      samples_(std::move(samples)) {
    // Uses name_ because the name parameter has already been moved from.
    const std::string what = "Audio clip '" + name_ + "': ";
    if (channels_ != 1 && channels_ != 2) {
        throw std::invalid_argument(what + std::to_string(channels_) +
                                    " channels; a clip is mono (1) or stereo (2)");
    }
    if (sampleRate_ != kSampleRate) {
        throw std::invalid_argument(what + "sample rate " + std::to_string(sampleRate_) +
                                    " Hz; the engine mixes at " + std::to_string(kSampleRate) +
                                    " Hz, so make or convert the clip at that rate");
    }
    // The channel check above comes first, so this divides by 1 or 2 and never by zero.
    if (samples_.size() % static_cast<size_t>(channels_) != 0) {
        throw std::invalid_argument(what + std::to_string(samples_.size()) +
                                    " samples is not a whole number of stereo frames");
    }
    // The shift binds tighter than the comparison: the limit is 2^30 frames, which fits the int in
    // frames_.
    if (samples_.size() / static_cast<size_t>(channels_) > static_cast<size_t>(1) << 30) {
        throw std::invalid_argument(what + "longer than the engine can play");
    }
    for (size_t i = 0; i < samples_.size(); ++i) {
        if (!std::isfinite(samples_[i])) {
            throw std::invalid_argument(what + "sample " + std::to_string(i) + " is not a finite number");
        }
    }
    frames_ = static_cast<int>(samples_.size() / static_cast<size_t>(channels_));
}

AudioClip::AudioClip(std::string name, int channels, int frames, SampleMaker make)
    : name_(std::move(name)), sampleRate_(kSampleRate), channels_(channels), frames_(frames), maker_(std::move(make)) {
    const std::string what = "Audio clip '" + name_ + "': ";
    if (channels_ != 1 && channels_ != 2) {
        throw std::invalid_argument(what + std::to_string(channels_) +
                                    " channels; a clip is mono (1) or stereo (2)");
    }
    if (frames_ < 0) throw std::invalid_argument(what + std::to_string(frames_) + " frames; a length is 0 or more");
    // Negative lengths are gone by now; cast to size_t, one would turn into a huge count.
    if (static_cast<size_t>(frames_) > static_cast<size_t>(1) << 30) {
        throw std::invalid_argument(what + "longer than the engine can play");
    }
    if (!maker_) throw std::invalid_argument(what + "no maker for its samples");
}

void AudioClip::MakeSamples() const {
    // Callers that arrive together wait here until the first has finished. If the maker throws,
    // the exception reaches the caller and the next call tries again.
    std::call_once(once_, [this] {
        std::vector<float> made = maker_();
        // Multiplied as size_t because 2^30 stereo frames are 2^31 samples, one more than an int
        // holds.
        const size_t expected = static_cast<size_t>(frames_) * static_cast<size_t>(channels_);
        std::string fault;
        if (made.size() != expected) {
            fault = std::to_string(made.size()) + " samples made where " + std::to_string(expected) + " were due";
        } else {
            for (size_t i = 0; i < made.size() && fault.empty(); ++i) {
                if (!std::isfinite(made[i])) fault = "sample " + std::to_string(i) + " is not a finite number";
            }
        }
        if (!fault.empty()) {
            Log::Error("Audio clip '" + name_ + "': " + fault + "; it plays as silence.");
            // Silence of the full expected size, because the mixer reads up to Frames() without
            // checking the vector's size.
            made.assign(expected, 0.f);
        }
        samples_ = std::move(made);
        // Must follow the move into samples_: a thread that sees true through the acquire in
        // Ready() then also sees the finished samples.
        made_.store(true, std::memory_order_release);
    });
}

std::shared_ptr<const AudioClip> AudioClip::MakeDeferred(std::string name, int channels, int frames,
                                                         SampleMaker make) {
    return std::make_shared<const AudioClip>(std::move(name), channels, frames, std::move(make));
}

std::shared_ptr<const AudioClip> AudioClip::Make(std::string name, int channels, std::vector<float> samples,
                                                 int sampleRate) {
    return std::make_shared<const AudioClip>(std::move(name), channels, std::move(samples), sampleRate);
}

}  // namespace engine
