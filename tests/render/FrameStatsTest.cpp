// The frame-time figures behind the F3 overlay.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/Component.h"
#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/render/FrameStats.h"

namespace engine {
namespace {

// An update that takes a while.
class SlowUpdate : public Component {
public:
    // sleep_for can sleep longer than asked but not shorter, so 4 ms is a floor a test can rely on
    // even on a busy machine.
    void Update() override { std::this_thread::sleep_for(std::chrono::milliseconds(4)); }
};

TEST(FrameStatsTest, TheFiguresFollowTheFrameTheUpdateAndWhatTheRendererReports) {
    World world;
    FrameStats& stats = world.Get<FrameStats>();
    world.CreateObject("slow").AddComponent<SlowUpdate>();
    world.CreateObject("other");
    world.StepFrames(3);
    stats.ReportRender(2.f, 7);
    // Three frames were stepped but two reports made, so the mean has to divide by the reports: (2
    // + 4) / 2 = 3, where dividing by frames would give 2.
    stats.ReportRender(4.f, 9);
    // Lower bounds only: the update sleeps 4 ms, and a frame holds its update.
    EXPECT_GE(stats.Mean().updateMs, 4.f);
    // Half a millisecond of slack absorbs small differences between the two measurements.
    EXPECT_GE(stats.Mean().frameMs, stats.Mean().updateMs - 0.5f);
    EXPECT_FLOAT_EQ(stats.Mean().renderMs, 3.f) << "the mean of the frames reported";
    EXPECT_EQ(stats.Mean().drawCalls, 9) << "the last frame's";
    EXPECT_EQ(stats.Mean().objects, 2);
    const auto lines = stats.Lines();
    ASSERT_EQ(lines.size(), 5u);
    // rfind with start position 0 can match just at the front, which makes this a prefix check.
    // The number after it depends on timing and is left open.
    EXPECT_EQ(lines[0].rfind("frame ", 0), 0u);
    EXPECT_NE(lines[0].find(" fps"), std::string::npos);
    EXPECT_EQ(lines[2], "render 3.0 ms");
    EXPECT_EQ(lines[3], "draw calls 9");
    EXPECT_EQ(lines[4], "objects 2");
}

TEST(FrameStatsTest, F3ShowsAndHidesTheOverlayOnePressAtATime) {
    World world;
    FrameStats& stats = world.Get<FrameStats>();
    EXPECT_FALSE(stats.Visible());
    auto press = [&](bool down) {
        // The key state is set first and then stepped, because the overlay reacts during the step
        // and not inside SetKey.
        world.input().SetKey(Key::F3, down);
        world.Step(1.f / 30.f);
    };
    press(true);
    EXPECT_TRUE(stats.Visible());
    press(true);  // held: no change
    EXPECT_TRUE(stats.Visible());
    // The release needs a step of its own; without it the next press would look like the same key
    // still held.
    press(false);
    press(true);
    EXPECT_FALSE(stats.Visible());
}

}  // namespace
}  // namespace engine
