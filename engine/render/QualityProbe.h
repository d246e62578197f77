#pragma once
// Chooses a quality level on a first start by timing frames: it starts at the highest level and steps down
// one level at a time until a level draws its frames well within the time a frame may take at the chosen
// rate. Each level is given a few frames to settle (shaders, first uploads) and is then timed over a number
// of frames; it passes when three frames in four take at most `kHeadroom` of the frame time. The lowest level
// is the answer when none passes.
#include <vector>

namespace engine {

class QualityProbe {
public:
    static constexpr int kHighest = 4;
    static constexpr int kSettleFrames = 8;
    static constexpr int kTimedFrames = 24;
    static constexpr float kHeadroom = 0.8f;

    // `frameRate`: the frames a second that the level must keep (at least 1).
    explicit QualityProbe(int frameRate);

    // The level to draw the next frame at.
    int Level() const { return level_; }
    bool Done() const { return done_; }
    // The time one frame took to run and draw at Level(), without any wait for the display or the pace.
    void AddFrame(float seconds);
    // The time a frame may take at the chosen rate.
    float Budget() const { return budget_; }
    // The frame time the last level judged was judged by: three timed frames in four took no longer.
    float LastJudged() const { return lastJudged_; }

private:
    float budget_;
    int level_ = kHighest;
    bool done_ = false;
    int settle_ = kSettleFrames;
    std::vector<float> times_;
    float lastJudged_ = 0.f;
};

}  // namespace engine
