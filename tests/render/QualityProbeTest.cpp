#include <gtest/gtest.h>

#include "engine/render/QualityProbe.h"

namespace {

using engine::QualityProbe;

// Frames whose time depends on the level, fed until the probe decides.
int Chosen(int rate, float (*frameSeconds)(int level), int* framesUsed = nullptr) {
    QualityProbe probe(rate);
    int frames = 0;
    while (!probe.Done() && frames < 1000) {
        probe.AddFrame(frameSeconds(probe.Level()));
        ++frames;
    }
    if (framesUsed) *framesUsed = frames;
    return probe.Done() ? probe.Level() : -1;
}

TEST(QualityProbe, ChoosesTheHighestLevelThatKeepsTheRateWithHeadroom) {
    struct Case {
        const char* what;
        int rate;
        float (*frame)(int level);
        int level;
    };
    const Case cases[] = {
        {"a fast machine keeps the highest", 60, [](int) { return 0.004f; }, 4},
        {"each level 4 ms dearer: 60 fps allows 13 ms", 60, [](int l) { return 0.002f + 0.004f * l; }, 2},
        {"the same machine at 30 fps allows 26 ms", 30, [](int l) { return 0.002f + 0.004f * l; }, 4},
        {"too slow for any: the lowest", 60, [](int) { return 0.045f; }, 0},
        {"just over the headroom does not pass", 60, [](int l) { return l == 0 ? 0.01f : 0.0135f; }, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Chosen(c.rate, c.frame), c.level) << c.what;
    }
}

TEST(QualityProbe, SettlingFramesAndAFewSlowOnesDoNotDecide) {
    // The first frames of a level (shaders, uploads) are slow, and one frame in five hitches: still level 4.
    QualityProbe probe(60);
    int n = 0;
    while (!probe.Done() && n < 1000) {
        const bool settling = n < QualityProbe::kSettleFrames;
        probe.AddFrame(settling ? 0.2f : (n % 5 == 0 ? 0.05f : 0.005f));
        ++n;
    }
    EXPECT_TRUE(probe.Done());
    EXPECT_EQ(probe.Level(), 4);
    EXPECT_EQ(n, QualityProbe::kSettleFrames + QualityProbe::kTimedFrames);
    // Once done it takes no more frames and keeps its answer.
    probe.AddFrame(1.f);
    EXPECT_EQ(probe.Level(), 4);
    // The slowest case ends within five levels' worth of frames: a few seconds of the menu.
    int used = 0;
    EXPECT_EQ(Chosen(60, [](int) { return 1.f; }, &used), 0);
    EXPECT_EQ(used, 5 * (QualityProbe::kSettleFrames + QualityProbe::kTimedFrames));
}

}  // namespace
