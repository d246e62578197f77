/*
 * Turns elapsed seconds into whole mixer frames and advances the mixer in short blocks, each
 * taking its lock anew.
 */
#include "engine/audio/AudioPump.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr int kBlockFrames = 1024;
}

AudioPump::AudioPump(Mixer& mixer) : mixer_(mixer) {}

void AudioPump::Pump(float seconds) {
    if (!std::isfinite(seconds) || seconds <= 0.f) return;
    const double exact = static_cast<double>(seconds) * Mixer::kSampleRate + carry_;
    const double whole = std::floor(exact);
    // At 0.0001 s, exact is 4.41: four frames advance and 0.41 waits for the next call.
    carry_ = exact - whole;
    auto frames = static_cast<long long>(whole);
    while (frames > 0) {
        const int block = static_cast<int>(std::min<long long>(frames, kBlockFrames));
        mixer_.Advance(block);
        frames -= block;
    }
}

}  // namespace engine
