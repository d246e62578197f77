/*
 * Mixes synthesiser layers into one run of mono samples. Add and Normalize only return changed
 * copies; the audio work waits for Render, which sizes its buffer with Frames, sums the layers and
 * then applies the stored peak. Clip hands that result to AudioClip as a single channel.
 */
#include "engine/audio/Sound.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <stdexcept>
#include <utility>

namespace engine {

Sound::Sound(SynthLayer layer) : layers_{std::move(layer)} {}

Sound::Sound(std::initializer_list<SynthLayer> layers) : layers_(layers) {}

Sound Sound::Add(SynthLayer layer) const {
    Sound s = *this;
    s.layers_.push_back(std::move(layer));
    return s;
}

Sound Sound::Normalize(float peak) const {
    // Zero is refused because a stored peak_ of 0 means no normalisation.
    if (!(std::isfinite(peak) && peak > 0.f && peak <= 1.f)) {
        throw std::invalid_argument("Synth: a normalisation peak of " + std::to_string(peak) +
                                    "; it must be above 0 and at most 1");
    }
    Sound s = *this;
    s.peak_ = peak;
    return s;
}

int Sound::Frames() const {
    int frames = 0;
    // A layer 50 frames long delayed by 100 outlasts an undelayed one of 120, so the result is
    // 150; no layers give 0.
    for (const SynthLayer& l : layers_)
        frames = std::max(frames, l.DelayFrames() + l.Frames());
    return frames;
}

float Sound::Seconds() const {
    return static_cast<float>(Frames()) / static_cast<float>(AudioClip::kSampleRate);
}

std::vector<float> Sound::Render() const {
    std::vector<float> out(static_cast<size_t>(Frames()), 0.f);
    for (const SynthLayer& l : layers_)
        l.AddTo(std::span<float>(out).subspan(static_cast<size_t>(l.DelayFrames())));
    if (peak_ > 0.f) {
        float loudest = 0.f;
        for (float v : out)
            loudest = std::max(loudest, std::fabs(v));
        // Silence has no peak to scale by, and dividing by it would fill the buffer with NaN.
        if (loudest > 0.f) {
            const float scale = peak_ / loudest;
            for (float& v : out)
                v *= scale;
        }
    }
    return out;
}

AudioClipPtr Sound::Clip(std::string name) const {
    return AudioClip::Make(std::move(name), 1, Render());
}

}  // namespace engine
