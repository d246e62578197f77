/*
 * Drives a HUD in a small test world frame by frame and checks what it shows, what it stores and
 * how it sets the game's speed. A typical test starts the HUD, calls a layout or option method,
 * raises an event or changes the robot's values, steps some frames and then reads bars, labels,
 * animator triggers, time scale and settings. Frames last a thirtieth of a second, and most
 * expected values are worked out from that. Stored settings have to be written before the HUD is
 * made, because its first frame reads them. Bars move on real time, while the score counter and
 * the stop after a death wait for game time.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "HudWorld.h"
#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "game/hud/GamesService.h"

#include "game/bosses/PrismBossManager.h"
#include "game/powerups/PowerUpManager.h"
#include "game/powerups/PowerUpSphere.h"

using skyrail::Controller;
using skyrail::FadeTransition;
using skyrail::HudManager;
using skyrail::InputManager;
using skyrail::LoadingManager;
using skyrail::Player;
using skyrail::Quality;
using skyrail::SettingsManager;

namespace game_hud_test {
namespace {

// Plain numbers, because currentWindow is compared as an int and the button form of ChangeLayout
// takes one.
constexpr int kDefault = static_cast<int>(HudManager::Window::DEFAULT);
constexpr int kPause = static_cast<int>(HudManager::Window::PAUSE);
constexpr int kQuit = static_cast<int>(HudManager::Window::QUIT);
constexpr int kEnd = HudManager::kEndLayout;

// An empty component that gives a timed power-up an identity: the dial is started and stopped for
// a given owner, so two of these can run side by side.
class Owner : public engine::Component {};

using Hud = HudWorld;

// --- Creation and the first frame ----------------------------------------------------------------

TEST_F(Hud, CreationRunsTheLevelAtNormalSpeedAndTheFirstFrameSetsTheHudUp) {
    // The three volumes differ from one another so that a slider filled from another one's setting
    // would show up in the checks below.
    SettingsManager::SetSoundVolume(0.8f);
    SettingsManager::SetMusicVolume(0.6f);
    SettingsManager::SetSfxVolume(0.4f);
    SettingsManager::SetQuality(Quality::HIGH);
    SettingsManager::SetController(Controller::JOYSTICK);
    MakeLevel();
    world.time().timeScale = 0.f;  // as a paused level or the frozen end of a death leaves it
    MakeHud();
    // Checked before a frame is stepped: making the HUD is enough to bring the speed back from 0
    // to 1, without waiting for its first update.
    EXPECT_EQ(TimeScale(), 1.f);
    EXPECT_EQ(HudManager::instance.Get(), hud);
    // Switched on by hand so that the first frame has something to switch off.
    hud->objBlur->SetActive(true);
    Step();

    EXPECT_FALSE(hud->initialize);
    EXPECT_FLOAT_EQ(hud->imgHealthBar->FillAmount(), 1.f);
    EXPECT_FLOAT_EQ(hud->imgSecondHealthBar->FillAmount(), 1.f);
    EXPECT_FLOAT_EQ(hud->imgHealthBarEnemy->FillAmount(), 0.f);
    EXPECT_EQ(hud->textUsername->String(), HudManager::PlayerName());
    EXPECT_FALSE(hud->objBlur->ActiveSelf());
    // The level fades in from black at speed 1.
    EXPECT_EQ(FadeTransition::alphaTarget, 0.f);
    EXPECT_EQ(FadeTransition::_speed, 1.f);
    // The fade has its target but has not moved yet, so the image is still fully black after one
    // frame.
    EXPECT_EQ(fadeImage->GetColor(), engine::Color(0.f, 0.f, 0.f, 1.f));
    // The options come from the store, and the input manager was set up for the stored controller.
    EXPECT_FLOAT_EQ(hud->sliderSound->Value(), 0.8f);
    EXPECT_FLOAT_EQ(hud->sliderMusic->Value(), 0.6f);
    EXPECT_FLOAT_EQ(hud->sliderSfx->Value(), 0.4f);
    EXPECT_FLOAT_EQ(hud->sliderQuality->Value(), 3.f);
    EXPECT_EQ(world.QualityLevel(), 3);
    EXPECT_EQ(hud->controller, Controller::JOYSTICK);
    EXPECT_EQ(input->controllerType, InputManager::ControllerType::JOYSTICK);
    EXPECT_EQ(input->previousControllerType, InputManager::ControllerType::JOYSTICK);
    // The markers are indexed by the controller's number: 0 is the joystick that was stored, 2 the
    // arrows.
    EXPECT_TRUE(hud->pointerDownObj[0]->ActiveSelf());
    EXPECT_FALSE(hud->pointerDownObj[2]->ActiveSelf());
}

TEST_F(Hud, AnUnknownStoredControllerFallsBackToTheArrowsWithAWarning) {
    // Goes past the typed setter to put a raw number in the store; 9 lies outside the 0 to 3 that
    // the four buttons stand for.
    world.Store().SetInt(SettingsManager::kController, 9);
    // The capture has to be open before the HUD starts, since the warning is logged while the
    // stored choice is being read.
    engine::LogCapture log;
    MakeStartedHud();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "stored controller 9"));
    EXPECT_EQ(hud->controller, Controller::ARROW);
    EXPECT_EQ(input->controllerType, InputManager::ControllerType::ARROW);
}

// A stored choice this device does not offer reads as the arrows: tilt without a sensor; keys and mouse on a
// phone. One it offers is kept.
TEST_F(Hud, AStoredControllerThisDeviceCannotUseReadsAsTheArrows) {
    struct Case {
        Controller stored;
        bool sensor, keyboard;
        Controller reads;
    };
    const Case cases[] = {
        {Controller::ACCELEROMETER, false, true, Controller::ARROW},
        {Controller::ACCELEROMETER, true, false, Controller::ACCELEROMETER},
        {Controller::KEYBOARD, true, false, Controller::ARROW},
        {Controller::KEYBOARD, false, true, Controller::KEYBOARD},
    };
    MakeLevel();
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.stored));
        SettingsManager::SetController(c.stored);
        // The second argument says whether the device has a sensor. Both abilities are set before
        // the HUD is made, because they decide how its first frame reads the stored choice.
        world.input().SetAcceleration({0.f, 0.f, -1.f}, c.sensor);
        world.input().SetHasKeyboard(c.keyboard);
        MakeHud();
        Step();
        EXPECT_EQ(hud->controller, c.reads);
        EXPECT_EQ(static_cast<int>(input->controllerType), static_cast<int>(c.reads));
        EXPECT_TRUE(hud->pointerDownObj[static_cast<size_t>(c.reads)]->ActiveSelf());
        hud->ChangeLayout(1);
        hud->ChangeLayout(0);  // the options are saved
        EXPECT_EQ(SettingsManager::Controller(), c.stored) << "the stored choice is only replaced by a new one";
        hud->ChangeLayout(1);
        // Picking the arrows counts as a new choice even where the HUD already fell back to them:
        // in the first row the store holds the tilt control until this press and the following
        // save.
        hud->SetController(static_cast<int>(Controller::ARROW));  // picked by the player
        hud->ChangeLayout(0);
        EXPECT_EQ(SettingsManager::Controller(), Controller::ARROW);
        // The level is shared by the rows but the HUD is not. The frame after the removal clears
        // the scene's HUD handle, so the next row starts without one.
        world.Destroy(hudObject);
        Step();
    }
}

TEST_F(Hud, ADestroyedHudIsNoLongerTheSceneHudAndHearsNoMoreEvents) {
    MakeStartedHud();
    world.Destroy(hudObject);
    Step();
    EXPECT_FALSE(HudManager::instance);
    // A HUD that was still subscribed would answer this event with slow motion and a finished
    // game, and the next one by loading a scene, so the four checks below cover both.
    Player::OnPlayerDead.Raise();
    FadeTransition::onDoneFadeOUT.Raise("menu");
    Step();
    EXPECT_EQ(TimeScale(), 1.f);
    EXPECT_EQ(gameFinished, 0);
    EXPECT_EQ(world.ActiveSceneName(), LoadingManager::kMenuScene);
}

// --- The HUD entry -------------------------------------------------------------------------------

TEST_F(Hud, TheRobotBecomesAliveOnceWhenTheIntroHasEnded) {
    MakeStartedHud();
    // A full second without the end of the intro: time passing is not what brings the robot to
    // life.
    Step(30);
    EXPECT_FALSE(Player::alive);
    EXPECT_FALSE(hud->initialize);
    EXPECT_TRUE(SetTriggers().empty());

    EndIntro();
    EXPECT_TRUE(Player::alive);
    EXPECT_TRUE(hud->initialize);
    EXPECT_EQ(SetTriggers(), std::vector<std::string>{"HudIn"});

    // The entry is made once per scene: a robot that died is not made alive again.
    ClearTriggers();
    // Puts the robot in the state a death leaves, with the intro still ended, so a HUD that looked
    // at the intro alone would revive it in the next frames.
    Player::alive = false;
    Step(5);
    EXPECT_FALSE(Player::alive);
    EXPECT_TRUE(SetTriggers().empty());
}

TEST_F(Hud, WithoutAnIntroTheHudNeverMakesItsEntry) {
    MakeStartedHud();
    // A missing intro must not be taken for one that has ended, and two seconds of frames give the
    // HUD time to make that mistake.
    world.Destroy(&intro->gameObject());
    Step(60);
    EXPECT_FALSE(Player::alive);
    EXPECT_FALSE(hud->initialize);
}

// --- Layouts -------------------------------------------------------------------------------------

struct LayoutCase {
    const char* name;
    std::vector<int> calls;  // ChangeLayout calls from the plain HUD; the triggers are those of the last one
    int window;
    float timeScale;
    bool blur;
    std::vector<std::string> triggers;
    bool saved;  // the options were saved by the last call
    // Counted from the start of the case, unlike the triggers and the save, which cover the last
    // call alone. That is why going back after the end still expects 1.
    int finished;
};

class Layouts : public HudWorld, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(Layouts, EachCallSwitchesTheLayoutAndTheTime) {
    const LayoutCase& c = GetParam();
    MakeStartedHud();
    EndIntro();
    for (size_t i = 0; i < c.calls.size(); ++i) {
        if (i + 1 == c.calls.size()) {
            ClearTriggers();
            // A volume moved in the options tells whether the last call saved them.
            hud->sliderMusic->SetValue(0.25f);
            volumeUpdated = 0;
        }
        hud->ChangeLayout(c.calls[i]);
    }
    EXPECT_EQ(hud->currentWindow, c.window);
    EXPECT_EQ(TimeScale(), c.timeScale);
    EXPECT_EQ(hud->objBlur->ActiveSelf(), c.blur);
    EXPECT_EQ(SetTriggers(), c.triggers);
    EXPECT_EQ(SettingsManager::MusicVolume() == 0.25f, c.saved);
    // One save raises one update, however many of the volumes it writes.
    EXPECT_EQ(volumeUpdated, c.saved ? 1 : 0);
    EXPECT_EQ(gameFinished, c.finished);
}

// The button 0 means one step back, so its effect depends on the open window. In
// QuitQuestionBackToGame, 1 stops time and opens the pause window, 2 asks the question, the first
// 0 returns to the pause window with time still at 0 and nothing saved, and the second closes it,
// sets time to 1 and saves. Once 3 has opened the end, a later 0 changes the recorded window, yet
// 1, 2 and 3 are ignored from then on, even after that 0.
INSTANTIATE_TEST_SUITE_P(
    Hud, Layouts,
    ::testing::Values(
        LayoutCase{"Pause", {1}, kPause, 0.f, true, {"PauseIn"}, false, 0},
        LayoutCase{"PauseThenBack", {1, 0}, kDefault, 1.f, false, {"PauseOut"}, true, 0},
        LayoutCase{"QuitQuestion", {1, 2}, kQuit, 0.f, true, {"AskIn"}, false, 0},
        LayoutCase{"QuitQuestionBackToPause", {1, 2, 0}, kPause, 0.f, true, {"AskOut"}, false, 0},
        LayoutCase{"QuitQuestionBackToGame", {1, 2, 0, 0}, kDefault, 1.f, false, {"PauseOut"}, true, 0},
        LayoutCase{"BackFromThePlainHud", {0}, kDefault, 1.f, false, {}, false, 0},
        LayoutCase{"QuitQuestionFromThePlainHud", {2}, kQuit, 1.f, false, {"AskIn"}, false, 0},
        LayoutCase{"End", {3}, kEnd, 1.f, false, {"EndIn"}, false, 1},
        LayoutCase{"EndFromThePauseWindow", {1, 3}, kEnd, 0.f, true, {"EndIn"}, false, 1},
        LayoutCase{"BackFromTheEndOnlyRecordsIt", {3, 0}, kDefault, 1.f, false, {}, false, 1},
        LayoutCase{"TheEndIsNotPaused", {3, 1}, kEnd, 1.f, false, {}, false, 1},
        LayoutCase{"NorPausedAfterBack", {3, 0, 1}, kDefault, 1.f, false, {}, false, 1},
        LayoutCase{"NorAsked", {3, 2}, kEnd, 1.f, false, {}, false, 1},
        LayoutCase{"TheEndOpensOnce", {3, 3}, kEnd, 1.f, false, {}, false, 1},
        LayoutCase{"AnUnknownLayoutIsOnlyRecorded", {1, 7}, 7, 0.f, true, {}, false, 0}),
    [](const ::testing::TestParamInfo<LayoutCase>& param) { return std::string(param.param.name); });

// The game's own calls name the layouts and step back explicitly; the numbers above are the buttons'.
enum class Named { PAUSE, QUIT, END, BACK, CLOSE };

struct NamedCase {
    const char* name;
    std::vector<Named> calls;
    HudManager::Window window;
    float timeScale;
    bool blur;
    std::vector<std::string> triggers;  // set by the last call
    bool saved;                         // the last call saved the options
};

// GoogleTest finds this overload through the namespace of its argument, so it has to stay beside
// NamedCase. Failures then print the case's name instead of the bytes of the struct.
void PrintTo(const NamedCase& c, std::ostream* os) {
    *os << c.name;
}

class NamedLayouts : public HudWorld, public ::testing::WithParamInterface<NamedCase> {};

TEST_P(NamedLayouts, BackStepsOnceAndDefaultGoesStraightToTheGame) {
    const NamedCase& c = GetParam();
    MakeStartedHud();
    EndIntro();
    using Window = HudManager::Window;
    for (size_t i = 0; i < c.calls.size(); ++i) {
        if (i + 1 == c.calls.size()) {
            ClearTriggers();
            hud->sliderMusic->SetValue(0.25f);
            volumeUpdated = 0;
        }
        switch (c.calls[i]) {
            case Named::PAUSE: hud->ChangeLayout(Window::PAUSE); break;
            case Named::QUIT: hud->ChangeLayout(Window::QUIT); break;
            case Named::END: hud->ChangeLayout(Window::END); break;
            case Named::BACK: hud->Back(); break;
            // Unlike the button number 0, the named default does not stop at the pause window:
            // from the quit question it closes both windows in a single call.
            case Named::CLOSE: hud->ChangeLayout(Window::DEFAULT); break;
        }
    }
    // The named layout and the plain number are two views of one state and have to agree after
    // each case.
    EXPECT_EQ(hud->Layout(), c.window);
    EXPECT_EQ(hud->currentWindow, static_cast<int>(c.window));
    EXPECT_EQ(TimeScale(), c.timeScale);
    EXPECT_EQ(hud->objBlur->ActiveSelf(), c.blur);
    EXPECT_EQ(SetTriggers(), c.triggers);
    EXPECT_EQ(volumeUpdated, c.saved ? 1 : 0);
}

// The options are saved in the two cases whose last call closes the pause window. In
// DefaultFromTheQuestionClosesBoth that one call sets both closing triggers, since the pause
// window is still open under the question.
INSTANTIATE_TEST_SUITE_P(
    Hud, NamedLayouts,
    ::testing::Values(
        NamedCase{"BackFromThePauseWindow", {Named::PAUSE, Named::BACK}, HudManager::Window::DEFAULT, 1.f, false,
                  {"PauseOut"}, true},
        NamedCase{"BackFromTheQuestion", {Named::PAUSE, Named::QUIT, Named::BACK}, HudManager::Window::PAUSE, 0.f,
                  true, {"AskOut"}, false},
        NamedCase{"DefaultFromTheQuestionClosesBoth", {Named::PAUSE, Named::QUIT, Named::CLOSE},
                  HudManager::Window::DEFAULT, 1.f, false, {"PauseOut", "AskOut"}, true},
        NamedCase{"DefaultFromThePlainHudDoesNothing", {Named::CLOSE}, HudManager::Window::DEFAULT, 1.f, false, {}, false},
        NamedCase{"BackOnTheEndOnlyRecordsIt", {Named::END, Named::BACK}, HudManager::Window::DEFAULT, 1.f, false, {},
                  false},
        NamedCase{"TheEndIsNamed", {Named::PAUSE, Named::END}, HudManager::Window::END, 0.f, true,
                  {"EndIn"}, false}),
    [](const ::testing::TestParamInfo<NamedCase>& param) { return std::string(param.param.name); });

TEST_F(Hud, ALayoutChangeDropsAPausePendingTrigger) {
    MakeStartedHud();
    hud->ChangeLayout(1);
    ASSERT_TRUE(animator->IsTriggerSet("PauseIn"));
    // No frame has run since the pause call, so its trigger is still waiting in the animator. It
    // has to be dropped here, or the animations of both windows would start together.
    hud->ChangeLayout(2);
    EXPECT_EQ(SetTriggers(), (std::vector<std::string>{"AskIn"}));
}

// --- Death ---------------------------------------------------------------------------------------

TEST_F(Hud, ADeathPlaysInSlowMotionUnderTheEndWindowAndThenTimeStops) {
    MakeStartedHud();
    EndIntro();
    // EndIntro has set the HUD's entry trigger; without clearing it the list below would hold more
    // than the end window's.
    ClearTriggers();
    Player::OnPlayerDead.Raise();
    EXPECT_EQ(TimeScale(), HudManager::kDeathTimeScale);
    EXPECT_EQ(hud->currentWindow, kEnd);
    EXPECT_EQ(SetTriggers(), std::vector<std::string>{"EndIn"});
    EXPECT_EQ(gameFinished, 1);

    // Half a second of game time at 0.05 is ten seconds of real time: 300 frames.
    Step(290);
    EXPECT_EQ(TimeScale(), HudManager::kDeathTimeScale);
    // The 290 frames so far make about 0.48 s of game time, just short of the half second. These
    // 20 bring it to 310 frames, or about 0.52 s, which is past it.
    Step(20);
    EXPECT_EQ(TimeScale(), 0.f);

    // The counter holds; the bars run on real time and show what the robot has left.
    player->currentHealth = 30.f;
    player->currentScore = 900;
    const std::string shown = hud->textScore->String();
    Step(30);
    // 30 of 150 is 0.2. At one full bar per second the way down from 1 takes 24 of the 30 frames,
    // although game time stands still.
    EXPECT_FLOAT_EQ(hud->imgHealthBar->FillAmount(), 0.2f);
    EXPECT_EQ(hud->textScore->String(), shown);
    EXPECT_EQ(TimeScale(), 0.f);
}

// The death's last blow: the health bar drains on real time to empty, during the slow motion, before time
// stops; it would barely move on the slowed game time.
TEST_F(Hud, WhenTheRobotDiesTheHealthBarFinishesDrainingBeforeTimeStops) {
    MakeStartedHud();
    EndIntro();
    Step();
    player->currentHealth = 0.f;
    Player::alive = false;
    Player::OnPlayerDead.Raise();
    // A full bar needs 30 frames to empty at one per second, so 31 leave one to spare, while the
    // slow motion lasts until about frame 300.
    Step(31);  // one second of real time
    EXPECT_EQ(TimeScale(), HudManager::kDeathTimeScale);
    EXPECT_FLOAT_EQ(hud->imgHealthBar->FillAmount(), 0.f);
    // Makes 311 frames in all, beyond the 300 after which time stops. The trailing strip loses a
    // quarter per second and so needs 120 of them to empty.
    Step(280);
    EXPECT_EQ(TimeScale(), 0.f);
    EXPECT_FLOAT_EQ(hud->imgSecondHealthBar->FillAmount(), 0.f) << "the trailing strip drained too";
}

TEST_F(Hud, ADeathAfterACompletedLevelStopsTimeButDoesNotOpenTheEndAgain) {
    MakeStartedHud();
    EndIntro();
    // The level is completed first, so the end window is already open and reported when the death
    // arrives.
    hud->ChangeLayout(3);
    ClearTriggers();
    Player::OnPlayerDead.Raise();
    EXPECT_EQ(TimeScale(), HudManager::kDeathTimeScale);
    // This 1 comes from completing the level; the death must not report a second finish, though it
    // still slows time and then stops it.
    EXPECT_EQ(gameFinished, 1);
    EXPECT_TRUE(SetTriggers().empty());
    Step(310);
    EXPECT_EQ(TimeScale(), 0.f);
}

// --- Health bars ---------------------------------------------------------------------------------

TEST_F(Hud, AHitDrainsTheHealthBarAtOnePerSecondAndTheTrailingBarAtAQuarter) {
    // The intro is not ended here, so the robot is not alive yet: the bars follow its health all
    // the same.
    MakeStartedHud();
    player->currentHealth = 75.f;  // half of 150
    Step();
    EXPECT_NEAR(hud->imgHealthBar->FillAmount(), 1.f - 1.f / 30.f, 1e-5f);
    EXPECT_NEAR(hud->imgSecondHealthBar->FillAmount(), 1.f - 0.25f / 30.f, 1e-5f);
    Step(14);  // half a second: the health bar has arrived, the trailing bar is an eighth down
    EXPECT_FLOAT_EQ(hud->imgHealthBar->FillAmount(), 0.5f);
    EXPECT_NEAR(hud->imgSecondHealthBar->FillAmount(), 0.875f, 1e-4f);
    // 59 frames in, the strip stands at 1 - 59 x 0.25 / 30, about 0.508, so it is still just above
    // the bar. It arrives at frame 60, and the two frames stepped next pass that point.
    Step(44);
    EXPECT_GT(hud->imgSecondHealthBar->FillAmount(), 0.5f);
    Step(2);  // two seconds: the strip has drained
    EXPECT_FLOAT_EQ(hud->imgSecondHealthBar->FillAmount(), 0.5f);

    // Healing: the health bar rises at the same speed and the trailing bar follows it up more slowly.
    player->currentHealth = 150.f;
    // The bar climbs from 0.5 to 1 in these 15 frames, while the strip gains 0.25 x 0.5 s = 0.125
    // and reaches 0.625.
    Step(15);
    EXPECT_FLOAT_EQ(hud->imgHealthBar->FillAmount(), 1.f);
    EXPECT_NEAR(hud->imgSecondHealthBar->FillAmount(), 0.625f, 1e-4f);
}

TEST_F(Hud, TheBarsRunOnRealTimeAndTheCounterOnGameTime) {
    MakeStartedHud();
    hud->ChangeLayout(1);
    player->currentHealth = 0.f;
    player->currentScore = 300;
    // One second is enough for the bar to empty, and a running counter would reach 300 in its
    // first frame at 333 points a frame. A text of 0 therefore shows that the counter stood still.
    Step(30);
    EXPECT_FLOAT_EQ(hud->imgHealthBar->FillAmount(), 0.f);
    EXPECT_EQ(hud->textScore->String(), "0") << "the counter waits for the game";
    hud->ChangeLayout(0);
    Step(30);
    EXPECT_EQ(hud->textScore->String(), "300");
}

// --- The boss bar --------------------------------------------------------------------------------

TEST_F(Hud, TheBossBarFollowsTheBossLifeAndTheHealthBarAlpha) {
    MakeStartedHud();
    hud->imgHealthBar->SetAlpha(0.4f);  // the HUD animation fades the health bar
    hud->maxLifeEnemy = 1000.f;
    hud->currentLifeEnemy = 1000.f;
    hud->ShowEnemyHealthBar(true);
    Step();
    // The boss bar moves five full lengths per second, a sixth per frame, so six frames fill it.
    // After the drop to 250 of 1000, four frames bring it from 1 to 1/3, and the next ones stop it
    // at 0.25 instead of running past.
    EXPECT_NEAR(hud->imgHealthBarEnemy->FillAmount(), 5.f / 30.f, 1e-5f);
    // Both boss images stay white and copy the health bar's alpha, so the one animated value
    // controls them too.
    EXPECT_EQ(hud->imgHealthBarEnemy->GetColor(), engine::Color(1.f, 1.f, 1.f, 0.4f));
    EXPECT_EQ(hud->imgSecondHealthBarEnemy->GetColor(), engine::Color(1.f, 1.f, 1.f, 0.4f));
    Step(6);
    EXPECT_FLOAT_EQ(hud->imgHealthBarEnemy->FillAmount(), 1.f);
    hud->currentLifeEnemy = 250.f;
    Step(4);
    EXPECT_NEAR(hud->imgHealthBarEnemy->FillAmount(), 1.f - 4.f * 5.f / 30.f, 1e-5f);
    Step(2);
    EXPECT_FLOAT_EQ(hud->imgHealthBarEnemy->FillAmount(), 0.25f);
}

TEST_F(Hud, AHiddenBossBarFadesOutFromOpaqueAndShowsAgainAtOnce) {
    MakeStartedHud();
    hud->maxLifeEnemy = 100.f;
    hud->currentLifeEnemy = 60.f;
    hud->ShowEnemyHealthBar(true);
    // 60 of 100 is a fill of 0.6, reached in four frames at a sixth per frame.
    Step(10);
    ASSERT_FLOAT_EQ(hud->imgHealthBarEnemy->FillAmount(), 0.6f);
    hud->ShowEnemyHealthBar(false);
    EXPECT_EQ(hud->alphaHealthBarEnemy, 1.f);
    // Changed while the bar is hiding, so that the check of the fill means something: a bar that
    // still followed the boss's life would start falling from 0.6.
    hud->currentLifeEnemy = 0.f;
    Step();
    // One frame takes a third off the alpha, starting from 1.
    EXPECT_NEAR(hud->imgHealthBarEnemy->Alpha(), 2.f / 3.f, 1e-5f);
    EXPECT_NEAR(hud->imgSecondHealthBarEnemy->Alpha(), 2.f / 3.f, 1e-5f);
    EXPECT_FLOAT_EQ(hud->imgHealthBarEnemy->FillAmount(), 0.6f);  // the fill stays while it fades
    Step(60);
    // A small bound instead of exactly 0, which leaves room for a fade that comes ever closer to
    // zero without reaching it.
    EXPECT_LT(hud->imgHealthBarEnemy->Alpha(), 1e-6f);

    hud->ShowEnemyHealthBar(true);
    Step();
    EXPECT_EQ(hud->imgHealthBarEnemy->Alpha(), 1.f);  // the health bar's alpha, not a fade-in
}

TEST_F(Hud, ABossBarWithoutAFullLifeYetStaysWhereItIs) {
    MakeStartedHud();
    hud->currentLifeEnemy = 50.f;  // the boss has not written its full life yet
    hud->ShowEnemyHealthBar(true);
    Step(5);
    EXPECT_EQ(hud->imgHealthBarEnemy->FillAmount(), 0.f);
    // Until now there was no full life to divide by, so the bar waited. With it, 50 of 100 gives
    // 0.5, and at a sixth per frame three of the five frames get there.
    hud->maxLifeEnemy = 100.f;
    Step(5);
    EXPECT_FLOAT_EQ(hud->imgHealthBarEnemy->FillAmount(), 0.5f);
}

// --- The score counter ---------------------------------------------------------------------------

TEST_F(Hud, TheCounterCountsUpInWhiteAtTwiceItsSizeAndRestsReadable) {
    MakeStartedHud();
    EXPECT_EQ(hud->textScore->String(), "0");
    EXPECT_EQ(hud->textScore->GetColor(), HudManager::kScoreColor);
    EXPECT_EQ(hud->textScore->GetColor().a, 1.f);
    Step(10);  // the label has eased to its resting size
    ASSERT_FLOAT_EQ(hud->textScore->FontSize(), 55.f);

    player->currentScore = 1000;  // 10000 points per second: three frames
    Step();
    // Each frame adds 10000 / 30, about 333.3 points, and the label drops the fraction: 333.3,
    // 666.7 and 1000 read as 333, 666 and 1000.
    EXPECT_EQ(hud->textScore->String(), "333");
    EXPECT_EQ(hud->textScore->GetColor(), engine::Color::White());
    // The start of a run sets the size to 110, twice the resting 55, and the same frame already
    // eases it by 250 / 30, to about 101.7.
    EXPECT_NEAR(hud->textScore->FontSize(), 110.f - 250.f / 30.f, 1e-3f);
    Step();
    EXPECT_EQ(hud->textScore->String(), "666");
    EXPECT_NEAR(hud->textScore->FontSize(), 110.f - 2.f * 250.f / 30.f, 1e-3f);  // grown once per run
    Step();
    EXPECT_EQ(hud->textScore->String(), "1000");
    EXPECT_EQ(hud->textScore->GetColor(), HudManager::kScoreColor);
    // The size is 85 when the count ends, so four more frames at 8.33 each bring it to 55, where
    // it has to stop.
    Step(10);
    EXPECT_FLOAT_EQ(hud->textScore->FontSize(), 55.f);

    // The next points start a new run: the label grows again.
    player->currentScore = 2000;
    Step();
    // The second run goes on from the 1000 already shown instead of starting at 0 again.
    EXPECT_EQ(hud->textScore->String(), "1333");
    EXPECT_NEAR(hud->textScore->FontSize(), 110.f - 250.f / 30.f, 1e-3f);
}

TEST_F(Hud, TheCounterTakesTheColourTheLabelHadAsItsRestingColour) {
    MakeStartedHud();
    const engine::Color blue(0.2f, 0.4f, 1.f, 1.f);
    hud->textScore->SetColor(blue);  // as the HUD animation may have left it
    player->currentScore = 5000;
    Step();
    // The label's own colour is noted as the run starts, before white replaces it, and is put back
    // at the end. The 5000 points take 15 frames, so the 20 stepped next are enough to finish.
    EXPECT_EQ(hud->textColorScore, blue);
    Step(20);
    EXPECT_EQ(hud->textScore->String(), "5000");
    EXPECT_EQ(hud->textScore->GetColor(), blue);
}

TEST_F(Hud, WithoutARobotTheCounterKeepsItsValueAndEasesItsSize) {
    MakeStartedHud();
    player->currentScore = 400;
    Step(2);
    ASSERT_EQ(hud->textScore->String(), "400");
    hud->textScore->SetFontSize(100.f);
    // Without a robot there is no score to read, so the text holds at 400. The size does not
    // depend on the robot and goes on shrinking: three frames at 8.33 take it from 100 to 75.
    world.Destroy(&player->gameObject());
    Step(3);
    EXPECT_EQ(hud->textScore->String(), "400");
    EXPECT_NEAR(hud->textScore->FontSize(), 100.f - 3.f * 250.f / 30.f, 1e-3f);
}

// --- Options -------------------------------------------------------------------------------------

struct ControllerCase {
    // The button's number, which is also the controller's: 0 joystick, 1 accelerometer, 2 arrows,
    // 3 keyboard. The calibrate button belongs to the accelerometer alone.
    int index;
    bool calibrate;
    bool markers[4];
};

class ControllerButtons : public HudWorld, public ::testing::WithParamInterface<ControllerCase> {};

TEST_P(ControllerButtons, ShowTheChoice) {
    const ControllerCase& c = GetParam();
    MakeStartedHud();
    hud->SetController(c.index);
    EXPECT_EQ(static_cast<int>(hud->controller), c.index);
    EXPECT_EQ(hud->objBtnCalibrate->ActiveSelf(), c.calibrate);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(hud->pointerDownObj[i]->ActiveSelf(), c.markers[i]) << "marker " << i;
        // The icon has to agree with the marker at the same index: white for the chosen
        // controller, black for the others.
        EXPECT_EQ(hud->iconToggle[i]->GetColor(), c.markers[i] ? engine::Color::White() : engine::Color::Black())
            << "icon " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Hud, ControllerButtons,
    ::testing::Values(ControllerCase{0, false, {true, false, false, false}},
                      ControllerCase{1, true, {false, true, false, false}},
                      ControllerCase{2, false, {false, false, true, false}},
                      ControllerCase{3, false, {false, false, false, true}}));

TEST_F(Hud, AnUnknownControllerIsRefusedAndTheChoiceStays) {
    MakeStartedHud();  // the stored arrows
    // Moves away from the stored arrows first, so that a refused number that reset the choice to
    // the arrows could be told from one that left it alone.
    hud->SetController(3);
    EXPECT_EQ(hud->controller, Controller::KEYBOARD);

    engine::LogCapture log;
    hud->SetController(4);
    hud->SetController(-1);
    EXPECT_EQ(hud->controller, Controller::KEYBOARD);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no controller 4"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no controller -1"));
}

TEST_F(Hud, LeavingThePauseWindowSavesTheOptionsAndAppliesThem) {
    MakeStartedHud();
    int storeVolumeEvents = 0;
    engine::Subscription storeVolume =
        SettingsManager::OnVolumeUpdated.Subscribe([&] { ++storeVolumeEvents; });
    hud->ChangeLayout(1);
    hud->SetController(0);
    hud->sliderSound->SetValue(0.3f);
    hud->sliderMusic->SetValue(0.2f);
    hud->sliderSfx->SetValue(0.1f);
    // Lets the slider hold 2.7. The save cuts it to 2, which is MEDIUM; rounding would have given
    // 3, which is HIGH.
    hud->sliderQuality->SetWholeNumbers(false);
    hud->sliderQuality->SetValue(2.7f);
    // A button press alone does not change the controls yet.
    EXPECT_EQ(input->controllerType, InputManager::ControllerType::ARROW);
    EXPECT_EQ(SettingsManager::Controller(), Controller::ARROW);

    hud->ChangeLayout(0);
    EXPECT_EQ(SettingsManager::Controller(), Controller::JOYSTICK);
    EXPECT_FLOAT_EQ(SettingsManager::SoundVolume(), 0.3f);
    EXPECT_FLOAT_EQ(SettingsManager::MusicVolume(), 0.2f);
    EXPECT_FLOAT_EQ(SettingsManager::SfxVolume(), 0.1f);
    EXPECT_EQ(SettingsManager::Quality(), Quality::MEDIUM);  // truncated
    EXPECT_EQ(world.QualityLevel(), 2);
    EXPECT_EQ(input->controllerType, InputManager::ControllerType::JOYSTICK);
    EXPECT_EQ(volumeUpdated, 1);
    // The settings raise their event once for each of the three volumes written, while
    // volumeUpdated counts the save as a whole.
    EXPECT_EQ(storeVolumeEvents, 3);
}

TEST_F(Hud, AQualityOutsideTheLevelsIsStoredAsTheNearestLevel) {
    MakeStartedHud();
    // The range is widened so that 7 can reach the save, which has to bring it down to 4, the
    // highest level, both in the store and in the world.
    hud->sliderQuality->SetRange(0.f, 9.f);
    hud->sliderQuality->SetValue(7.f);
    hud->ChangeLayout(1);
    hud->ChangeLayout(0);
    EXPECT_EQ(SettingsManager::Quality(), Quality::VERY_HIGH);
    EXPECT_EQ(world.QualityLevel(), 4);
}

// --- End flows -----------------------------------------------------------------------------------

enum class Flow { RESTART, NEXT, MENU };

struct FlowCase {
    const char* name;
    Flow flow;
    int level;
    int city;
    int levelAfter;
    int cityAfter;
    const char* tag;
    LoadingManager::GameType type;
};

class EndFlows : public HudWorld, public ::testing::WithParamInterface<FlowCase> {
protected:
    void Run(Flow flow) {
        switch (flow) {
            case Flow::RESTART:
                hud->Restart();
                break;
            case Flow::NEXT:
                hud->Next();
                break;
            case Flow::MENU:
                hud->LoadMainMenu();
                break;
        }
    }
};

TEST_P(EndFlows, FadeOutAtSpeedEightThenSaveTheOptionsAndLoadTheMode) {
    const FlowCase& c = GetParam();
    SettingsManager::SetSelectedLevel(c.level);
    SettingsManager::SetSelectedCity(c.city);
    SettingsManager::SetJumpToBoss(1);  // left over from an earlier run
    MakeStartedHud();
    EndIntro();
    player->currentScore = 4321;
    hud->ChangeLayout(3);
    hud->SetController(1);  // pressed and never saved through the pause window

    Run(c.flow);
    EXPECT_EQ(fade->_tag, c.tag);
    EXPECT_EQ(FadeTransition::alphaTarget, 1.f);
    EXPECT_EQ(FadeTransition::_speed, 8.f);
    // No prism boss is in this scene, so each way out has to clear the flag set above; left at 1,
    // it would carry over into the next run.
    EXPECT_EQ(SettingsManager::JumpToBoss(), 0);
    EXPECT_EQ(SettingsManager::SelectedLevel(), c.levelAfter);
    EXPECT_EQ(SettingsManager::SelectedCity(), c.cityAfter);
    // The score is checked for a restart alone; these cases leave open what the other two exits do
    // with it.
    if (c.flow == Flow::RESTART) {
        EXPECT_EQ(SettingsManager::SaveScore(), 4321);
    }

    // The fade's first step comes half a second after the scene started; speed 8 takes 12 steps.
    EXPECT_GT(FramesUntilSceneIs(LoadingManager::kLoadingScene), 0);
    EXPECT_EQ(LoadingManager::gameType, c.type);
    // Read after the scene has changed, because the options are saved when the fade has finished.
    // That save is what carries the button pressed above into the store.
    EXPECT_EQ(SettingsManager::Controller(), Controller::ACCELEROMETER);
}

// The city follows from the level that comes next, not from the stored city: 12 leads to 13 in
// city 0, 29 to 30 in city 1, and 10 with city 1 stored to 11 in city 0. Level 79 is the last of
// the 80, so it stays at 79. Restart and Menu keep both values.
INSTANTIATE_TEST_SUITE_P(
    Hud, EndFlows,
    ::testing::Values(
        FlowCase{"Restart", Flow::RESTART, 12, 0, 12, 0, "challenge", LoadingManager::GameType::CHALLENGE},
        FlowCase{"Next", Flow::NEXT, 12, 0, 13, 0, "challenge", LoadingManager::GameType::CHALLENGE},
        FlowCase{"NextIntoTheSecondCity", Flow::NEXT, 29, 0, 30, 1, "challenge",
                 LoadingManager::GameType::CHALLENGE},
        FlowCase{"NextInTheSecondCity", Flow::NEXT, 45, 1, 46, 1, "challenge",
                 LoadingManager::GameType::CHALLENGE},
        FlowCase{"NextAfterTheLastLevelReplaysIt", Flow::NEXT, 79, 1, 79, 1, "challenge",
                 LoadingManager::GameType::CHALLENGE},
        // A first-city level with the second city stored (the menu showed it locked): the next level is
        // played, and stored, in its own city.
        FlowCase{"NextStoresTheCityOfTheNextLevel", Flow::NEXT, 10, 1, 11, 0, "challenge",
                 LoadingManager::GameType::CHALLENGE},
        FlowCase{"Menu", Flow::MENU, 12, 0, 12, 0, "menu", LoadingManager::GameType::MENU}),
    [](const ::testing::TestParamInfo<FlowCase>& param) { return std::string(param.param.name); });

TEST_F(Hud, RestartAndNextFadeOutWithTheStoredGameMode) {
    // The stored mode becomes the fade's tag, and at the end of the fade that tag is turned into
    // the game type to load.
    SettingsManager::SetCurrentGameMode("survivor");
    MakeStartedHud();
    hud->Restart();
    EXPECT_EQ(fade->_tag, "survivor");
    EXPECT_GT(FramesUntilSceneIs(LoadingManager::kLoadingScene), 0);
    EXPECT_EQ(LoadingManager::gameType, LoadingManager::GameType::SURVIVOR);
}

TEST_F(Hud, AFadeOutWithATagOfNoModeOnlySavesTheOptions) {
    MakeStartedHud();
    hud->sliderSfx->SetValue(0.35f);
    // Raised directly, without running a fade, with a tag that names no mode: the options are
    // saved before or regardless of the tag, but no scene is loaded for it.
    FadeTransition::onDoneFadeOUT.Raise("credits");
    EXPECT_FLOAT_EQ(SettingsManager::SfxVolume(), 0.35f);
    EXPECT_EQ(volumeUpdated, 1);
    // Gives a scene change two frames to take place before the test checks that there was none.
    Step(2);
    EXPECT_EQ(world.ActiveSceneName(), LoadingManager::kMenuScene);
    EXPECT_EQ(LoadingManager::gameType, LoadingManager::GameType::MENU);
}

TEST_F(Hud, TheEndFlowsLeaveAFrozenEndAfterADeath) {
    MakeStartedHud();
    EndIntro();
    Player::OnPlayerDead.Raise();
    // 310 frames carry the slow motion past its 300, so the restart below begins with time fully
    // stopped and the way out must not wait for the game clock.
    Step(310);
    ASSERT_EQ(TimeScale(), 0.f);
    hud->Restart();
    EXPECT_GT(FramesUntilSceneIs(LoadingManager::kLoadingScene), 0);
    EXPECT_EQ(LoadingManager::gameType, LoadingManager::GameType::CHALLENGE);
}

TEST_F(Hud, TheEndFlowsLeaveTheSlowMotionOfADeathWithoutFreezingOnTheWay) {
    MakeStartedHud();
    EndIntro();
    Player::OnPlayerDead.Raise();
    // The stop is due around frame 300, about five frames away, and a fade at speed 8 takes 12
    // steps, so the two would meet halfway through the fade.
    Step(295);  // the freeze is due in a few frames, while the fade runs
    hud->LoadMainMenu();
    EXPECT_GT(FramesUntilSceneIs(LoadingManager::kLoadingScene), 0);
    EXPECT_EQ(LoadingManager::gameType, LoadingManager::GameType::MENU);
}

TEST_F(Hud, TheQuitQuestionLeavesForTheMenu) {
    MakeStartedHud();
    EndIntro();
    hud->ChangeLayout(1);
    hud->ChangeLayout(2);
    // Time has been at 0 since the pause window opened, so this exit too has to work from a
    // stopped game.
    hud->LoadMainMenu();
    EXPECT_GT(FramesUntilSceneIs(LoadingManager::kLoadingScene), 0);
    EXPECT_EQ(LoadingManager::gameType, LoadingManager::GameType::MENU);
}

TEST_F(Hud, ARestartDuringAPrismBossFightResumesAtTheBossWithTheScoreReached) {
    MakeStartedHud();
    EndIntro();
    engine::GameObject& boss = world.CreateObject("Prism");
    boss.AddComponent<skyrail::PrismBossManager>().SetEnabled(false);  // only its presence counts here
    player->currentScore = 7700;
    hud->Restart();
    // The boss in the scene turns the flag on, where the same restart without one leaves it at 0.
    // The score is stored either way.
    EXPECT_EQ(SettingsManager::JumpToBoss(), 1);
    EXPECT_EQ(SettingsManager::SaveScore(), 7700);
    EXPECT_EQ(fade->_tag, "challenge");
}

// --- Power-up timer ------------------------------------------------------------------------------

TEST_F(Hud, TheTimedPowerUpsStartAndStopTheDialThroughTheHud) {
    MakeStartedHud();
    hud->TimeViewerSetup(6.f);
    EXPECT_TRUE(timeViewer->gameObject().ActiveSelf());
    EXPECT_EQ(timeViewer->maxValue, 6.f);
    // A length of zero is the signal to stop: it hides the dial.
    hud->TimeViewerSetup(0.f);
    EXPECT_FALSE(timeViewer->gameObject().ActiveSelf());
    hud->timeViewer.Reset();
    hud->TimeViewerSetup(3.f);  // a HUD without a dial ignores it
}

// Two timed power-ups at once (the sphere lives 40 s, longer than the shared cooldown): the dial shows the one
// started last for as long as it runs, goes back to the earlier one with what it has left, and hides only
// when none runs. The sphere is the real one, whose end used to hide the dial under a running laser.
TEST_F(Hud, TheDialShowsThePowerUpThatRunsForAsLongAsItRuns) {
    using skyrail::PowerUpManager;
    MakeStartedHud();
    // A handle, not a reference: the sphere removes itself while the test goes on.
    engine::Ref<skyrail::PowerUpSphere> sphere = &world.CreateObject("Sphere").AddComponent<skyrail::PowerUpSphere>();
    auto& pulsar = world.CreateObject("Pulsar").AddComponent<Owner>();
    auto& laser = world.CreateObject("Laser").AddComponent<Owner>();
    // Turns seconds into a whole number of frames; the added half rounds to the nearest, so a
    // float slightly below a whole count does not lose a frame.
    const auto seconds = [this](float s) { Step(static_cast<int>(s * 30.f + 0.5f)); };
    // Joins visibility and owner in one value: the index of the power-up on the dial, or -1 when
    // the dial is hidden.
    const auto dial = [this] { return timeViewer->gameObject().ActiveSelf() ? hud->TimerPowerUp() : -1; };
    Step();  // the sphere's first frame starts the dial
    EXPECT_EQ(dial(), PowerUpManager::kSphereIndex);

    seconds(21.f);
    // Started 21 s into the sphere's 40, the pulsar takes over the dial while the sphere's time
    // goes on running behind it.
    hud->TimeViewerSetup(5.f, pulsar, PowerUpManager::kPulsarIndex);
    EXPECT_EQ(dial(), PowerUpManager::kPulsarIndex);
    EXPECT_EQ(timeViewer->maxValue, 5.f);
    seconds(5.f);
    // Stops the pulsar's entry alone, found by its owner and index, so the sphere's is still there
    // to return to.
    hud->TimeViewerSetup(0.f, pulsar, PowerUpManager::kPulsarIndex);
    EXPECT_EQ(dial(), PowerUpManager::kSphereIndex) << "back to the sphere, which still runs";
    EXPECT_EQ(timeViewer->maxValue, 40.f);
    // 40 - 21 - 5 leaves 14 s, which shows that the sphere's clock did not wait while it was
    // covered. The tolerance allows for about three frames.
    EXPECT_NEAR(timeViewer->currentValue, 14.f, 0.1f);

    seconds(4.f);
    hud->TimeViewerSetup(30.f, laser, PowerUpManager::kLaserIndex);
    EXPECT_EQ(dial(), PowerUpManager::kLaserIndex);
    seconds(11.f);  // the sphere's end, 40 s in, and its removal half a second later
    // 21 + 5 + 4 + 11 makes 41 s, past the sphere's end and its removal. Without this check the
    // dial could still show the laser simply because the sphere had not ended yet.
    ASSERT_FALSE(sphere);
    EXPECT_EQ(dial(), PowerUpManager::kLaserIndex) << "the laser still runs";
    // The laser has used 11 of its 30 s, so the sphere's end neither stopped nor restarted its
    // clock.
    EXPECT_NEAR(timeViewer->currentValue, 19.f, 0.1f);
    hud->TimeViewerSetup(0.f, laser, PowerUpManager::kLaserIndex);
    EXPECT_EQ(dial(), -1);
}

}  // namespace
}  // namespace game_hud_test
