/*
 * Turns reported frame times into a scene scale, one window of frames at a time, while no fixed
 * scale is set. Each full window gives one median, which moves the scale a step or leaves it.
 */
#include "engine/render/SceneResolution.h"

#include <algorithm>
#include <cmath>

#include "engine/store/KeyValueStore.h"

namespace engine {
namespace {

float Clean(float scale) {
    if (!std::isfinite(scale) || scale <= 0.f) return 0.f;
    return std::clamp(scale, SceneResolution::kMinScale, 1.f);
}

}  // namespace

void SceneResolution::Load(const KeyValueStore& store) {
    fixed_ = Clean(store.GetFloat(kKey, 0.f));
}

void SceneResolution::SetFixed(float scale, KeyValueStore* store) {
    fixed_ = Clean(scale);
    if (store) store->SetFloat(kKey, fixed_);
}

void SceneResolution::ReportFrame(float seconds, float budgetSeconds) {
    if (!Automatic() || !(budgetSeconds > 0.f) || !std::isfinite(seconds)) return;
    window_.push_back(seconds);
    ++sinceDown_;
    if (static_cast<int>(window_.size()) < kWindowFrames) return;
    auto middle = window_.begin() + static_cast<std::ptrdiff_t>(window_.size() / 2);
    std::nth_element(window_.begin(), middle, window_.end());
    const float median = *middle;
    window_.clear();
    // With a 16 ms budget, a median above 15.2 ms steps down and one below 11.2 ms steps up.
    if (median > budgetSeconds * kOverBudget && scale_ > kMinScale) {
        scale_ = std::max(kMinScale, scale_ - kStep);
        if (probing_) probeWait_ *= 2;  // the try failed: wait longer before the next
        probing_ = false;
        sinceDown_ = 0;
    } else if (scale_ < 1.f && median < budgetSeconds * kSpare) {
        scale_ = std::min(1.f, scale_ + kStep);
        probing_ = false;
    } else if (scale_ < 1.f && sinceDown_ >= probeWait_) {
        // At first a try needs 240 frames, 20 windows, since the last step down; after one failure
        // it needs 480.
        scale_ = std::min(1.f, scale_ + kStep);
        probing_ = true;
        sinceDown_ = 0;
    } else {
        probing_ = false;  // the scale a try reached holds
    }
}

}  // namespace engine
