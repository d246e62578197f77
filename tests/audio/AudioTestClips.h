#pragma once
// Clips and measurements shared by the audio tests.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"

namespace audiotest {

// A mono clip whose sample n is (n + 1) * step: every output value tells which frame of the clip it came
// from.
inline engine::AudioClipPtr Ramp(int frames, float step = 1e-5f) {
    std::vector<float> s(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i)
        s[static_cast<size_t>(i)] = static_cast<float>(i + 1) * step;
    return engine::AudioClip::Make("ramp", 1, std::move(s));
}

// A mono clip holding one level throughout.
inline engine::AudioClipPtr Level(int frames, float level) {
    return engine::AudioClip::Make("level", 1, std::vector<float>(static_cast<size_t>(frames), level));
}

// Mixes `frames` frames and returns the interleaved stereo output.
inline std::vector<float> MixFrames(engine::Mixer& mixer, int frames) {
    std::vector<float> out(static_cast<size_t>(frames) * 2, 123.f);  // garbage the mixer must overwrite
    mixer.Mix(out.data(), frames);
    return out;
}

inline std::vector<float> Left(const std::vector<float>& stereo) {
    std::vector<float> left(stereo.size() / 2);
    for (size_t i = 0; i < left.size(); ++i)
        left[i] = stereo[2 * i];
    return left;
}

// Sign changes of a signal between two sample indices, ignoring exact zeros.
inline int ZeroCrossings(const std::vector<float>& s, size_t begin = 0, size_t end = SIZE_MAX) {
    end = std::min(end, s.size());
    int count = 0;
    float last = 0.f;
    for (size_t i = begin; i < end; ++i) {
        if (s[i] == 0.f) continue;
        if (last != 0.f && (s[i] > 0.f) != (last > 0.f)) ++count;
        last = s[i];
    }
    return count;
}

inline float Peak(const std::vector<float>& s, size_t begin = 0, size_t end = SIZE_MAX) {
    end = std::min(end, s.size());
    float peak = 0.f;
    for (size_t i = begin; i < end; ++i)
        peak = std::max(peak, std::fabs(s[i]));
    return peak;
}

inline float Rms(const std::vector<float>& s, size_t begin = 0, size_t end = SIZE_MAX) {
    end = std::min(end, s.size());
    double sum = 0.0;
    for (size_t i = begin; i < end; ++i)
        sum += static_cast<double>(s[i]) * static_cast<double>(s[i]);
    return end > begin ? static_cast<float>(std::sqrt(sum / static_cast<double>(end - begin))) : 0.f;
}

// Sample index of a time in seconds.
inline size_t At(float seconds) {
    return static_cast<size_t>(std::lround(static_cast<double>(seconds) * engine::AudioClip::kSampleRate));
}

}  // namespace audiotest
