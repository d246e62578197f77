// The HUD of a city scene worked the way a player works it: every control wired to the HUD manager and the
// input manager, the HUD coming in with the level, the pause window and the quit question opening while time
// stands still (by the pause button and by Escape), the options and controller choice, the fingers on the
// on-screen controls, the power-up dial, and the end window with its way on to the next level.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <utility>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "LevelWorld.h"
#include "content/hud/HudCanvas.h"
#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SceneResolution.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "content/hud/PowerUpButtons.h"
#include "content/powerups/PowerUpLook.h"
#include "engine/ui/Icons.h"
#include "game/powerups/PowerUpManager.h"
#include "game/powerups/PowerUpSphere.h"
#include "content/hud/WindowNavigation.h"
#include "game/core/AnimationManager.h"
#include "game/core/CameraManager.h"
#include "game/hud/EndWindow.h"
#include "game/hud/GamesService.h"
#include "game/hud/HintsManager.h"
#include "game/hud/LevelBanner.h"
#include "game/platform/SaveScreenshot.h"
#include "game/platform/ScreenCapture.h"
#include "game/platform/ScreenCaptureService.h"
#include "engine/render/Bitmap.h"
#include "game/hud/TimeViewer.h"
#include "game/enemies/SpikeWheel.h"
#include "game/player/Accelerometer.h"
#include "game/player/MovementArrow.h"
#include "game/player/MovementArrowButton.h"
#include "game/player/SimpleShot.h"

namespace {

using skyrail::HudManager;
using Window = HudManager::Window;

// The tests work the HUD through the screen: TapAt presses the spot where a control lies, so a
// control that is covered, switched off or not wired fails the test, where a direct call of its
// handler would pass. After a tap that opens or closes a window, Settle() lets the animation end
// before states and scales are read.
class HudInCity : public content_test::LevelWorld {
protected:
    // Paths start below the HUD object, as in "Top/PauseButton". The object must exist, since a
    // reference cannot say "not found"; the message names the path that failed. An ASSERT cannot
    // stand here, because a fatal assertion needs a function that returns void.
    engine::GameObject& At(const std::string& path) {
        engine::Transform* found = Hud().transform().Find(path);
        EXPECT_NE(found, nullptr) << path;
        return found->gameObject();
    }
    // The press goes to the middle of the control's rectangle as it lies at this moment, and
    // whatever takes presses at that point gets it.
    void TapAt(const std::string& path) { Tap(CentreOf(At(path))); }
    // Lets the HUD's unscaled animations finish.
    void Settle() { Step(25); }
    // While a window opens or closes this can name a passing state such as "PauseIn", so call
    // Settle() first when a resting state such as "Paused" is expected.
    std::string HudState() { return Hud().anim->CurrentStateName(); }
};

TEST_F(HudInCity, EveryReferenceOfTheHudAndTheControlsIsSet) {
    // Loaded without StartLevel, so the HUD is seen as the scene sets it up: the dial, the end
    // window and the best-score mark must still be off.
    world.LoadSceneNow("City_00");
    Step();
    HudManager& hud = Hud();
    EXPECT_NE(hud.gameObject().GetComponent<engine::Canvas>(), nullptr);
    EXPECT_LT(hud.gameObject().GetComponent<engine::Canvas>()->SortOrder(), 1000) << "under the screen fade";
    // The references have different types, and a braced list in a loop needs one type, hence the
    // casts to const void*.
    for (const void* ref :
         {static_cast<const void*>(hud.timeViewer.Get()), static_cast<const void*>(hud.imgHealthBar.Get()),
          static_cast<const void*>(hud.imgSecondHealthBar.Get()),
          static_cast<const void*>(hud.imgHealthBarEnemy.Get()),
          static_cast<const void*>(hud.imgSecondHealthBarEnemy.Get()),
          static_cast<const void*>(hud.objBlur.Get()), static_cast<const void*>(hud.anim.Get()),
          static_cast<const void*>(hud.textScore.Get()), static_cast<const void*>(hud.textUsername.Get()),
          static_cast<const void*>(hud.objBtnCalibrate.Get())})
        EXPECT_NE(ref, nullptr);
    for (engine::Image* bar :
         {hud.imgHealthBar.Get(), hud.imgSecondHealthBar.Get(), hud.imgHealthBarEnemy.Get()})
        EXPECT_EQ(bar->ImageType(), engine::Image::Type::Filled);
    // A volume is a fraction from 0 to 1. With whole numbers the slider could give just silence or
    // full volume, and a stored 0.3 could not be shown.
    for (engine::Slider* volume : {hud.sliderSound.Get(), hud.sliderMusic.Get(), hud.sliderSfx.Get()}) {
        ASSERT_NE(volume, nullptr);
        EXPECT_EQ(volume->MinValue(), 0.f);
        EXPECT_EQ(volume->MaxValue(), 1.f);
        EXPECT_FALSE(volume->WholeNumbers());
    }
    ASSERT_NE(hud.sliderQuality.Get(), nullptr);
    // The slider's value is the quality level itself: VERY_LOW is 0, HIGH is 3 and the top is 4.
    // Whole numbers keep the handle from resting between two levels.
    EXPECT_EQ(hud.sliderQuality->MaxValue(), 4.f);
    EXPECT_TRUE(hud.sliderQuality->WholeNumbers());
    // One entry for each way to control the robot, in a fixed order that other tests here rely on:
    // 0 is the joystick, 1 tilt, 2 the arrows, 3 the keyboard. The sizes are asserted first
    // because the loop below indexes both lists.
    ASSERT_EQ(hud.pointerDownObj.size(), 4u);
    ASSERT_EQ(hud.iconToggle.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NE(hud.pointerDownObj[i].Get(), nullptr);
        EXPECT_NE(hud.iconToggle[i].Get(), nullptr);
    }
    EXPECT_TRUE(hud.anim->UsesUnscaledTime()) << "the pause windows play while time stands still";
    // The animations are looked up by name, so a renamed state shows up here as a negative index
    // instead of as a window that fails to open.
    for (const char* state : {"HudIn", "PauseIn", "PauseOut", "AskIn", "AskOut", "EndIn"})
        EXPECT_GE(hud.anim->Controller()->FindState(state), 0) << state;
    EXPECT_FALSE(hud.timeViewer->gameObject().ActiveSelf()) << "the dial waits for a power-up";
    ASSERT_NE(hud.timeViewer->img.Get(), nullptr);
    EXPECT_EQ(hud.timeViewer->img->GetFillMethod(), engine::Image::FillMethod::Radial360);

    skyrail::InputManager& input = Controls();
    ASSERT_NE(input.accelerometerMovement.Get(), nullptr);
    for (skyrail::Joystick* stick : {input.joystickSentry.Get(), input.joystickMovement.Get()}) {
        ASSERT_NE(stick, nullptr);
        // The base is the first child's image, the knob the image of its first child.
        engine::Transform* base = stick->transform().GetChild(0);
        // Fatal, because the next lines go on through this child to its own child; a plain
        // expectation would carry on with a null pointer.
        ASSERT_NE(base, nullptr);
        EXPECT_NE(base->gameObject().GetComponent<engine::Image>(), nullptr);
        ASSERT_NE(base->GetChild(0), nullptr);
        EXPECT_NE(base->GetChild(0)->gameObject().GetComponent<engine::Image>(), nullptr);
        EXPECT_TRUE(stick->GetComponent<engine::Image>()->RaycastTarget()) << "its area takes the presses";
    }
    skyrail::MovementArrow& arrows = *input.arrowMovement;
    EXPECT_EQ(arrows.pauseImg.Get(), At("Top/PauseButton").GetComponent<engine::Image>());
    // The link is checked in both directions: the arrows hold a button's rectangle, and the button
    // found on that rectangle must point back to these same arrows. Index 0 has to carry direction
    // 1 and index 1 direction -1, or the robot would ride the wrong way.
    for (int i = 0; i < 2; ++i) {
        ASSERT_NE(arrows.rects[static_cast<size_t>(i)].Get(), nullptr);
        ASSERT_NE(arrows.imgs[static_cast<size_t>(i)].Get(), nullptr);
        auto* button = arrows.rects[static_cast<size_t>(i)]->GetComponent<skyrail::MovementArrowButton>();
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->arrows.Get(), &arrows);
        EXPECT_EQ(button->dir, i == 0 ? 1 : -1) << "the first is the right arrow";
        EXPECT_EQ(arrows.rects[static_cast<size_t>(i)]->SizeDelta().x, skyrail::MovementArrow::kRestSize);
    }

