// The run state that the HUD keeps (playing, paused, dying, ended), and what reads it: the music, the bonus
// labels and the robot's input.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "HudWorld.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Input.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/SoundManager.h"
#include "game/enemies/TexBonus.h"
#include "game/hud/RunState.h"

using skyrail::HudManager;
using skyrail::Player;
using skyrail::RunState;

namespace game_hud_test {
namespace {

// What the player does, or what happens to the run.
enum class Act {
    PAUSE,     // the pause button
    QUIT,      // the quit question, from the pause window
    BACK,      // one step back
    CLOSE,     // straight back to the game (ChangeLayout(Window::DEFAULT))
    COMPLETE,  // the level is complete
    DIE,       // the robot dies
    WAIT,      // ten and a half seconds of real time
    RESTART,   // the restart button
    MENU,      // back to the menu
};

// Both suites below replay the same acts through this class, so they reach a state in the same
// way: by the HUD's own calls, or by the robot's death event. It reads hud and world from the
// fixture, so MakeStartedHud must have run before the first act.
class Runs : public HudWorld {
protected:
    void Do(Act act) {
        using Window = HudManager::Window;
        switch (act) {
            case Act::PAUSE:
                hud->ChangeLayout(Window::PAUSE);
                break;
            case Act::QUIT:
                hud->ChangeLayout(Window::QUIT);
                break;
            case Act::BACK:
                // Where this leads depends on the open window: after PAUSE, QUIT the first step
                // returns to the pause window with time still at 0, and the second resumes play at
                // 1.
                hud->Back();
                break;
            case Act::CLOSE:
                hud->ChangeLayout(Window::DEFAULT);
                break;
            case Act::COMPLETE:
                hud->ChangeLayout(Window::END);
                break;
            case Act::DIE:
                Player::alive = false;  // as the robot leaves it before it tells of its death
                Player::OnPlayerDead.Raise();
                break;
            case Act::WAIT:
                // 315 frames of 1/30 s make 10.5 s. The count is in unscaled frames, so the slow
                // motion after a death does not lengthen the wait.
                Step(315);
                break;
            case Act::RESTART:
                // RESTART and MENU stand last in their rows. No frame follows them there, so the
                // checks read what the call itself changed, before a scene change can take place.
                hud->Restart();
                break;
            case Act::MENU:
                hud->LoadMainMenu();
                break;
        }
    }
    // WAIT is the one act that runs frames. The others follow each other within a single frame, so
    // {PAUSE, BACK} pauses and resumes without a frame in between.
    void Play(const std::vector<Act>& acts) {
        for (Act act : acts)
            Do(act);
    }
};

struct RunCase {
    const char* name;
    std::vector<Act> acts;  // from a level that has just begun
    RunState state;
    // Compared exactly, and separate from the state: ENDED occurs with 0, 1 and kSlow.
    float timeScale;
    // True in the rows with a death, and it stays true after a restart; a completed level alone
    // leaves it false.
    bool lost;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RunCase. Without it a failing case would be shown as raw bytes.
void PrintTo(const RunCase& c, std::ostream* os) {
    *os << c.name;
}

class RunStates : public Runs, public ::testing::WithParamInterface<RunCase> {};

TEST_P(RunStates, EachStepMovesTheRunAndItsTime) {
    const RunCase& c = GetParam();
    MakeStartedHud();
    EndIntro();
    // Every row assumes a run in play. If the intro has not handed over, the test stops here
    // instead of blaming the acts.
    ASSERT_EQ(hud->State(), RunState::PLAYING);
    Play(c.acts);
    // Comparing names rather than enum values makes a failure print readable words.
    EXPECT_EQ(skyrail::RunStateName(hud->State()), std::string(skyrail::RunStateName(c.state)));
    EXPECT_EQ(skyrail::CurrentRunState(world), c.state) << "what the others read";
    EXPECT_EQ(TimeScale(), c.timeScale);
    EXPECT_EQ(hud->RunLost(), c.lost);
    EXPECT_EQ(skyrail::RunLost(world), c.lost);
}

using enum Act;
// Taken from the HUD's constant, so the rows follow if the slow motion is retuned.
constexpr float kSlow = HudManager::kDeathTimeScale;

// Leaving the level lifts only a stopped clock: {DIE, WAIT, RESTART} goes from 0 to 1, while {DIE,
// RESTART} keeps kSlow. Completing a level leaves the time scale as it was, hence 0 under the
// pause window and 1 otherwise. Row names become test names, so they must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Hud, RunStates,
    ::testing::Values(
        RunCase{"Paused", {PAUSE}, RunState::PAUSED, 0.f, false},
        RunCase{"PausedThenPlaying", {PAUSE, BACK}, RunState::PLAYING, 1.f, false},
        RunCase{"TheQuitQuestionIsPaused", {PAUSE, QUIT}, RunState::PAUSED, 0.f, false},
        RunCase{"BackFromTheQuestionIsStillPaused", {PAUSE, QUIT, BACK}, RunState::PAUSED, 0.f, false},
        RunCase{"TwoStepsBackPlay", {PAUSE, QUIT, BACK, BACK}, RunState::PLAYING, 1.f, false},
        RunCase{"ClosingTheQuestionPlaysAtOnce", {PAUSE, QUIT, CLOSE}, RunState::PLAYING, 1.f, false},
        RunCase{"ADeathPlaysInSlowMotion", {DIE}, RunState::DYING, kSlow, true},
        RunCase{"ThenTimeStopsAndTheRunHasEnded", {DIE, WAIT}, RunState::ENDED, 0.f, true},
        RunCase{"ACompletedLevelEndsAtNormalSpeed", {COMPLETE}, RunState::ENDED, 1.f, false},
        RunCase{"TheEndIsNotPaused", {COMPLETE, PAUSE}, RunState::ENDED, 1.f, false},
        RunCase{
            "CompletedUnderThePauseWindowTimeStaysStopped", {PAUSE, COMPLETE}, RunState::ENDED, 0.f, false},
        RunCase{"ADeathAfterACompletedLevelStillDies", {COMPLETE, DIE}, RunState::DYING, kSlow, true},
        RunCase{"AndEndsFrozen", {COMPLETE, DIE, WAIT}, RunState::ENDED, 0.f, true},
        RunCase{
            "RestartFromTheFrozenEndRunsTimeForTheFade", {DIE, WAIT, RESTART}, RunState::ENDED, 1.f, true},
        RunCase{"RestartDuringTheSlowMotionLetsItPlayOn", {DIE, RESTART}, RunState::ENDED, kSlow, true},
        RunCase{"RestartFromThePauseWindow", {PAUSE, RESTART}, RunState::ENDED, 1.f, false},
        RunCase{"QuitToTheMenuFromTheQuestion", {PAUSE, QUIT, MENU}, RunState::ENDED, 1.f, false}),
    [](const ::testing::TestParamInfo<RunCase>& param) { return std::string(param.param.name); });

// --- What reads it -------------------------------------------------------------------------------

struct ReaderCase {
    const char* name;
    std::vector<Act> acts;
    // Follows the pause, not the time scale: the frozen end of a death also has time at 0, yet the
    // music goes on.
    bool musicPlays;
    // False when paused or lost. ENDED alone does not hide the label, as the completed level
    // shows.
    bool labelDrawn;
    bool robotSteers;
};

void PrintTo(const ReaderCase& c, std::ostream* os) {
    *os << c.name;
}

class Readers : public Runs, public ::testing::WithParamInterface<ReaderCase> {
protected:
    static engine::AudioClipPtr Clip(const char* name) {
        return engine::AudioClip::Make(name, 1, std::vector<float>(44100, 0.1f));
    }
};

TEST_P(Readers, TheMusicTheBonusLabelsAndTheInputFollowTheRun) {
    const ReaderCase& c = GetParam();
    MakeStartedHud();
    skyrail::SoundManager& sound = world.CreateObject("Sound").AddComponent<skyrail::SoundManager>();
    // No frame runs between creating the component and filling its list, so its first update
    // already finds the clips.
    sound.music = {Clip("level"), Clip("end"), Clip("boss")};
    engine::GameObject& label = world.CreateObject("BonusLabel");
    auto& renderer = label.AddComponent<engine::MeshRenderer>();
    label.AddComponent<skyrail::TexBonus>().meshRenderer = &renderer;
    EndIntro();
    // The key stays down through all the acts, so a loss of movement comes from the run state and
    // not from a released key.
    world.input().SetKey(engine::Key::Right, true);
    Step(12);
    // These two checks prove that music and steering were on beforehand; otherwise the rows
    // expecting false could pass with nothing ever started.
    ASSERT_TRUE(sound.MusicSource()->IsPlaying());
    ASSERT_GT(input->inputMovement.x, 0.f);

    Play(c.acts);
    // Most acts run no frame, so the readers need these 12 (0.4 s) to notice the new state before
    // they are checked.
    Step(12);
    EXPECT_EQ(sound.MusicSource()->IsPlaying(), c.musicPlays);
    EXPECT_EQ(renderer.Enabled(), c.labelDrawn);
    EXPECT_EQ(input->inputMovement.x > 0.f, c.robotSteers);
    world.input().SetKey(engine::Key::Right, false);
}

INSTANTIATE_TEST_SUITE_P(
    Hud, Readers,
    ::testing::Values(ReaderCase{"Playing", {}, true, true, true},
                      ReaderCase{"Paused", {PAUSE}, false, false, false},
                      ReaderCase{"TheQuitQuestion", {PAUSE, QUIT}, false, false, false},
                      ReaderCase{"Resumed", {PAUSE, BACK}, true, true, true},
                      ReaderCase{"Dying", {DIE}, true, false, false},
                      // The frozen end after a death is no pause: the music plays on.
                      ReaderCase{"TheFrozenEndOfADeath", {DIE, WAIT}, true, false, false},
                      ReaderCase{"ACompletedLevel", {COMPLETE}, true, true, true}),
    [](const ::testing::TestParamInfo<ReaderCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace game_hud_test
