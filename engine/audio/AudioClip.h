#pragma once
// A sound held in memory: interleaved float samples at the engine's mixing rate, shared by every voice
// that plays it.
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    // The engine mixes at this rate and every clip is made at it.
    static constexpr int kSampleRate = 44100;

    // Throws std::invalid_argument when the channel count is not 1 or 2, the sample rate is not the mixing
    // rate, the sample count is not a whole number of frames, or a sample is not finite.
    AudioClip(std::string name, int channels, std::vector<float> samples, int sampleRate = kSampleRate);

    // Shorthand for a shared, immutable clip.
    static std::shared_ptr<const AudioClip> Make(std::string name, int channels, std::vector<float> samples,
                                                 int sampleRate = kSampleRate);

    const std::string& Name() const { return name_; }
    int SampleRate() const { return sampleRate_; }
    int Channels() const { return channels_; }
    // Number of frames (one sample per channel).
    int Frames() const { return frames_; }
    float Seconds() const { return static_cast<float>(frames_) / static_cast<float>(sampleRate_); }
    // Interleaved samples: left, right, left, right ... for stereo.
    const std::vector<float>& Samples() const { return samples_; }
    // The sample of one channel at one frame; no bounds check.
    float Sample(int frame, int channel) const {
        return samples_[static_cast<size_t>(frame) * static_cast<size_t>(channels_) + static_cast<size_t>(channel)];
    }

private:
    std::string name_;
    int sampleRate_;
    int channels_;
    int frames_;
    std::vector<float> samples_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