    // At() finds objects that are switched off too, which the end window is until the level is
    // over.
    engine::GameObject& endObject = At("EndWindow");
    auto* end = endObject.GetComponent<skyrail::EndWindow>();
    ASSERT_NE(end, nullptr);
    EXPECT_FALSE(endObject.ActiveSelf());
    EXPECT_NE(end->textTitle.Get(), nullptr);
    EXPECT_NE(end->textScore.Get(), nullptr);
    EXPECT_NE(end->textCenterTitle.Get(), nullptr);
    ASSERT_NE(end->bestScoreObj.Get(), nullptr);
    EXPECT_FALSE(end->bestScoreObj->ActiveSelf());
    ASSERT_NE(end->nextObj.Get(), nullptr);
    EXPECT_NE(end->nextObj->GetComponent<engine::Button>(), nullptr);
    // Compared with an empty list instead of by its size, so that a failure prints the errors
    // themselves.
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(HudInCity, TheHudComesInWhenTheIntroIsOver) {
    world.LoadSceneNow("City_00");
    skyrail::GameManager::instance->spawnsTest = true;
    // Ten frames are a third of a second at the 30 frames per second these tests step with, well
    // inside the intro, so nothing of the HUD may show yet.
    Step(10);
    EXPECT_EQ(HudState(), "Hidden");
    EXPECT_FALSE(At("Top").ActiveSelf());
    EXPECT_FALSE(At("Controls").ActiveSelf());
    // The player coming alive marks the end of the intro. A result above zero means that it
    // happened within the limit of 220 frames, a little over seven seconds.
    ASSERT_GT(StepUntil([] { return skyrail::Player::alive; }, 220), 0);
    Settle();
    EXPECT_EQ(HudState(), "Hud");
    EXPECT_TRUE(At("Top").ActiveSelf());
    EXPECT_TRUE(At("Controls").ActiveSelf());
    // Compared exactly: the entrance has to end on its last pose at full size and full opacity,
    // not somewhere close to it.
    EXPECT_EQ(At("Top").transform().LocalScale().x, 1.f);
    EXPECT_EQ(Hud().imgHealthBar->Alpha(), 1.f);
    EXPECT_EQ(At("Top/PauseButton").GetComponent<engine::Image>()->Alpha(), 1.f);
    // The default controller: the arrows and the aim stick.
    EXPECT_TRUE(At("Controls/Arrows").ActiveSelf());
    EXPECT_TRUE(At("Controls/AimStick").ActiveSelf());
    EXPECT_FALSE(At("Controls/MoveStick").ActiveSelf());
    EXPECT_EQ(Hud().textScore->String(), "0");
}

TEST_F(HudInCity, ThePauseButtonStopsTheGameAndTheWindowsOpenWhileTimeStandsStill) {
    StartLevel();
    Settle();
    TapAt("Top/PauseButton");
    // The window number and the time scale change with the tap itself, so they are checked before
    // Settle(); the animation and the active objects follow after it.
    EXPECT_EQ(Hud().currentWindow, static_cast<int>(Window::PAUSE));
    EXPECT_EQ(world.time().timeScale, 0.f);
    Settle();
    EXPECT_EQ(HudState(), "Paused");
    EXPECT_TRUE(At("PauseWindow").ActiveSelf());
    EXPECT_EQ(At("PauseWindow").transform().LocalScale().x, 1.f);
    EXPECT_TRUE(Hud().objBlur->ActiveSelf());
    // The blurred game under the window takes no presses.
    Tap(CentreOf(At("Controls/Arrows/ArrowLeft")));
    EXPECT_EQ(Controls().arrowMovement->inputTarget.x, 0.f);
    EXPECT_EQ(Hud().currentWindow, static_cast<int>(Window::PAUSE));

    TapAt("PauseWindow/QuitButton");
    Settle();
    EXPECT_EQ(Hud().currentWindow, static_cast<int>(Window::QUIT));
    EXPECT_TRUE(At("QuitQuestion").ActiveSelf());
    EXPECT_FALSE(At("PauseWindow").ActiveSelf());
    TapAt("QuitQuestion/StayButton");
    Settle();
    EXPECT_EQ(Hud().currentWindow, static_cast<int>(Window::PAUSE));
    EXPECT_TRUE(At("PauseWindow").ActiveSelf());
    EXPECT_FALSE(At("QuitQuestion").ActiveSelf());
    // Going to the question and back is still one pause. If either step set the time scale back to
    // 1, the game would run on behind the window.
    EXPECT_EQ(world.time().timeScale, 0.f);

    TapAt("PauseWindow/ResumeButton");
    Settle();
    EXPECT_EQ(Hud().currentWindow, static_cast<int>(Window::DEFAULT));
    EXPECT_EQ(world.time().timeScale, 1.f);
    EXPECT_FALSE(At("PauseWindow").ActiveSelf());
    EXPECT_FALSE(Hud().objBlur->ActiveSelf());
}

TEST_F(HudInCity, AFingerHeldThroughThePauseIsLetGoOfAsUsual) {
    StartLevel();
    Settle();
    const engine::Rect area = At("Controls/AimStick").GetComponent<engine::RectTransform>()->ScreenRect();
    // A point 70 percent across and 30 percent up the stick's area, so the press stays on the
    // stick wherever the layout puts that area.
    const engine::Vec2 press{area.x + area.width * 0.7f, area.y + area.height * 0.3f};
    Touch(2, press, engine::TouchPhase::Began);
    Touch(2, press + engine::Vec2{0.f, 100.f}, engine::TouchPhase::Moved);
    // The finger is still down when the game pauses. It is lifted while time stands still, and the
    // second Escape goes back to the game with no finger on the screen.
    PressKey(engine::Key::Escape);
    Settle();
    // If the stick missed a release that comes during the pause, its last upward input would still
    // be there after the pause and the robot would fire with nobody touching it.
    Touch(2, press + engine::Vec2{0.f, 100.f}, engine::TouchPhase::Ended);
    PressKey(engine::Key::Escape);
    Settle();
    EXPECT_EQ(Controls().joystickSentry->input, engine::Vec2{}) << "the robot does not go on firing";
    EXPECT_EQ(Robot().shootAngle, 0.f);
}

TEST_F(HudInCity, TheWaysOutOfALevelLeadWhereTheySay) {
    // Each row is one button, the window it sits in, the scene it must lead to and the level that
    // must be selected afterwards.
    struct Case {
        const char* button;  // pressed in the pause window (after QUIT for LEAVE) or the end window
        bool end;
        const char* scene;
        int level;
    };
    // Each row starts from level 3, so a 3 in the last column means that the button leaves the
    // selection alone; NEXT alone moves it on, to 4.
    for (Case c : {Case{"PauseWindow/RestartButton", false, "City_00", 3},
                   Case{"QuitQuestion/LeaveButton", false, "Menu", 3},
                   Case{"EndWindow/RetryButton", true, "City_00", 3}, Case{"EndWindow/MenuButton", true, "Menu", 3},
                   Case{"EndWindow/NextButton", true, "City_00", 4}}) {
        SCOPED_TRACE(c.button);
        // Started afresh for each row, since the row before has left the city for another scene.
        StartLevel("City_00", true, 3);
        Settle();
        if (c.end) {
            // Completes the level, which opens the end window without a battle having to be played
            // out.
            skyrail::GameManager::instance->CheckSpawns(false);
        } else {
            TapAt("Top/PauseButton");
            Settle();
            // LEAVE belongs to the quit question, which opens from the pause window, so this row
            // needs one more tap than RESTART.
            if (std::string(c.button).starts_with("Quit")) TapAt("PauseWindow/QuitButton");
        }
        Settle();
        TapAt(c.button);
        // The way out has two legs: the fade to the Loading scene within 60 frames, then the
        // target scene within 10 more. The level is checked in between, because it has to be
        // stored by the time the Loading scene is there.
        ASSERT_GT(StepUntil([&] { return world.ActiveSceneName() == "Loading"; }, 60), 0) << "through a fade";
        EXPECT_EQ(skyrail::SettingsManager::SelectedLevel(), c.level);
        EXPECT_GT(StepUntil([&] { return world.ActiveSceneName() == c.scene; }, 10), 0);
    }
}

// One Escape goes back by one window: from the quit question to the pause window, and from there
// to the game. Time starts again with the last step alone.
TEST_F(HudInCity, EscapeOpensThePauseWindowAndStepsBackOutOfIt) {
    StartLevel();
    Settle();
    PressKey(engine::Key::Escape);
    EXPECT_EQ(Hud().currentWindow, static_cast<int>(Window::PAUSE));
    EXPECT_EQ(world.time().timeScale, 0.f);
    TapAt("PauseWindow/QuitButton");
    PressKey(engine::Key::Escape);
    EXPECT_EQ(Hud().currentWindow, static_cast<int>(Window::PAUSE)) << "from the question back to the window";
    PressKey(engine::Key::Escape);
    EXPECT_EQ(Hud().currentWindow, static_cast<int>(Window::DEFAULT));
    EXPECT_EQ(world.time().timeScale, 1.f);
    // Once the level is over Escape does nothing.
    Hud().ChangeLayout(HudManager::kEndLayout);
    PressKey(engine::Key::Escape);
    EXPECT_EQ(Hud().currentWindow, HudManager::kEndLayout);
}

TEST_F(HudInCity, TheOptionsShowTheStoredSettingsAndKeepWhatIsChanged) {
    // Stored before the level starts, because the sliders and the world's quality have to take
    // their first values from the settings. Three different volumes show up a slider that is wired
    // to the wrong setting.
    skyrail::SettingsManager::SetSoundVolume(0.3f);
    skyrail::SettingsManager::SetMusicVolume(0.6f);
    skyrail::SettingsManager::SetSfxVolume(0.9f);
    skyrail::SettingsManager::SetQuality(skyrail::Quality::HIGH);
    StartLevel();
    EXPECT_FLOAT_EQ(Hud().sliderSound->Value(), 0.3f);
    EXPECT_FLOAT_EQ(Hud().sliderMusic->Value(), 0.6f);
    EXPECT_FLOAT_EQ(Hud().sliderSfx->Value(), 0.9f);
    EXPECT_EQ(Hud().sliderQuality->Value(), 3.f);
    EXPECT_EQ(world.QualityLevel(), 3);
    TapAt("Top/PauseButton");
    Settle();
    EXPECT_EQ(At("PauseWindow/QualityValue").GetComponent<engine::Text>()->String(), "High");
    // Dragged to the left end, the quality reads "Very low" and is kept when the window closes.
    engine::Slider& quality = *Hud().sliderQuality;
    const engine::Rect track = quality.GetComponent<engine::RectTransform>()->ScreenRect();
    // Two pixels in from the left end and half way up the track. The value there is a little above
    // 0, and the whole-number slider must round it to exactly 0.
    Tap(engine::Vec2{track.x + 2.f, track.y + track.height * 0.5f});
    Step();
    EXPECT_EQ(quality.Value(), 0.f);
    EXPECT_EQ(At("PauseWindow/QualityValue").GetComponent<engine::Text>()->String(), "Very low");
    // Set on the slider and not in the settings, so the value read after the window closes must
    // have come from the slider.
    Hud().sliderMusic->SetValue(0.25f);
    TapAt("PauseWindow/ResumeButton");
    // Read right after the tap on RESUME, with no Settle(): the settings must be stored with the
    // tap and must not wait for the closing animation.
    EXPECT_EQ(skyrail::SettingsManager::Quality(), skyrail::Quality::VERY_LOW);
    EXPECT_FLOAT_EQ(skyrail::SettingsManager::MusicVolume(), 0.25f);
    EXPECT_EQ(world.QualityLevel(), 0);
}

// The scene's resolution can be fixed from the pause window as from the menu's options: a tap stores the
// choice at once, the renderer draws at it, and the mark moves.
TEST_F(HudInCity, ThePauseWindowFixesTheSceneResolutionAndMarksTheChoice) {
    StartLevel();
    TapAt("Top/PauseButton");
    Settle();
    EXPECT_TRUE(At("PauseWindow/SceneScale_0/Marker").ActiveSelf()) << "automatic at first";
    // A scale of 0 stands for automatic, which is button 0; the others fix the scene at that
    // fraction of the full resolution.
    struct Case {
        int button;
        float scale;
    };
    // The choice starts as automatic, so automatic comes last: tried first it would pass even if
    // the tap did nothing. In this order each tap has to change the scale and move the mark.
    for (Case c : {Case{3, 0.5f}, Case{1, 1.f}, Case{2, 0.75f}, Case{0, 0.f}}) {
        SCOPED_TRACE(c.button);
        TapAt("PauseWindow/SceneScale_" + std::to_string(c.button));
        Step();
        EXPECT_FLOAT_EQ(world.Get<engine::SceneResolution>().Fixed(), c.scale);
        // The default of -1 tells a key that was not stored from a stored 0, which is the value
        // for automatic.
        EXPECT_FLOAT_EQ(world.Store().GetFloat(std::string(engine::SceneResolution::kKey), -1.f), c.scale);
        // Under automatic the renderer picks the scale itself, so there is no fixed number to
        // compare with.
        if (c.scale > 0.f) {
            EXPECT_FLOAT_EQ(world.Get<engine::SceneResolution>().Scale(), c.scale);
        }
        // Checks the marks that must be off as well as the one that must be on: after the tap on
        // button 3, marks 0, 1 and 2 have to be dark.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(At("PauseWindow/SceneScale_" + std::to_string(i) + "/Marker").ActiveSelf(), i == c.button);
    }
}

TEST_F(HudInCity, TheControllerButtonsChooseTheControlsThatShowWhenTheGameGoesOn) {
    // Set before the level starts, so that the device counts as one that can tilt when the options
    // are made up; without it the Tilt button is not offered.
    world.input().SetAcceleration({0.f, 0.f, -1.f}, true);  // a device that can tilt
    StartLevel();
    Settle();
    TapAt("Top/PauseButton");
    Settle();
    HudManager& hud = Hud();
    // pointerDownObj holds the mark of each choice, so exactly the chosen index should be active.
    // Index 2 stands for the arrows, the default.
    EXPECT_TRUE(hud.pointerDownObj[2]->ActiveSelf()) << "the arrows are chosen at first";
    EXPECT_FALSE(hud.objBtnCalibrate->ActiveSelf());
    TapAt("PauseWindow/Tilt");
    EXPECT_TRUE(hud.pointerDownObj[1]->ActiveSelf());
    EXPECT_TRUE(hud.objBtnCalibrate->ActiveSelf()) << "tilting needs calibrating";
    // The icon changes with the mark: white on the chosen button, black on the one that was just
    // given up.
    EXPECT_EQ(hud.iconToggle[1]->GetColor(), engine::Color::White());
    EXPECT_EQ(hud.iconToggle[2]->GetColor(), engine::Color::Black());
    // Calibrating takes the device as it is held now as level.
    world.input().SetAcceleration({0.4f, -0.2f, -0.9f});
    // The device was moved out of its first pose before this tap. Held at (0, 0, -1), a
    // calibration that works could itself be the identity, and the check below would prove
    // nothing.
    TapAt("PauseWindow/Calibrate");
    EXPECT_NE(Controls().accelerometerMovement->calibration, engine::Quat::Identity());
    TapAt("PauseWindow/Joystick");
    EXPECT_TRUE(hud.pointerDownObj[0]->ActiveSelf());
    EXPECT_FALSE(hud.pointerDownObj[1]->ActiveSelf());
    EXPECT_FALSE(hud.objBtnCalibrate->ActiveSelf());
    // A tap in the options changes the marks at once, but the controls on the screen and the
    // stored controller wait for RESUME.
    EXPECT_TRUE(At("Controls/Arrows").ActiveSelf()) << "nothing changes before the game goes on";
    TapAt("PauseWindow/ResumeButton");
    Settle();
    // The last choice counts: tilt was picked on the way, and nothing of it may be stored.
    EXPECT_EQ(skyrail::SettingsManager::Controller(), skyrail::Controller::JOYSTICK);
    EXPECT_TRUE(At("Controls/MoveStick").ActiveSelf());
    EXPECT_FALSE(At("Controls/Arrows").ActiveSelf());
    EXPECT_TRUE(At("Controls/AimStick").ActiveSelf());
}

// A desktop has no tilt: the options offer the stick, the arrows and "Keys + mouse", which hides every
// on-screen control once the game goes on.
TEST_F(HudInCity, OnADesktopKeysAndMouseIsOfferedInsteadOfTiltAndHidesTheOnScreenControls) {
    // No acceleration is set here, which makes this a device without tilt; that alone changes
    // which buttons are offered.
    StartLevel();
    Settle();
    TapAt("Top/PauseButton");
    Settle();
    EXPECT_TRUE(At("PauseWindow/Joystick").ActiveSelf());
    EXPECT_FALSE(At("PauseWindow/Tilt").ActiveSelf());
    EXPECT_TRUE(At("PauseWindow/Arrows").ActiveSelf());
    EXPECT_TRUE(At("PauseWindow/Keyboard").ActiveSelf());
    EXPECT_EQ(At("PauseWindow/Keyboard/Caption").GetComponent<engine::Text>()->String(), "Keys + mouse");
    TapAt("PauseWindow/Keyboard");
    EXPECT_TRUE(Hud().pointerDownObj[3]->ActiveSelf());
    EXPECT_FALSE(Hud().pointerDownObj[2]->ActiveSelf());
    TapAt("PauseWindow/ResumeButton");
    Settle();
    EXPECT_EQ(skyrail::SettingsManager::Controller(), skyrail::Controller::KEYBOARD);
    // The aim stick is in the list too. It stays on with both the arrows and the movement stick,
    // but here the mouse does the aiming.
    for (const char* control : {"Controls/AimStick", "Controls/MoveStick", "Controls/Arrows"})
        EXPECT_FALSE(At(control).ActiveSelf()) << control;
}

// On a desktop, under the stored default (the arrow buttons): the right arrow key moves the robot while the
// mouse, held over the play area, aims the gun at the pointer and fires, straight up included.
TEST_F(HudInCity, TheKeysMoveAndTheMouseAimsAndFiresAtOnce) {
    StartLevel();
    Settle();
    skyrail::Player& robot = Robot();
    const float startX = robot.transform().Position().x;
    // The gun's place in screen pixels. The pointer is placed relative to it, so the aiming angles
    // do not depend on where the robot stands.
    const engine::Vec2 gun = Controls().GunOnScreen();
    EXPECT_GT(gun.y, 0.f) << "the gun is on the screen";
    world.input().SetKey(engine::Key::Right, true);
    // Equal offsets to the left and up start the aim at 45 degrees to the left, and left is
    // negative. The robot then rides right, away from the resting pointer, which turns the aim
    // further left, so the limit of -30 leaves a margin.
    const engine::Vec2 pointer = gun + engine::Vec2{-200.f, 200.f};  // up and to the left, over no control
    world.input().SetPointerPosition(pointer);
    world.input().SetPointerButton(0, true);
    Step(15);
    // Fifteen frames are half a second of holding the key. The distance and the aim are both
    // checked after the same frames, so one input must not switch the other off.
    EXPECT_GT(robot.transform().Position().x, startX + 2.f) << "moving right";
    EXPECT_TRUE(Controls().mouseAiming);
    EXPECT_LT(robot.shootAngle, -30.f) << "aiming up and to the left";
    EXPECT_FALSE(world.FindComponents<skyrail::SimpleShot>().empty());
    world.input().SetKey(engine::Key::Right, false);

    // Straight above the gun (the gun moves with the robot: the pointer follows it there).
    for (int i = 0; i < 6; ++i) {
        // Placed anew for each frame, because the robot can still be slowing down after the key is
        // released, and a pointer left behind would no longer be straight above the gun.
        world.input().SetPointerPosition(Controls().GunOnScreen() + engine::Vec2{0.f, 300.f});
        Step();
    }
    // An angle of exactly 0 means that the gun is at rest. Aiming straight up gives almost the
    // same angle, so it has to stay a little off 0 or the robot would take it for no aim at all;
    // hence one check for "not zero" and one for "close to zero".
    EXPECT_NE(robot.shootAngle, 0.f);
    EXPECT_NEAR(robot.shootAngle, 0.f, 2.f);
    Step(4);
    EXPECT_LT(robot.fireTime, robot.fireRate) << "it keeps firing straight up";
    world.input().SetPointerButton(0, false);
    Step(2);
    EXPECT_FALSE(Controls().mouseAiming);
    // Back to exactly 0, the resting angle, and not just near it as when aiming straight up.
    EXPECT_EQ(robot.shootAngle, 0.f);
}

TEST_F(HudInCity, FingersOnTheArrowsAndTheAimStickMoveAndAimTheRobot) {
    StartLevel();
    Settle();
    skyrail::Player& robot = Robot();
    const float startX = robot.transform().Position().x;
    const engine::Vec2 left = CentreOf(At("Controls/Arrows/ArrowLeft"));
    // Touch() also runs a frame, which is why no Step() is needed here: the press and the twelve
    // frames of holding give the robot over a third of a second to ride left.
    Touch(1, left, engine::TouchPhase::Began);
    for (int i = 0; i < 12; ++i)
        Touch(1, left, engine::TouchPhase::Stationary);
    EXPECT_LT(robot.transform().Position().x, startX - 2.f);
    // The pressed arrow grows, and it must have reached its full pressed size while the finger
    // rests on it.
    EXPECT_EQ(At("Controls/Arrows/ArrowLeft").GetComponent<engine::RectTransform>()->SizeDelta().x,
              skyrail::MovementArrow::kPressedSize);

    // A second finger, on the aim stick, dragged up and to the right: the robot aims that way and fires.
    const engine::Rect area = At("Controls/AimStick").GetComponent<engine::RectTransform>()->ScreenRect();
    const engine::Vec2 press{area.x + area.width * 0.7f, area.y + area.height * 0.3f};
    Touch(2, press, engine::TouchPhase::Began);
    // As far right as up, so the stick points 45 degrees to the right, the positive side. Finger 1
    // is still down on the arrow, and the two must be told apart by their numbers.
    Touch(2, press + engine::Vec2{120.f, 120.f}, engine::TouchPhase::Moved);
    Step(4);
    EXPECT_NEAR(robot.shootAngle, 45.f, 2.f);
    EXPECT_FALSE(world.FindComponents<skyrail::SimpleShot>().empty());
    EXPECT_GT(At("Controls/AimStick/Base").GetComponent<engine::Image>()->Alpha(), 0.5f) << "the stick shows";

    // The aiming finger goes first and the moving one after it, so the release of one finger must
    // not be taken for the other's.
    Touch(2, press + engine::Vec2{120.f, 120.f}, engine::TouchPhase::Ended);
    Touch(1, left, engine::TouchPhase::Ended);
    Step(2);
    EXPECT_EQ(Controls().inputSentryGun, engine::Vec2{});
    EXPECT_EQ(robot.shootAngle, 0.f);
}

// --- The layout at every window shape ---------------------------------------------------------------------

// The robot's arc on the screen: the world bounds of its meshes at every place it can ride to.
class HudLayout : public HudInCity {
protected:
    // Rides the robot to one end of its arc and then all the way to the other, and keeps the box
    // around its meshes at each place. The boxes are in world space, so one sweep serves for each
    // window shape; only their projection has to be worked out again.
    void SweepTheArc() {
        StartLevel();
        content::AddPowerUpButtons(Hud().gameObject());  // the panel in the column kept for it
        Settle();
        auto sample = [this] {
            engine::Bounds all;
            // The first mesh replaces the empty box instead of being added to it. Otherwise the
            // result could also take in the world's origin, where no part of the robot may be.
            bool first = true;
            for (auto* mesh : Robot().gameObject().GetComponentsInChildren<engine::MeshRenderer>()) {
                const engine::Bounds b = mesh->WorldBounds();
                if (first) all = b;
                all.Encapsulate(b.Min());
                all.Encapsulate(b.Max());
                first = false;
            }
            robotBounds.push_back(all);
        };
        for (float dir : {1.f, -1.f}) {
            // The count is just an upper limit, so that a robot that does not stop cannot hang the
            // test; the ride normally ends at the break.
            for (int i = 0; i < 100; ++i) {
                Controls().inputMovement = {dir, 0.f};
                Robot().Update();  // drives the robot without the input manager's own step
                sample();
                // A speed of 0 with the input still held means that the end of the arc is reached.
                // The sample is taken before this check, so the end itself is among the places.
                if (Robot().speed == 0.f) break;
            }
        }
    }
    // The robot's screen rectangles, one per sampled place.
    std::vector<engine::Rect> RobotOnScreen() {
        engine::Camera* camera = engine::Camera::Main(world);
        std::vector<engine::Rect> out;
        for (const engine::Bounds& b : robotBounds) {
            // The corners start far outside any screen and the wrong way round, so the first
            // projected point sets all four values.
            engine::Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
            // The three low bits of the number choose the lower or upper side on x, y and z.
            // Corner 5 is binary 101: upper x, lower y, upper z. All eight are needed, because in
            // perspective any of them can be the outermost on the screen.
            for (int corner = 0; corner < 8; ++corner) {
                const engine::Vec3 mn = b.Min(), mx = b.Max();
                const engine::Vec3 p{corner & 1 ? mx.x : mn.x, corner & 2 ? mx.y : mn.y, corner & 4 ? mx.z : mn.z};
                const engine::Vec3 s = camera->WorldToScreenPoint(p);
                lo = {std::min(lo.x, s.x), std::min(lo.y, s.y)};
                hi = {std::max(hi.x, s.x), std::max(hi.y, s.y)};
            }
            // The smallest upright rectangle around the eight points. It can be larger than the
            // robot's outline, so staying clear of it is the stricter demand.
            out.push_back({lo.x, lo.y, hi.x - lo.x, hi.y - lo.y});
        }
        return out;
    }
    // One box in world space for each sampled place, filled by SweepTheArc() and read by
    // RobotOnScreen().
    std::vector<engine::Bounds> robotBounds;
};

TEST_F(HudLayout, TheControlsStayClearOfTheRobotsArcAndOnTheScreenFromFourByThreeToTwentyOneByNine) {
    SweepTheArc();
    // A robot that did not move would give a handful of equal boxes, and staying clear of those
    // would say nothing about the arc.
    ASSERT_GT(robotBounds.size(), 20u);
    struct Shape {
        int width, height;
    };
    // From 800 by 600, a ratio of 1.33, to 3440 by 1440, a ratio of 2.39. Some shapes share a
    // ratio at different sizes, which tests the scaling as well as the anchoring.
    const Shape shapes[] = {{800, 600}, {1024, 768}, {1280, 720}, {1920, 1080}, {2560, 1080}, {3440, 1440}};
    struct Control {
        const char* path;
        skyrail::Controller scheme;
    };
    const Control controls[] = {
        {"Controls/Arrows/ArrowLeft", skyrail::Controller::ARROW},
        {"Controls/Arrows/ArrowRight", skyrail::Controller::ARROW},
        {"Controls/AimStick", skyrail::Controller::ARROW},
        {"Controls/AimStick/Mark", skyrail::Controller::ARROW},
        {"Controls/MoveStick", skyrail::Controller::JOYSTICK},
        {"Controls/MoveStick/Mark", skyrail::Controller::JOYSTICK},
        {content::kPowerUpPanelName, skyrail::Controller::ARROW},
        {"Top/HealthPanel", skyrail::Controller::ARROW},
        {"Top/PauseButton", skyrail::Controller::ARROW},
        {"Top/Score", skyrail::Controller::ARROW},
    };
    for (const Shape& shape : shapes) {
        world.screen().width = shape.width;
        world.screen().height = shape.height;
        // The layout follows the new size in the next frame, so no rectangle may be read before
        // this step. The robot's rectangles depend on the shape too and are worked out again after
        // it.
        Step();
        const std::vector<engine::Rect> robot = RobotOnScreen();
        const engine::Rect screen{0.f, 0.f, static_cast<float>(shape.width), static_cast<float>(shape.height)};
        for (const Control& c : controls) {
            SCOPED_TRACE(::testing::Message() << shape.width << "x" << shape.height << " " << c.path);
            // Read even for a control that is switched off: MoveStick does not show under the
            // default arrows, but its place must be right for the time when it does.
            engine::Rect r = At(c.path).GetComponent<engine::RectTransform>()->ScreenRect();
            if (std::string(c.path).find("Arrow") != std::string::npos) {
                // A held arrow grows about its middle.
                const float grow = r.width * (skyrail::MovementArrow::kPressedSize / skyrail::MovementArrow::kRestSize - 1.f);
                // Half of the growth goes to each side. With a pressed size of, say, 1.2 times the
                // resting one, an arrow 100 pixels wide gains 20 and its left edge moves 10 to the
                // left.
                r = {r.x - grow / 2.f, r.y - grow / 2.f, r.width + grow, r.height + grow};
            }
            EXPECT_GE(r.x, 0.f);
            EXPECT_GE(r.y, 0.f);
            EXPECT_LE(r.x + r.width, screen.width);
            EXPECT_LE(r.y + r.height, screen.height);
            for (const engine::Rect& place : robot) {
                // Fatal, so the first place that overlaps ends the test with its rectangle,
                // instead of a message for each neighbouring place on the arc.
                ASSERT_FALSE(r.Overlaps(place)) << "over the robot at (" << place.x << ", " << place.y << ", "
                                                << place.width << " x " << place.height << ")";
            }
        }
        // Nor do the controls sit on each other.
        const std::pair<const char*, const char*> apart[] = {
            {"Controls/AimStick", content::kPowerUpPanelName}, {"Controls/AimStick", "Top/PauseButton"},
            {"Controls/AimStick", "Top/PowerUpTimer"},          {"Controls/MoveStick", "Top/HealthPanel"},
            {"Controls/Arrows/ArrowRight", "Controls/AimStick"}, {"Controls/MoveStick", "Controls/AimStick"},
            {content::kPowerUpPanelName, "Top/PauseButton"}};
        // MoveStick is not paired with the arrows, because the controller choice shows either one
        // or the other and they may share the same ground.
        for (const auto& [a, b] : apart) {
            const engine::Rect ra = At(a).GetComponent<engine::RectTransform>()->ScreenRect();
            const engine::Rect rb = At(b).GetComponent<engine::RectTransform>()->ScreenRect();
            EXPECT_FALSE(ra.Overlaps(rb)) << shape.width << "x" << shape.height << ": " << a << " on " << b;
        }
    }
}

// A finger anywhere on the aim stick, dragged as far right as it goes: its ring and knob stay off every
// power-up button.
TEST_F(HudLayout, TheAimSticksRingAndKnobNeverCoverAPowerUpButton) {
    StartLevel();
    content::AddPowerUpButtons(Hud().gameObject());
    Settle();
    const std::pair<int, int> shapes[] = {{800, 600}, {1280, 720}, {2560, 1080}};
    for (auto [width, height] : shapes) {
        world.screen().width = width;
        world.screen().height = height;
        Step();
        const engine::Rect area = At("Controls/AimStick").GetComponent<engine::RectTransform>()->ScreenRect();
        std::vector<engine::Rect> buttons;
        for (auto* button : At(content::kPowerUpPanelName).GetComponentsInChildren<engine::Button>(true))
            buttons.push_back(button->GetComponent<engine::RectTransform>()->ScreenRect());
        // An empty list would let the overlap checks below pass without looking at anything, so
        // the count is settled first.
        ASSERT_EQ(buttons.size(), 5u);
        // Presses at the area's right edge and part of the way there, low, level and high.
        int held = 0;
        // The positions stop short of the area's edges, at 0.99 and not 1, so that a press still
        // falls inside it when pixels are rounded.
        for (float across : {0.8f, 0.99f}) {
            for (float up : {0.02f, 0.5f, 0.98f}) {
                SCOPED_TRACE(::testing::Message() << width << "x" << height << " at " << across << ", " << up);
                const engine::Vec2 press{area.x + area.width * across, area.y + area.height * up};
                Touch(2, press, engine::TouchPhase::Began);
                // 400 pixels is meant to take the knob to the end of its reach, where it comes
                // closest to the power-up buttons.
                Touch(2, press + engine::Vec2{400.f, 0.f}, engine::TouchPhase::Moved);
                Step(3);
                // Adds one when the stick has followed the finger nearly all the way right. A
                // press that something else takes adds nothing and is not an error in itself.
                held += Controls().joystickSentry->input.x > 0.9f;
                for (const char* part : {"Controls/AimStick/Base/Reach", "Controls/AimStick/Base/Knob"}) {
                    // Measured while the finger is still down, when the ring and the knob are out
                    // at the place of the press.
                    const engine::Rect r = At(part).GetComponent<engine::RectTransform>()->ScreenRect();
                    for (size_t i = 0; i < buttons.size(); ++i)
                        EXPECT_FALSE(r.Overlaps(buttons[i])) << part << " on power-up button " << i + 1;
                }
                // Lifted before the next press, so that each one begins with the stick free and
                // not still held by the same finger.
                Touch(2, press + engine::Vec2{400.f, 0.f}, engine::TouchPhase::Ended);
            }
        }
        // At least one press per shape has to have worked the stick; otherwise the ring and knob
        // were measured at rest and the test would pass for nothing.
        EXPECT_GT(held, 0) << width << "x" << height << ": the stick took none of the presses";
    }
}

// What the player must see fades the control over it, and that control alone, until it has passed.
TEST_F(HudInCity, AControlFadesWhileAThreatOrAPickupPassesUnderItAndComesBackOnceItHasGone) {
    StartLevel();
    Settle();
    struct Case {
        const char* control;  // the control the thing passes under
        const char* other;    // one far from it
        const char* tag;
    };
    // The two controls of a row lie on different sides of the screen or far apart, so one object
    // cannot be near both. The tags cover enemies, their shots, the spike wheel and pickups.
    const Case cases[] = {{"Controls/AimStick/Mark", "Controls/Arrows/ArrowLeft", "Enemy"},
                          {"Controls/AimStick/Mark", "Controls/Arrows/ArrowLeft", skyrail::SpikeWheel::kTag},
                          {"Controls/Arrows/ArrowLeft", "Controls/AimStick/Mark", "Bonus"},
                          {"Controls/Arrows/ArrowRight", "Controls/AimStick/Mark", "EnemyShot"}};
    engine::Camera* camera = engine::Camera::Main(world);
    ASSERT_NE(camera, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.tag << " under " << c.control);
        auto alpha = [&](const char* path) { return At(path).GetComponent<engine::Image>()->Alpha(); };
        // Controls differ in how opaque they are at rest, so the fade is measured against each
        // one's own value. A control at 0.6 has to fall below 0.18.
        const float own = alpha(c.control);
        const float otherOwn = alpha(c.other);
        // A control that is invisible already could not be seen to fade.
        ASSERT_GT(own, 0.1f);
        const engine::Vec2 centre = CentreOf(At(c.control));
        // The object has just a tag and a position, no mesh or collider, so the fading has to be
        // able to work from those two.
        engine::GameObject& thing = world.CreateObject("Thing");
        thing.SetTag(c.tag);
        // The z of a screen point is the distance in front of the camera. Placed 40 units away on
        // the line through the control's middle, the object projects exactly onto it.
        thing.transform().SetPosition(camera->ScreenToWorldPoint({centre.x, centre.y, 40.f}));
        Step(5);
        EXPECT_LT(alpha(c.control), own * 0.3f) << "it fades";
        EXPECT_FLOAT_EQ(alpha(c.other), otherOwn) << "a control away from it stays";
        world.Destroy(&thing);
        Step(10);
        // Back to the very value it had before. A control that stayed a little fainter each time
        // would fade away in the course of a level.
        EXPECT_FLOAT_EQ(alpha(c.control), own) << "it comes back";
    }
}

