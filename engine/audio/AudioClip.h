#pragma once
// A sound held in memory: interleaved float samples at the engine's mixing rate, shared by every voice
// that plays it. A long piece (music) can be made deferred: its length is known at once and its samples are
// made the first time they are needed, so a run that never plays it out loud (headless, silent) never holds
// them.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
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

    // A clip of `frames` frames whose samples `make` returns when first needed. Throws std::invalid_argument
    // for a channel count other than 1 or 2, a negative length or one longer than the engine can play. Should
    // `make` return samples of another count or a sample that is not finite, the clip logs an error naming
    // itself and stays silent, at its given length.
    using SampleMaker = std::function<std::vector<float>()>;
    static std::shared_ptr<const AudioClip> MakeDeferred(std::string name, int channels, int frames,
                                                         SampleMaker make);
    AudioClip(std::string name, int channels, int frames, SampleMaker make);
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& Name() const { return name_; }
    int SampleRate() const { return sampleRate_; }
    int Channels() const { return channels_; }
    // Number of frames (one sample per channel).
    int Frames() const { return frames_; }
    float Seconds() const { return static_cast<float>(frames_) / static_cast<float>(sampleRate_); }
    // Interleaved samples: left, right, left, right ... for stereo. Makes a deferred clip's samples.
    const std::vector<float>& Samples() const {
        Prepare();
        return samples_;
    }
    // The sample of one channel at one frame; no bounds check.
    float Sample(int frame, int channel) const {
        return Samples()[static_cast<size_t>(frame) * static_cast<size_t>(channels_) + static_cast<size_t>(channel)];
    }
    // Whether the samples are in memory (always, but for a deferred clip not yet needed).
    bool Ready() const { return !maker_ || made_.load(std::memory_order_acquire); }
    // Makes a deferred clip's samples now; safe from any thread, the first caller does the work.
    void Prepare() const {
        if (!Ready()) MakeSamples();
    }

private:
    void MakeSamples() const;

    std::string name_;
    int sampleRate_;
    int channels_;
    int frames_;
    mutable std::vector<float> samples_;
    SampleMaker maker_;  // empty for a clip made with its samples
    mutable std::once_flag once_;
    mutable std::atomic<bool> made_{false};
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
