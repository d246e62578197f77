/*
 * Checks a clip's data once, in the constructor, and throws at the first mistake, so a finished
 * clip holds one or two channels of finite samples at the mixing rate. Make() goes through the
 * same constructor and so throws the same way.
 */
#include "engine/audio/AudioClip.h"

#include <cmath>
#include <stdexcept>
#include <utility>

namespace engine {

AudioClip::AudioClip(std::string name, int channels, std::vector<float> samples, int sampleRate)
    : name_(std::move(name)),
      sampleRate_(sampleRate),
      channels_(channels),
      frames_(0),
      samples_(std::move(samples)) {
    const std::string what = "Audio clip '" + name_ + "': ";
    // Comes before the divisions below, which would divide by zero for a clip of 0 channels.
    if (channels_ != 1 && channels_ != 2) {
        throw std::invalid_argument(what + std::to_string(channels_) +
                                    " channels; a clip is mono (1) or stereo (2)");
    }
    if (sampleRate_ != kSampleRate) {
        throw std::invalid_argument(what + "sample rate " + std::to_string(sampleRate_) +
                                    " Hz; the engine mixes at " + std::to_string(kSampleRate) +
                                    " Hz, so make or convert the clip at that rate");
    }
    // Only stereo can fail here, since every count divides by 1: 5 samples would leave half a
    // frame.
    if (samples_.size() % static_cast<size_t>(channels_) != 0) {
        throw std::invalid_argument(what + std::to_string(samples_.size()) +
                                    " samples is not a whole number of stereo frames");
    }
    // At most 2^30 frames pass, so the cast to int below cannot overflow.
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

std::shared_ptr<const AudioClip> AudioClip::Make(std::string name, int channels, std::vector<float> samples,
                                                 int sampleRate) {
    return std::make_shared<const AudioClip>(std::move(name), channels, std::move(samples), sampleRate);
}

}  // namespace engine
