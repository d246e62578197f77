// The first level's hints on a HUD of their own canvas: when they come, in which order, what makes each go,
// and that the stored flag keeps them from coming again until they are replayed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HudWorld.h"
#include "content/hud/HintsPanel.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Ui.h"
#include "game/hud/HintsManager.h"
#include "game/player/SimpleShot.h"

using skyrail::Controller;
using skyrail::HintsManager;
using skyrail::InputManager;
using skyrail::Player;
using skyrail::SettingsManager;
using Hint = HintsManager::Hint;

namespace game_hud_test {
namespace {

constexpr int kMove = static_cast<int>(Hint::MOVE);
constexpr int kAim = static_cast<int>(Hint::AIM_AND_FIRE);
constexpr int kCity = static_cast<int>(Hint::CITY);

class Hints : public HudWorld {
protected:
    // The HUD of `level` with the hints, the level not running yet. The input manager is switched off so
    // that a test sets the movement itself.
    void MakeHints(int level = 0) {
        SettingsManager::SetSelectedLevel(level);
        MakeStartedHud();
        input->SetEnabled(false);
        input->controllerType = InputManager::ControllerType::KEYBOARD;
        engine::World::BuildScope scope(world);
        engine::Canvas& canvas = engine::Ui::CreateCanvas(world, "HintsCanvas", 50);
        hints = &content::BuildHints(canvas.gameObject());
        Step();
    }
    // The level runs from the next frame.
    void RunLevel() {
        Player::alive = true;
        Step();
    }
    // Steps `seconds` of game time.
    void Run(float seconds) { Step(static_cast<int>(seconds / kFrame + 0.5f)); }
    // Steps until the hint on screen is `hint` (or none for -1); the seconds that took, or -1.
    float Until(int hint, float limit = 20.f) {
        for (int frames = 0; frames * kFrame <= limit; ++frames) {
            if (hints->Current() == hint) return static_cast<float>(frames) * kFrame;
            Step();
        }
        return -1.f;
    }
    std::string Shown() { return hints->label->String(); }

