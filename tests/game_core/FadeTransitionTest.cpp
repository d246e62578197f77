/*
 * Runs FadeTransition in a headless world at 30 frames a second and checks the image's colour, the
 * done events and the number of frames between them. The fixture subscribes to both static events
 * and collects their tags; a helper builds the image and the fade, and the tests start fades
 * through the static calls, then step frames until an event arrives. A fade doesn't advance during
 * its first half second, so tests that need exact step counts let that time pass first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameCoreWorld.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "game/core/FadeTransition.h"

using skyrail::FadeTransition;

namespace {

class Fade : public game_core_test::GameCoreWorld {
protected:
    Fade() {
        outSub =
            FadeTransition::onDoneFadeOUT.Subscribe([this](const std::string& tag) { outs.push_back(tag); });
        inSub =
            FadeTransition::onDoneFadeIN.Subscribe([this](const std::string& tag) { ins.push_back(tag); });
    }

    // A fade as a scene makes it: the image is set before the fade wakes.
    void MakeFade() {
        engine::World::BuildScope scope(world);
        engine::GameObject& object = world.CreateObject("fade");
        image = &object.AddComponent<engine::Image>();
        image->SetColor(engine::Color::White());
        fade = &object.AddComponent<FadeTransition>();
        fade->blankImage = image;
    }

    // Past the first half second, so that a step runs every frame.
    void MakeRunningFade() {
        MakeFade();
        // 20 frames of 1/30 s are about 0.67 s, which is past the half second.
        Step(20);
    }

    // Frames until a fade event, up to a limit.
    int FramesUntilEvent(int limit = 200) {
        // The sum of both lists lets either event end the wait. At the limit the result is -1,
        // which can't match an expected step count.
        size_t before = outs.size() + ins.size();
        for (int frames = 1; frames <= limit; ++frames) {
            Step();
            if (outs.size() + ins.size() != before) return frames;
        }
        return -1;
    }

    engine::Image* image = nullptr;
    FadeTransition* fade = nullptr;
    std::vector<std::string> outs, ins;
    // Declared after the vectors and so destroyed before them, because the callbacks write to the
    // vectors through this.
    engine::Subscription outSub, inSub;
};

TEST_F(Fade, CreationRunsTheGameAtNormalSpeedAndClearsTheImage) {
    // Starting from 0 shows that creating the fade is what sets the scale to 1.
    world.time().timeScale = 0.f;
    MakeFade();
    EXPECT_EQ(world.time().timeScale, 1.f);
    EXPECT_EQ(FadeTransition::instance.Get(), fade);
    EXPECT_EQ(image->GetColor(), (engine::Color{0.f, 0.f, 0.f, 0.f}));
    Step(30);
    EXPECT_TRUE(outs.empty());
    EXPECT_TRUE(ins.empty());
}

TEST_F(Fade, AFadeTakesItsStepsAndEndsAtItsThreshold) {
    MakeRunningFade();
    struct Case {
        float speed;
        int steps;
    };
    // Speed 8 adds 0.08 a step, as the next test shows, so step 11 stands at 0.88 and step 12 ends
    // the fade at 0.96. The end colour is then set exactly, not left at 0.96.
    for (Case k : {Case{8.f, 12}, Case{2.f, 46}, Case{1.f, 91}}) {
        SCOPED_TRACE(k.speed);
        FadeTransition::FadeOUT(k.speed, "challenge");
        EXPECT_EQ(FramesUntilEvent(), k.steps);
        EXPECT_EQ(outs.back(), "challenge");
        EXPECT_EQ(image->GetColor(), engine::Color::Black());
        EXPECT_TRUE(image->RaycastTarget());  // the black screen keeps catching touches

        FadeTransition::FadeIN(k.speed, "back");
        EXPECT_EQ(FramesUntilEvent(), k.steps);
        EXPECT_EQ(ins.back(), "back");
        EXPECT_EQ(image->GetColor(), (engine::Color{0.f, 0.f, 0.f, 0.f}));
        EXPECT_FALSE(image->RaycastTarget());
    }
    // 100 frames outlast the slowest fade here (91 steps), so a repeated event would show up in
    // the counts.
    Step(100);  // each fade raised its event once
    EXPECT_EQ(outs.size(), 3u);
    EXPECT_EQ(ins.size(), 3u);
}

TEST_F(Fade, TheImageFollowsEveryStepAndShowsAStartAtOnce) {
    MakeRunningFade();
    FadeTransition::FadeOUT(8.f, "menu");
    Step();
    EXPECT_FLOAT_EQ(image->GetColor().a, 0.08f);
    Step(5);
    EXPECT_FLOAT_EQ(image->GetColor().a, 0.48f);
    EXPECT_FLOAT_EQ(image->GetColor().r, 0.f);
}

TEST_F(Fade, ANewFadeReplacesTheRunningOneAndItsTag) {
    MakeRunningFade();
    FadeTransition::FadeOUT(8.f, "challenge");
    Step(5);
    FadeTransition::FadeIN(8.f, "");
    // Five steps had brought the alpha to about 0.40, yet the new fade takes the full 12 steps: it
    // starts from black, not from where the old one stopped.
    EXPECT_EQ(FramesUntilEvent(), 12);
    EXPECT_TRUE(outs.empty());
    EXPECT_EQ(ins, (std::vector<std::string>{""}));
}

TEST_F(Fade, AnInstantFadeJumpsToItsEndWithoutAnEvent) {
    MakeRunningFade();
    FadeTransition::FadeOUT(FadeTransition::kInstant, "menu");
    EXPECT_EQ(FadeTransition::color.a, 1.f);
    EXPECT_EQ(image->GetColor(), engine::Color::Black());  // the screen is black at once
    Step(30);
    EXPECT_TRUE(outs.empty());
    FadeTransition::FadeIN(FadeTransition::kInstant, "");
    EXPECT_EQ(image->GetColor().a, 0.f);
    Step(30);
    EXPECT_TRUE(ins.empty());
}

TEST_F(Fade, AFadeAskedForInTheFirstHalfSecondShowsItsStartButWaitsToAdvance) {
    MakeFade();
    FadeTransition::FadeIN(1.f, "");
    Step();
    EXPECT_EQ(image->GetColor(), engine::Color::Black());
    Step(12);  // 13 frames: not yet half a second
    EXPECT_EQ(image->GetColor().a, 1.f);
    int frames = FramesUntilEvent();
    // Two more frames complete the half second (15 / 30 s), so the 91 steps can't start at once;
    // the bounds allow one to three waiting frames.
    EXPECT_GE(frames, 91 + 1);
    EXPECT_LE(frames, 91 + 3);
}

TEST_F(Fade, StoppedTimeHoldsTheFade) {
    MakeRunningFade();
    FadeTransition::FadeOUT(8.f, "menu");
    Step(3);
    world.time().timeScale = 0.f;
    Step(50);
    EXPECT_TRUE(outs.empty());
    EXPECT_FLOAT_EQ(image->GetColor().a, 0.24f);
    world.time().timeScale = 1.f;
    // Three of the 12 steps were taken before the stop, so nine remain; the 50 stopped frames
    // count for nothing.
    EXPECT_EQ(FramesUntilEvent(), 9);
}

TEST_F(Fade, ASpeedThatWouldNeverArriveIsReplaced) {
    MakeRunningFade();
    engine::LogCapture log;
    FadeTransition::FadeOUT(0.f, "menu");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "fade speed must be above 0"));
    // 91 steps is the count for speed 1, so the rejected 0 runs as 1.
    EXPECT_EQ(FramesUntilEvent(), 91);
}

}  // namespace