// --- The level's opening -------------------------------------------------------------------------------------

class LevelOpening : public HudInCity {
protected:
    // Writes the selected level and city before loading, because the scene reads them as it comes
    // up. Levels from 30 on belong to the second city, so 33 loads City_01 and 4 loads City_00. It
    // runs a single frame, so the intro has barely begun on return.
    void Open(int level) {
        skyrail::SettingsManager::SetSelectedLevel(level);
        skyrail::SettingsManager::SetSelectedCity(level >= 30 ? 1 : 0);
        world.LoadSceneNow(level >= 30 ? "City_01" : "City_00");
        skyrail::GameManager::instance->spawnsTest = true;
        Step();
    }
    skyrail::AnimationManager& Intro() { return *skyrail::AnimationManager::instance; }
    // Name is that of a text directly under the banner, as "Title" or "Hint".
    engine::Text& BannerText(const char* name) { return *At(std::string("Banner/") + name).GetComponent<engine::Text>(); }
};

TEST_F(LevelOpening, TheBannerNamesTheLevelAndGoesAway) {
    Open(33);
    // Both numbers count from 1 for the player: level 33 is in city index 1, shown as 2, and is
    // number 33 - 30 = 3 there, shown as 4.
    EXPECT_EQ(BannerText("Title").String(), "City 2 \u00b7 Level 4");
    // Seconds times 30 gives frames; two more cover the rounding down and the frame that the fade
    // needs to reach its end.
    Step(static_cast<int>((skyrail::LevelBanner::kDelay + skyrail::LevelBanner::kFadeIn) * 30.f) + 2);
    EXPECT_NEAR(BannerText("Title").GetColor().a, 1.f, 1e-4f) << "shown";
    EXPECT_EQ(BannerText("Hint").GetColor().a, 0.f) << "a first visit's intro cannot be skipped";
    // Goes on from the wait above, so just the hold and the fade out are left to pass.
    Step(static_cast<int>((skyrail::LevelBanner::kHold + skyrail::LevelBanner::kFadeOut) * 30.f) + 2);
    EXPECT_FALSE(At("Banner").ActiveSelf());
}