    HintsManager* hints = nullptr;
};

TEST_F(Hints, OnLevelZerosFirstStartThreeHintsComeOneAtATimeInOrderEachForItsTime) {
    MakeHints();
    Run(3.f);
    EXPECT_EQ(hints->Current(), -1) << "nothing before the level runs";
    EXPECT_FALSE(hints->panel->gameObject().ActiveSelf());
    RunLevel();
    EXPECT_NEAR(Until(kMove), HintsManager::kStartDelay, 2 * kFrame);
    EXPECT_EQ(Shown(), HintsManager::Text(Hint::MOVE, Controller::KEYBOARD));
    Run(0.5f);
    EXPECT_FLOAT_EQ(hints->Alpha(), 1.f);
    EXPECT_TRUE(hints->panel->gameObject().ActiveSelf());
    // Not done: it stays its whole time, then the next one comes after a pause.
    EXPECT_NEAR(Until(-1), HintsManager::kMostShown - 0.5f, 2 * kFrame);
    EXPECT_EQ(SettingsManager::HintsShown(), 0);
    EXPECT_NEAR(Until(kAim), HintsManager::kGap, 2 * kFrame);
    EXPECT_EQ(Shown(), "Aim and fire: hold the left mouse button over the sky");
    EXPECT_NEAR(Until(-1), HintsManager::kMostShown, 2 * kFrame);
    EXPECT_GT(Until(kCity), 0.f);
    EXPECT_EQ(Shown(), HintsManager::kCityText);
    EXPECT_EQ(SettingsManager::HintsShown(), 1) << "the last one has come";
    EXPECT_NEAR(Until(-1), HintsManager::kMostShown, 2 * kFrame);
    EXPECT_FALSE(hints->Running());
    Run(0.5f);
    EXPECT_EQ(hints->Alpha(), 0.f);
    EXPECT_FALSE(hints->panel->gameObject().ActiveSelf());
    EXPECT_EQ(hints->ShownSoFar(), (std::vector<int>{kMove, kAim, kCity}));
}

// A hint goes once it has been done, but not before it could be read.
struct DoneCase {
    const char* name;
    int hint;
    void (*doIt)(InputManager&);
};

class HintsDone : public Hints, public ::testing::WithParamInterface<DoneCase> {};

TEST_P(HintsDone, AHintGoesOnceDoneAndShownItsLeastTime) {
    const DoneCase& c = GetParam();
    MakeHints();
    RunLevel();
    ASSERT_GE(Until(kMove), 0.f);
    if (c.hint == kAim) {
        ASSERT_GE(Until(-1), 0.f);
        ASSERT_GE(Until(kAim), 0.f);
    }
    c.doIt(*input);
    Run(HintsManager::kLeastShown - 0.3f);
    EXPECT_EQ(hints->Current(), c.hint) << "still there to be read";
    Run(0.4f);
    EXPECT_EQ(hints->Current(), -1) << "done, so it goes long before its time";
    EXPECT_NE(hints->ShownSoFar().back(), c.hint + 1) << "the next one waits for the pause";
}

INSTANTIATE_TEST_SUITE_P(
    EachHint, HintsDone,
    ::testing::Values(
        DoneCase{"RidingALittle", kMove, [](InputManager& in) { in.inputMovement = {-1.f, 0.f}; }},
        DoneCase{"FiringThreeShots", kAim, [](InputManager&) { skyrail::SimpleShot::launched += 3; }}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(Hints, MovementTooSmallToRideDoesNotCountAsDone) {
    MakeHints();
    RunLevel();
    ASSERT_GE(Until(kMove), 0.f);
    input->inputMovement = {0.05f, 0.f};
    Run(3.f);
    EXPECT_EQ(hints->Current(), kMove);
}

TEST_F(Hints, OnceShownTheyComeNoMoreUntilReplayedAndOnlyOnLevelZero) {
    SettingsManager::SetHintsShown(1);
    MakeHints();
    RunLevel();
    Run(8.f);
    EXPECT_FALSE(hints->Running());
    EXPECT_TRUE(hints->ShownSoFar().empty());

    // The how-to page plays them again: at once in the running level, and the flag is lowered.
    HintsManager::Replay();
    EXPECT_EQ(SettingsManager::HintsShown(), 0);
    EXPECT_TRUE(hints->Running());
    EXPECT_NEAR(Until(kMove), HintsManager::kStartDelay, 2 * kFrame);
}

TEST_F(Hints, AnotherLevelShowsNoHintsWhateverTheFlag) {
    MakeHints(1);
    RunLevel();
    Run(8.f);
    EXPECT_FALSE(hints->Running());
    EXPECT_EQ(SettingsManager::HintsShown(), 0) << "level 0 will still show them";
}

TEST_F(Hints, ThePauseHidesTheHintAndItsClockWaits) {
    MakeHints();
    RunLevel();
    ASSERT_GE(Until(kMove), 0.f);
    Run(1.f);
    hud->ChangeLayout(1);
    Step(30);  // time stands still; the fade runs on real time
    EXPECT_EQ(hints->Alpha(), 0.f);
    hud->ChangeLayout(0);
    Run(HintsManager::kMostShown - 1.5f);
    EXPECT_EQ(hints->Current(), kMove) << "the paused second did not count";
}

TEST_F(Hints, ALevelThatEndsBeforeTheLastHintLeavesThemToComeNextTime) {
    MakeHints();
    RunLevel();
    ASSERT_GE(Until(kMove), 0.f);
    hud->ChangeLayout(skyrail::HudManager::kEndLayout);
    Step();
    EXPECT_FALSE(hints->Running());
    EXPECT_EQ(hints->Current(), -1);
    EXPECT_EQ(SettingsManager::HintsShown(), 0);
}

}  // namespace
}  // namespace game_hud_test
