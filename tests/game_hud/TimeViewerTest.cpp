/*
 * Checks the countdown dial of a timed power-up by itself, with no level and no HUD around it. The
 * tests build a hidden dial, start it through SetTimeViewer or show it by hand, and step the world
 * in frames of a thirtieth of a second, so thirty steps are one second at normal time scale.
 * Results are read from the dial's values, its image's fill and whether its object is active.
 */
#include <gtest/gtest.h>

#include "HudWorld.h"
#include "engine/core/Log.h"

using skyrail::TimeViewer;

namespace game_hud_test {
namespace {

class Dial : public HudWorld {
protected:
    // The dial as the content lays it out: hidden until a timed power-up starts.
    TimeViewer& MakeDial(bool withImage = true) {
        engine::World::BuildScope scope(world);
        engine::GameObject& object = world.CreateObject("PowerUpTimer");
        object.SetActive(false);
        dial = &object.AddComponent<TimeViewer>();
        if (withImage) {
            image = &object.AddComponent<engine::Image>();
            image->SetFilled(engine::Image::FillMethod::Radial360, 0.f);
            dial->img = image;
        }
        return *dial;
    }
    bool Shown() const { return dial->gameObject().ActiveSelf(); }

    TimeViewer* dial = nullptr;
    engine::Image* image = nullptr;
};

TEST_F(Dial, ACountdownStartsFullAndEmptiesOnGameTime) {
    MakeDial();
    dial->SetTimeViewer(4.f);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(dial->maxValue, 4.f);
    EXPECT_EQ(dial->currentValue, 4.f);
    EXPECT_EQ(image->FillAmount(), 1.f);
    // Thirty frames take 1 s of the 4, which leaves 3 / 4 = 0.75.
    Step(30);
    EXPECT_NEAR(image->FillAmount(), 0.75f, 1e-4f);
    EXPECT_NEAR(dial->currentFillAmount, 0.75f, 1e-4f);

    world.time().timeScale = 0.f;  // paused: the dial holds
    Step(30);
    EXPECT_NEAR(image->FillAmount(), 0.75f, 1e-4f);
    world.time().timeScale = 1.f;

    // With the 30 frames before the pause this makes 121, one more than the 120 that fill 4 s, so
    // rounding cannot leave a rest above zero. The fill stops at 0 while the value may overshoot
    // by less than a frame.
    Step(91);
    EXPECT_EQ(image->FillAmount(), 0.f);
    const float left = dial->currentValue;
    EXPECT_LE(left, 0.f);
    EXPECT_GT(left, -1.f / 30.f);
    Step(10);  // the countdown has stopped a little below zero
    EXPECT_EQ(dial->currentValue, left);
    EXPECT_EQ(image->FillAmount(), 0.f);
    EXPECT_TRUE(Shown());  // the power-up hides it when it ends
}

TEST_F(Dial, ZeroHidesTheDialAtOnce) {
    MakeDial();
    dial->SetTimeViewer(5.f);
    Step(10);
    dial->SetTimeViewer(0.f);
    EXPECT_FALSE(Shown());
    const float left = dial->currentValue;
    Step(10);
    EXPECT_EQ(dial->currentValue, left);
}

TEST_F(Dial, ASecondPowerUpRestartsTheDialWithItsOwnDuration) {
    MakeDial();
    dial->SetTimeViewer(5.f);
    Step(60);
    // The 3 s still left are dropped and the full mark becomes 2, so one second later the fill is
    // 1 / 2, not 1 / 5.
    dial->SetTimeViewer(2.f);
    EXPECT_EQ(image->FillAmount(), 1.f);
    Step(30);
    EXPECT_NEAR(image->FillAmount(), 0.5f, 1e-4f);
}

TEST_F(Dial, ADialShownBeforeAnyCountdownReadsEmpty) {
    MakeDial();
    dial->gameObject().SetActive(true);
    Step();
    EXPECT_EQ(image->FillAmount(), 0.f);
    EXPECT_EQ(dial->currentFillAmount, 0.f);
}

TEST_F(Dial, ANegativeTimeIsRefusedAndHidesTheDial) {
    MakeDial();
    dial->SetTimeViewer(3.f);
    engine::LogCapture log;
    dial->SetTimeViewer(-2.f);
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "negative time"));
}

TEST_F(Dial, WithoutAnImageTheDialDoesNotCount) {
    MakeDial(false);
    dial->SetTimeViewer(3.f);
    EXPECT_TRUE(Shown());
    // The dial is active here, so only the lacking image keeps the value at 3.
    Step(10);
    EXPECT_EQ(dial->currentValue, 3.f);
}

}  // namespace
}  // namespace game_hud_test