// The first time, the intro plays out whatever is pressed, and counts as seen once it has ended.
TEST_F(LevelOpening, AFirstIntroCannotBeSkippedAndIsSeenOnceItHasEnded) {
    Open(4);
    EXPECT_EQ(skyrail::SettingsManager::GetIntroSeen(4), 0);
    // Both ways of skipping are tried, a key and a tap on the middle of the screen, and five
    // frames are given for either to take effect.
    PressKey(engine::Key::Space);
    Tap(engine::Vec2{640.f, 360.f});
    Step(5);
    EXPECT_FALSE(Intro().initialCameraAnimDone);
    ASSERT_GT(StepUntil([this] { return Intro().initialCameraAnimDone; }, 200), 0);
    // One more frame, since the mark in the settings may be written the frame after the animation
    // reports its end.
    Step();
    EXPECT_EQ(skyrail::SettingsManager::GetIntroSeen(4), 1);
}

// Seen before (or a retry): a click, a key or a controller button jumps to the intro's end. The rig takes the
// rest pose there, the rail line and the fog get "Initialize", and the level starts.
TEST_F(LevelOpening, ASeenIntroIsSkippedByAClickAKeyOrAButtonToItsEndPose) {
    // The press is a function because each kind of input is set differently. It leaves the key or
    // button down; ReleaseAll() lets go of it after the frame that has to notice it.
    struct Case {
        const char* what;
        std::function<void(engine::Input&)> press;
    };
    const std::vector<Case> cases = {
        {"a key", [](engine::Input& in) { in.SetKey(engine::Key::Space, true); }},
        {"a click", [](engine::Input& in) { in.SetPointerButton(0, true); }},
        {"a button", [](engine::Input& in) {
             // The controller has to be connected before one of its buttons can count.
             in.SetGamepadCount(1);
             in.SetGamepadButton(engine::GamepadButton::A, true);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Stored before Open(), as the intro has to know from its start that it may be skipped.
        skyrail::SettingsManager::SetIntroSeen(2, 1);
        Open(2);
        Step(10);
        EXPECT_NEAR(BannerText("Hint").GetColor().a, 0.f, 1e-6f) << "waiting for the fade";
        Step(30);
        EXPECT_GT(BannerText("Hint").GetColor().a, 0.f) << "it says how to skip";
        // The keys that must not skip come before the one that must, because once the intro is
        // over nothing would show whether they had been ignored.
        PressKey(engine::Key::P);
        PressKey(engine::Key::F11);
        ASSERT_FALSE(Intro().initialCameraAnimDone) << "the screenshot and full-screen keys do not skip";
        c.press(world.input());
        Step();
        world.input().ReleaseAll();
        // Four frames at most, where the whole intro is given up to 220 in the test above: the
        // level has to follow from the skip and not from the intro running out.
        ASSERT_GT(StepUntil([] { return skyrail::Player::alive; }, 4), 0) << "the level starts at once";
        Step(3);
        const engine::Vec3 camera = engine::Camera::Main(world)->transform().Position();
        EXPECT_NEAR(camera.x, content::layout::kCameraRest.x, 0.05f);
        EXPECT_NEAR(camera.y, content::layout::kCameraRest.y, 0.05f);
        EXPECT_NEAR(camera.z, content::layout::kCameraRest.z, 0.05f);
        auto* rig = engine::Camera::Main(world)->GetComponent<skyrail::CameraManager>();
        ASSERT_NE(rig, nullptr);
        // The rig keeps the height it goes back to. Taken half way through the intro, it would
        // hold the camera at a wrong height for the rest of the level, although the camera looks
        // right in this frame.
        EXPECT_NEAR(rig->initialPosition.y, content::layout::kCameraRest.y, 1e-3f) << "the rest height";
        EXPECT_NE(Intro().animLineRenderer->CurrentStateName(), "Dark") << "the rail line was initialised";
        EXPECT_NE(Intro().animFog->CurrentStateName(), "Wide") << "the fog was initialised";
        EXPECT_EQ(BannerText("Hint").GetColor().a, 0.f);
    }
}

// --- The screenshot notice --------------------------------------------------------------------------------

TEST_F(HudInCity, PressingPSaysWhetherTheScreenshotWasSavedAndWhere) {
    StartLevel();
    engine::Text& notice = *At("Notice").GetComponent<engine::Text>();
    EXPECT_FALSE(notice.gameObject().ActiveSelf());
    PressKey(engine::Key::P);  // a headless run has no screen to capture
    EXPECT_TRUE(notice.gameObject().ActiveSelf());
    EXPECT_EQ(notice.String(), "Screenshot not saved: there is no screen to capture in this run");
    // The notice's whole time in frames at 30 per second, and two more for the frame in which it
    // goes.
    Step(static_cast<int>(skyrail::SaveScreenshot::kNoticeSeconds * 30.f) + 2);
    EXPECT_FALSE(notice.gameObject().ActiveSelf());

    // With a screen to capture, the notice names the folder the picture went to.
    struct TinyScreen : skyrail::ScreenCapture {
        bool Capture(engine::Bitmap& out, std::string& /*error*/) override {
            // A small but real picture, so the saving after the capture has something to write and
            // runs to its end.
            out = engine::Bitmap(4, 2);
            return true;
        }
    } screen;
    // The service is given the address of a local object, so it has to be set back to null before
    // this test returns.
    world.Get<skyrail::ScreenCaptureService>().SetCapture(&screen);
    const char* base = std::getenv("SKYRAIL_TEST_TMP");
    // An empty variable counts as unset and falls back to /tmp.
    const std::string pictures = std::string(base && *base ? base : "/tmp") + "/hud-notice-pictures";
    const char* old = std::getenv("XDG_PICTURES_DIR");
    // Copied, because the text that getenv returned may change or go once setenv is called; after
    // this, the old pointer is used just to tell whether the variable was set.
    const std::string previous = old ? old : "";
    setenv("XDG_PICTURES_DIR", pictures.c_str(), 1);
    PressKey(engine::Key::P);
    // Put back straight after the key press, by which time the picture is saved, so later tests in
    // this process find the environment as it was. A variable that was unset is removed again, not
    // left empty.
    if (old) setenv("XDG_PICTURES_DIR", previous.c_str(), 1); else unsetenv("XDG_PICTURES_DIR");
    world.Get<skyrail::ScreenCaptureService>().SetCapture(nullptr);
    EXPECT_TRUE(notice.gameObject().ActiveSelf());
    EXPECT_EQ(notice.String(), "Screenshot saved to " + pictures + "/Skyrail");
    world.time().timeScale = 0.f;  // it shows and goes on real time, in the pause window too
    Step(static_cast<int>(skyrail::SaveScreenshot::kNoticeSeconds * 30.f) + 2);
    EXPECT_FALSE(notice.gameObject().ActiveSelf());
    // Time runs again before the fixture takes the world down.
    world.time().timeScale = 1.f;
}

// --- The windows without a pointer ------------------------------------------------------------------------

TEST_F(HudInCity, AControllerPausesAndWorksThePauseAndEndWindows) {
    using engine::GamepadButton;
    StartLevel();
    Settle();
    engine::Input& in = world.input();
    in.SetGamepadCount(1);
    // One frame down and one frame up, so that each call is a new press. Without the release, a
    // second DPadUp in a row would look like the same button still being held.
    auto press = [&](GamepadButton b) {
        in.SetGamepadButton(b, true);
        Step();
        in.SetGamepadButton(b, false);
        Step();
    };
    auto* nav = Hud().gameObject().GetComponent<content::WindowNavigation>();
    ASSERT_NE(nav, nullptr);

    press(GamepadButton::Start);
    EXPECT_EQ(Hud().currentWindow, static_cast<int>(Window::PAUSE));
    EXPECT_EQ(world.time().timeScale, 0.f);
    ASSERT_NE(nav->Focused(), nullptr);
    EXPECT_EQ(nav->Focused()->Name(), "ResumeButton");
    EXPECT_TRUE(nav->frame->ActiveInHierarchy()) << "a controller shows the focus";

    // Up to the controller choices, right to the next one and A: it is chosen.
    press(GamepadButton::DPadUp);
    EXPECT_EQ(nav->Focused()->Name(), "Arrows");
    press(GamepadButton::DPadRight);
    EXPECT_EQ(nav->Focused()->Name(), "Keyboard");
    press(GamepadButton::A);
    // The HUD holds the choice at once; the stored setting is checked after B, when the window has
    // closed.
    EXPECT_EQ(Hud().controller, skyrail::Controller::KEYBOARD);
    // Up past the scene resolution and the frame rate to the quality and right: one level higher.
    const float quality = Hud().sliderQuality->Value();
    press(GamepadButton::DPadUp);
    // Searching backwards from position 0 can match at the very start alone, so this asks whether
    // the name begins with the prefix. Which button of the row gets the focus is left open.
    EXPECT_EQ(nav->Focused()->Name().rfind("SceneScale_", 0), 0u);
    press(GamepadButton::DPadUp);
    EXPECT_EQ(nav->Focused()->Name().rfind("FrameRate_", 0), 0u);
    // The third step up lands on the quality slider, where right changes the value instead of
    // moving the focus.
    press(GamepadButton::DPadUp);
    press(GamepadButton::DPadRight);
    // The slider stops at 4, so a start at the top level stays there; a start at 2 has to give 3.
    EXPECT_EQ(Hud().sliderQuality->Value(), std::min(4.f, quality + 1.f));
    // B goes back to the game, and the choice takes effect.
    press(GamepadButton::B);
    EXPECT_EQ(Hud().currentWindow, static_cast<int>(Window::DEFAULT));
    EXPECT_EQ(world.time().timeScale, 1.f);
    EXPECT_EQ(skyrail::SettingsManager::Controller(), skyrail::Controller::KEYBOARD);

    // The end window: the focus starts on NEXT, and A presses it.
    skyrail::SettingsManager::SetSelectedLevel(6);
    // Opens the end window directly, with no level having been completed; just the focus and the
    // buttons matter here.
    Hud().ChangeLayout(HudManager::kEndLayout);
    Step(3);
    ASSERT_NE(nav->Focused(), nullptr);
    EXPECT_EQ(nav->Focused()->Name(), "NextButton");
    // To RETRY and back again before A, so the focus has to move both ways and the press has to
    // follow it.
    press(GamepadButton::DPadLeft);
    EXPECT_EQ(nav->Focused()->Name(), "RetryButton");
    press(GamepadButton::DPadRight);
    press(GamepadButton::A);
    // Level 6 was selected, so NEXT must have stored 7, and with the press itself.
    EXPECT_EQ(skyrail::SettingsManager::SelectedLevel(), 7);
}

TEST_F(HudInCity, ThePowerUpDialEmptiesWhileAPowerUpRuns) {
    StartLevel();
    Hud().TimeViewerSetup(4.f);
    Step();
    engine::GameObject& dial = Hud().timeViewer->gameObject();
    EXPECT_TRUE(dial.ActiveInHierarchy());
    Step(60);
    // About two of the four seconds have gone: 61 frames at 30 per second leave a fill of roughly
    // 0.49, within the tolerance.
    EXPECT_NEAR(Hud().timeViewer->img->FillAmount(), 0.5f, 0.05f);
    // A time of 0 takes the dial away at once, without a frame in between.
    Hud().TimeViewerSetup(0.f);
    EXPECT_FALSE(dial.ActiveSelf());
}

// The dial's symbol is the one of the power-up that runs, in that power-up's colour, for each timed one.
TEST_F(HudInCity, ThePowerUpDialShowsWhichPowerUpRuns) {
    // Stocked before the level starts. Two of each are needed because the sphere, index 1, is used
    // twice in this test.
    for (int i = 0; i < skyrail::PowerUpManager::kPowerUpCount; ++i)
        skyrail::SettingsManager::SetPowerUpCount(skyrail::PowerUpManager::PowerUpId(i), 2);
    StartLevel();
    Settle();
    auto* manager = world.FindComponent<skyrail::PowerUpManager>();
    ASSERT_NE(manager, nullptr);
    engine::GameObject& dial = Hud().timeViewer->gameObject();
    auto* icon = dial.transform().Find("Icon")->gameObject().GetComponent<engine::Image>();
    ASSERT_NE(icon, nullptr);
    // The symbols share one atlas: a symbol is its place in it.
    const auto sameSymbol = [](const engine::Sprite& a, const engine::Sprite& b) {
        return a.texture == b.texture && a.uv.x == b.uv.x && a.uv.y == b.uv.y;
    };
    for (const int index : {2, 1}) {  // the pulsar, then the sphere
        // Cleared by hand, since a power-up used a moment ago would otherwise hold back the next
        // one until its cooldown has passed.
        manager->cooldownTime = 0.f;
        manager->PowerUp(index);
        Step(2);
        ASSERT_TRUE(dial.ActiveInHierarchy()) << index;
        EXPECT_TRUE(sameSymbol(icon->GetSprite(), engine::Icons::Get(content::PowerUpIcon(index)))) << index;
        EXPECT_EQ(icon->GetColor(), content::PowerUpColor(index)) << index;
        // Hidden before the next round, so that the dial can be on there just because the next
        // power-up has shown it.
        Hud().TimeViewerSetup(0.f);
    }
    // The two symbols must differ, or the checks above would pass even if the dial kept the same
    // one for both.
    EXPECT_FALSE(sameSymbol(engine::Icons::Get(content::PowerUpIcon(2)), engine::Icons::Get(content::PowerUpIcon(1))));

    // A laser used while the sphere still runs takes the dial over, symbol and all, with the dial shown all
    // along; once the sphere is gone, the dial still shows the laser.
    manager->cooldownTime = 0.f;
    manager->PowerUp(1);
    Step(2);
    manager->cooldownTime = 0.f;
    manager->PowerUp(3);
    Step(2);
    ASSERT_TRUE(dial.ActiveInHierarchy());
    EXPECT_TRUE(sameSymbol(icon->GetSprite(), engine::Icons::Get(content::PowerUpIcon(3))));
    EXPECT_EQ(icon->GetColor(), content::PowerUpColor(3));
    // Removed instead of waited for, so that the sphere's end falls within the laser's time. Its
    // end must not hide the dial or change the symbol, which by now belong to the laser.
    if (auto* sphere = world.FindComponent<skyrail::PowerUpSphere>()) world.Destroy(&sphere->gameObject());
    Step();
    EXPECT_TRUE(dial.ActiveInHierarchy());
    EXPECT_TRUE(sameSymbol(icon->GetSprite(), engine::Icons::Get(content::PowerUpIcon(3))));
}

TEST_F(HudInCity, TheEndWindowCountsTheScoreAndItsNextButtonLeadsToTheNextLevel) {
    StartLevel();
    Settle();
    // Set before the level is completed, because the end window takes the score from the robot as
    // it opens.
    Robot().currentScore = 1234;
    skyrail::GameManager::instance->CheckSpawns(false);  // nothing left alive: the level is complete
    Settle();
    EXPECT_EQ(HudState(), "End");
    engine::GameObject& window = At("EndWindow");
    ASSERT_TRUE(window.ActiveSelf());
    auto& end = *window.GetComponent<skyrail::EndWindow>();
    EXPECT_EQ(end.textTitle->String(), skyrail::EndWindow::kTitleComplete);
    // The number counts up in the window, and it must have reached the full score by the time
    // Settle() is over.
    EXPECT_EQ(end.textScore->String(), "1234");
    EXPECT_TRUE(end.bestScoreObj->ActiveSelf());
    EXPECT_TRUE(end.nextObj->ActiveSelf());
    EXPECT_FALSE(At("Controls").ActiveSelf());
    EXPECT_FALSE(At("Top/PauseButton").ActiveSelf());
    EXPECT_EQ(window.transform().LocalScale().x, 1.f);

    TapAt("EndWindow/NextButton");
    ASSERT_GT(StepUntil([&] { return world.ActiveSceneName() == "Loading"; }, 60), 0);
    // The level played was index 0, so the next is 1, and completing it must have unlocked that
    // same level.
    EXPECT_EQ(skyrail::SettingsManager::SelectedLevel(), 1);
    EXPECT_EQ(skyrail::SettingsManager::UnlockedLevels(), 1);
}

// The end window after a boss level's first clear (a reward of every kind), after its second clear (none) and
// after a death (the reason instead), from 4:3 to 21:9: every line lies inside the window and under the one
// before, each line of text is as narrow as the window's inside, and a line with nothing to say takes no room.
TEST_F(HudInCity, TheEndWindowsLinesFitTheWindowAndCloseUpOverAnEmptyOne) {
    // Each case is a way for the level to end. Whether it had been cleared before decides if there
    // is a reward, and so how many lines the window has to fit in.
    struct Case {
        const char* what;
        bool cleared;
        bool clearedBefore;
        int rewardLines;  // -1: the reward is not shown
    };
    const Case cases[] = {{"first clear of a boss level", true, false, 2},
                          {"second clear", true, true, -1},
                          {"death", false, false, -1}};
    const std::pair<int, int> sizes[] = {{800, 600}, {1280, 720}, {1920, 1080}, {2560, 1080}};
    for (const Case& c : cases) {
        // Wiped for each case; otherwise the clear of the first case would still be stored and
        // take the reward away from a later one. The settings the case needs are written after it.
        skyrail::SettingsManager::DeleteAll();
        if (c.clearedBefore) skyrail::SettingsManager::SetLevelCleared(9, 1);
        skyrail::SettingsManager::SetSelectedLevel(9);
        StartLevel("City_00", true, 9);
        Settle();
        if (c.cleared) {
            skyrail::GameManager::instance->CheckSpawns(false);
        } else {
            // Far more damage than the robot can take, so it dies at once and the window opens
            // with the reason for the failure.
            Robot().ReceiveDamage(10000.f);
        }
        Step(40);
        SCOPED_TRACE(c.what);
        engine::GameObject& window = At("EndWindow");
        ASSERT_TRUE(window.ActiveInHierarchy());
        auto* reward = At("EndWindow/Reward").GetComponent<engine::Text>();
        ASSERT_EQ(reward->gameObject().ActiveSelf(), c.rewardLines > 0);
        EXPECT_FALSE(At("PowerUps").ActiveSelf()) << "the power-up buttons over the end window";
        EXPECT_FALSE(At("Top/PowerUpTimer").ActiveSelf()) << "the power-up dial over the end window";
        if (c.rewardLines > 0) {
            const std::string text = reward->String();
            // Line breaks stand between lines, so one break means two lines.
            EXPECT_EQ(1 + std::count(text.begin(), text.end(), '\n'), c.rewardLines) << text;
            for (const char* kind : {"Energy", "Sphere", "Pulsar", "Laser", "Laser Fan"})
                EXPECT_NE(text.find(kind), std::string::npos) << kind;
        }
        // The window stays open while the screen changes, so its lines have to be laid out again
        // for each size and not just when it opens.
        for (auto [width, height] : sizes) {
            world.screen().width = width;
            world.screen().height = height;
            Step();
            SCOPED_TRACE(::testing::Message() << width << "x" << height);
            const engine::Rect frame = window.GetComponent<engine::RectTransform>()->ScreenRect();
            // The window is 660 canvas units wide, so its width on the screen gives the scale: at
            // 1320 pixels one unit would be two pixels. The margins below are given in canvas
            // units and multiplied by it.
            const float scale = frame.width / 660.f;  // screen pixels per canvas unit
            const engine::Rect score = At("Top/Score").GetComponent<engine::RectTransform>()->ScreenRect();
            EXPECT_LE(frame.y + frame.height, score.y) << "the window over the score at the top";
            // The lower edge of the last line seen, starting at the window's top. Each line's top
            // must not be above it, and then the line's own lower edge takes its place.
            float lastBottom = frame.y + frame.height;  // screen y grows upwards
            std::vector<std::string> shown;
            for (const char* line : {"Level", "Reason", "Reward", "Caption", "Score"}) {
                engine::GameObject& object = At(std::string("EndWindow/") + line);
                auto* text = object.GetComponent<engine::Text>();
                // A line that is off or empty is passed over and leaves lastBottom as it was, so
                // the next one is measured against the last line that can be seen.
                if (!object.ActiveSelf() || text->String().empty()) continue;
                shown.push_back(line);
                const engine::Rect r = object.GetComponent<engine::RectTransform>()->ScreenRect();
                // Two canvas units of overlap and half a pixel are allowed, for boxes that touch
                // and for rounding.
                EXPECT_LE(r.y + r.height, lastBottom + 2.f * scale + 0.5f) << line << " over the line before";
                EXPECT_GE(r.y, frame.y) << line;
                lastBottom = r.y;
                // Each of its lines as wide as it is drawn, inside the window's margins.
                std::string all = text->String();
                size_t start = 0;
                // Takes the text apart at its line breaks. For "a\nb" it measures "a", then "b",
                // and ends with start at 4, past the size of 3. The comparison includes equality,
                // so a text that ends in a break also gets its last, empty line.
                while (start <= all.size()) {
                    size_t end = std::min(all.find('\n', start), all.size());
                    // Each line is set alone, because the preferred width of the whole text would
                    // not say which line is too wide. Both sides of the check are in canvas units,
                    // 660 less two margins of 30, which makes 600 at every screen size.
                    text->SetString(all.substr(start, end - start));
                    EXPECT_LE(text->PreferredSize().x, 660.f - 2.f * 30.f) << line << ": " << text->String();
                    start = end + 1;
                }
                // The full text goes back in, as the next screen size reads it again.
                text->SetString(all);
            }
            // Nothing between the level's name and the caption when neither a reason nor a reward is shown.
            if (c.cleared && c.rewardLines < 0) {
                const engine::Rect level = At("EndWindow/Level").GetComponent<engine::RectTransform>()->ScreenRect();
                const engine::Rect caption = At("EndWindow/Caption").GetComponent<engine::RectTransform>()->ScreenRect();
                // The distance runs from the lower edge of the level's name to the upper edge of
                // the caption. An empty reward line that still took up its row would push it past
                // 12 units.
                EXPECT_LT(level.y - (caption.y + caption.height), 12.f * scale) << "a gap where the reward was";
            }
            // The buttons stay below every line and the new-best mark.
            const engine::Rect best = At("EndWindow/BestScore").GetComponent<engine::RectTransform>()->ScreenRect();
            const engine::Rect retry = At("EndWindow/RetryButton").GetComponent<engine::RectTransform>()->ScreenRect();
            // After the loop lastBottom is the lower edge of the lowest line that shows, so the
            // new-best mark is held against that line in each case.
            EXPECT_LE(best.y + best.height, lastBottom + 0.5f);
            EXPECT_GT(best.y, retry.y + retry.height);
        }
        // Back to the usual size, so the next case starts its level and makes its taps in the same
        // layout as the other tests.
        world.screen().width = 1280;
        world.screen().height = 720;
    }
}

// The failed window tells the player to restart, and the button under it says so.
TEST_F(HudInCity, TheFailedWindowsCaptionNamesTheButtonBelowIt) {
    StartLevel();
    Settle();
    Robot().ReceiveDamage(10000.f);
    Step(40);
    const std::string caption = At("EndWindow/Caption").GetComponent<engine::Text>()->String();
    const std::string button = At("EndWindow/RetryButton/Label").GetComponent<engine::Text>()->String();
    // Both texts are put into small letters, so a label in capitals still matches the word within
    // a sentence. The whole label has to occur in the caption; renaming the button without the
    // caption fails here.
    std::string word = button;
    for (char& ch : word) ch = static_cast<char>(ch == ' ' ? ch : std::tolower(static_cast<unsigned char>(ch)));
    std::string lowerCaption = caption;
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // the bytes of non-English letters can have.
    for (char& ch : lowerCaption) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    EXPECT_NE(lowerCaption.find(word), std::string::npos) << "\"" << caption << "\" over " << button;
    EXPECT_EQ(At("PauseWindow/RestartButton/Label").GetComponent<engine::Text>()->String(), button)
        << "the pause window's restart says the same";
}

}  // namespace

// --- The first level's hints and the health bar in the city ----------------------------------------------

namespace {

// Builds on the HUD fixture, since the hints appear over the same controls and HUD once the first
// level runs.
class FirstLevelHints : public HudInCity {
protected:
    skyrail::HintsManager& Hints() { return *skyrail::HintsManager::instance; }
    // The screen rectangle of the hint's panel.
    engine::Rect PanelRect() { return Hints().panel->ScreenRect(); }
    // Waits until the hint is the current one and has also faded in fully, so its panel can be
    // measured as the player sees it. The default limit of 300 frames is ten seconds.
    int StepUntilHint(int hint, int limit = 300) {
        return StepUntil([&] { return Hints().Current() == hint && Hints().Alpha() >= 1.f; }, limit);
    }
};

TEST_F(FirstLevelHints, TheFirstHintStandsClearOfTheRobotAndMovesAwayFromAFallingAsteroid) {
    StartLevel();
    ASSERT_GT(StepUntilHint(0), 0) << "the move hint never showed";
    engine::Camera* camera = engine::Camera::Main(world);
    ASSERT_NE(camera, nullptr);
    const engine::Vec3 robot = camera->WorldToScreenPoint(Robot().transform().Position());
    const engine::Rect first = PanelRect();
    EXPECT_FALSE(first.Contains({robot.x, robot.y}));
    // Screen y grows upwards, so this compares the panel's lower edge with the robot's height.
    EXPECT_GT(first.y, robot.y) << "above the robot";

    // An asteroid right over the hint, a good way in front of the camera: the hint goes elsewhere.
    const engine::Vec2 centre = first.Center();
    // 60 units in front of the camera, on the line through the panel's middle, so the rock is seen
    // exactly behind the hint.
    const engine::Vec3 at = camera->ScreenToWorldPoint({centre.x, centre.y, 60.f});
    engine::GameObject& rock = world.CreateObject("Rock");
    rock.SetTag("Enemy");
    rock.transform().SetPosition(at);
    // Read before the frames run, as the hint may move in any of them.
    const int before = Hints().Place();
    Step(20);
    EXPECT_NE(Hints().Place(), before);
    // A place below 0 means that no spot was clear. Both outcomes are right: the hint stands
    // elsewhere, or it is fully hidden.
    if (Hints().Place() >= 0) {
        EXPECT_FALSE(PanelRect().Contains(centre)) << "it would cover the asteroid";
    } else {
        EXPECT_EQ(Hints().Alpha(), 0.f) << "with nowhere clear it hides";
    }
}

TEST_F(FirstLevelHints, TheHealthPanelHasItsHeartItsFlashAndNoStandInName) {
    StartLevel();
    HudManager& hud = Hud();
    ASSERT_NE(hud.imgHealthIcon.Get(), nullptr);
    ASSERT_NE(hud.imgHealthFlash.Get(), nullptr);
    EXPECT_NE(hud.textUsername->String(), skyrail::GamesService::kDefaultUserName);
    // The flash is drawn over the bar, inside the same track.
    EXPECT_EQ(hud.imgHealthFlash->transform().Parent(), hud.imgHealthBar->transform().Parent());
    // Siblings are drawn in order, so the higher index puts the flash on top; below the bar it
    // would be covered while health is high.
    EXPECT_GT(hud.imgHealthFlash->transform().SiblingIndex(), hud.imgHealthBar->transform().SiblingIndex());
    // Damage to the city must light the flash too, not just a hit on the robot itself, and it has
    // to show by the next frame.
    Robot().ReceiveCityDamage(50.f, Robot().transform().Position());
    Step();
    EXPECT_GT(hud.imgHealthFlash->GetColor().a, 0.3f);
}

}  // namespace
