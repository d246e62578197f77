// The scene resolution: the automatic scale follows the frame time within its bounds, the stored choice
// reads safely.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/render/SceneResolution.h"
#include "engine/store/MemoryStore.h"

namespace engine {
namespace {

constexpr float kBudget = 1.f / 60.f;

void Frames(SceneResolution& r, int count, float seconds) {
    for (int i = 0; i < count; ++i)
        r.ReportFrame(seconds, kBudget);
}

TEST(SceneResolutionTest, SlowFramesStepDownToHalfAndQuickOnesBackToFull) {
    SceneResolution r;
    EXPECT_FLOAT_EQ(r.Scale(), 1.f);
    Frames(r, SceneResolution::kWindowFrames, 0.030f);
    EXPECT_FLOAT_EQ(r.Scale(), 1.f - SceneResolution::kStep);
    Frames(r, SceneResolution::kWindowFrames * 20, 0.030f);
    EXPECT_FLOAT_EQ(r.Scale(), SceneResolution::kMinScale);  // never below half
    Frames(r, SceneResolution::kWindowFrames * 20, 0.005f);
    EXPECT_FLOAT_EQ(r.Scale(), 1.f);
}

TEST(SceneResolutionTest, OneHitchInAWindowDoesNotLowerTheScale) {
    SceneResolution r;
    for (int i = 0; i < SceneResolution::kWindowFrames; ++i)
        r.ReportFrame(i == 3 || i == 7 ? 0.200f : 0.012f, kBudget);
    EXPECT_FLOAT_EQ(r.Scale(), 1.f);
}

// Paced by the display, frames look exactly as long as the budget even with time to spare: the scale tries
// a step up now and then, and after a try that fails waits twice as long for the next.
TEST(SceneResolutionTest, OnBudgetFramesTryAStepUpAndBackOffWhenItFails) {
    SceneResolution r;
    Frames(r, SceneResolution::kWindowFrames, 0.030f);
    const float low = r.Scale();
    ASSERT_LT(low, 1.f);
    Frames(r, SceneResolution::kProbeFrames - SceneResolution::kWindowFrames, kBudget * 0.9f);
    EXPECT_FLOAT_EQ(r.Scale(), low);
    Frames(r, SceneResolution::kWindowFrames, kBudget * 0.9f);
    EXPECT_FLOAT_EQ(r.Scale(), 1.f);  // the try
    Frames(r, SceneResolution::kWindowFrames, 0.030f);
    EXPECT_FLOAT_EQ(r.Scale(), low);  // it failed
    Frames(r, SceneResolution::kProbeFrames + SceneResolution::kWindowFrames, kBudget * 0.9f);
    EXPECT_FLOAT_EQ(r.Scale(), low);  // the next try waits twice as long
    Frames(r, SceneResolution::kProbeFrames, kBudget * 0.9f);
    EXPECT_FLOAT_EQ(r.Scale(), 1.f);
}

TEST(SceneResolutionTest, AFixedScaleIgnoresTheFrameTimeAndIsStored) {
    MemoryStore store;
    SceneResolution r;
    r.SetFixed(0.75f, &store);
    Frames(r, SceneResolution::kWindowFrames * 10, 0.1f);
    EXPECT_FLOAT_EQ(r.Scale(), 0.75f);
    SceneResolution again;
    again.Load(store);
    EXPECT_FLOAT_EQ(again.Scale(), 0.75f);
    EXPECT_FALSE(again.Automatic());
    again.SetFixed(0.f, &store);
    EXPECT_TRUE(again.Automatic());
    SceneResolution third;
    third.Load(store);
    EXPECT_TRUE(third.Automatic());
}

TEST(SceneResolutionTest, StoredValuesOutOfRangeReadSafely) {
    struct Case {
        float stored;
        bool automatic;
        float scale;
    };
    const Case cases[] = {
        {0.f, true, 1.f},
        {-2.f, true, 1.f},
        {std::numeric_limits<float>::quiet_NaN(), true, 1.f},
        {std::numeric_limits<float>::infinity(), true, 1.f},
        {0.2f, false, SceneResolution::kMinScale},
        {3.f, false, 1.f},
        {0.6f, false, 0.6f},
    };
    for (const Case& c : cases) {
        MemoryStore store;
        store.SetFloat(SceneResolution::kKey, c.stored);
        SceneResolution r;
        r.Load(store);
        EXPECT_EQ(r.Automatic(), c.automatic) << c.stored;
        EXPECT_FLOAT_EQ(r.Scale(), c.scale) << c.stored;
    }
}

}  // namespace
}  // namespace engine
