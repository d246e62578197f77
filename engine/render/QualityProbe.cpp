/*
 * Passes frame times through a settle countdown, then a timed batch, and either stops or drops a
 * level and starts over.
 */
#include "engine/render/QualityProbe.h"

#include <algorithm>

namespace engine {

QualityProbe::QualityProbe(int frameRate) : budget_(1.f / static_cast<float>(std::max(frameRate, 1))) {}

void QualityProbe::AddFrame(float seconds) {
    if (done_) return;
    if (settle_ > 0) {
        --settle_;
        return;
    }
    times_.push_back(seconds);
    if (static_cast<int>(times_.size()) < kTimedFrames) return;
    // The frame that three in four are no slower than.
    std::vector<float> sorted = times_;
    // With 24 times this is index 18, so 18 of them are no slower than the judged one.
    const size_t at = sorted.size() * 3 / 4;
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<long>(at), sorted.end());
    lastJudged_ = sorted[at];
    times_.clear();
    if (lastJudged_ <= budget_ * kHeadroom || level_ == 0) {
        done_ = true;
        return;
    }
    --level_;
    settle_ = kSettleFrames;
}

}  // namespace engine
