#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/core/KeyBindings.h"
#include "game/core/SettingsManager.h"
#include "game/player/Accelerometer.h"
#include "game/player/InputManager.h"
#include "game/player/Joystick.h"
#include "game/player/MovementArrow.h"
#include "game/player/MovementArrowButton.h"
#include "game/player/Player.h"
#include "tests/support/GameTestWorld.h"

namespace game_player_test {
namespace {

using engine::Anchor;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Touch;
using engine::TouchPhase;
using engine::Vec2;
using engine::Vec3;
using skyrail::Accelerometer;
using skyrail::InputManager;
using skyrail::Joystick;
using skyrail::MovementArrow;
using skyrail::Player;
using Scheme = skyrail::InputManager::ControllerType;

constexpr float kDt = 1.f / 32.f;
constexpr float kBaseSize = 200.f;

// A city scene's controls on a 1280 × 720 screen at one pixel per canvas unit: the movement stick's area on
// the left half, the aim stick's on the right half, the two arrow buttons over the lower left, the HUD's
// pause button, the tilt source and the input manager. The level runs (the robot is alive and the game
// manager's run is going) unless a test says otherwise.
class InputWorld : public test_support::GameTestWorld {
protected:
    InputWorld() {
        world.screen().width = 1280;
        world.screen().height = 720;
        Player::alive = true;
        manager = &world.CreateObject("GameManager").AddComponent<skyrail::GameManager>();
        manager->spawnsTest = true;
        world.CreateObject("MapCenter").SetTag("MapCenter");

        GameObject& canvasObject = world.CreateObject("Canvas");
        RectTransform::Of(canvasObject);
        canvasObject.AddComponent<engine::Canvas>().SetConstantScale(1.f);
        canvas = &canvasObject;

        moveStick = &MakeStick("MoveStick", {0.f, 0.f}, {640.f, 720.f});
        aimStick = &MakeStick("AimStick", {640.f, 0.f}, {640.f, 720.f});

        GameObject& pause = canvas->AddChild("Pause");
        RectTransform::Of(pause).Place(Anchor::TopRight, {-20.f, -20.f}, {80.f, 80.f});
        pauseImage = &pause.AddComponent<Image>();
        pauseImage->SetColor({1.f, 1.f, 1.f, 0.8f});

        GameObject& arrowsObject = canvas->AddChild("Arrows");
        RectTransform::Of(arrowsObject).Stretch();
        arrows = &arrowsObject.AddComponent<MovementArrow>();
        arrows->pauseImg = pauseImage;
        MakeArrow(0, "Right", {260.f, 40.f}, 1);
        MakeArrow(1, "Left", {40.f, 40.f}, -1);

        tilt = &world.CreateObject("Tilt").AddComponent<Accelerometer>();

        // Last, so that it reads the controls' values of the same frame.
        input = &world.CreateObject("Input").AddComponent<InputManager>();
        input->joystickMovement = moveStick;
        input->joystickSentry = aimStick;
        input->arrowMovement = arrows;
        input->accelerometerMovement = tilt;
    }

    // An on-screen joystick over a screen area: a transparent press area, the base centred in it and the knob
    // centred in the base.
    Joystick& MakeStick(const std::string& name, Vec2 corner, Vec2 size) {
        GameObject& area = canvas->AddChild(name);
        RectTransform::Of(area).Place(Anchor::BottomLeft, corner, size);
        area.AddComponent<Image>().SetColor({1.f, 1.f, 1.f, 0.f});
        Joystick& stick = area.AddComponent<Joystick>();
        GameObject& base = area.AddChild("Base");
        RectTransform::Of(base).Place(Anchor::Center, {}, {kBaseSize, kBaseSize});
        base.AddComponent<Image>().SetColor({1.f, 1.f, 1.f, 0.f});
        GameObject& knob = base.AddChild("Knob");
        RectTransform::Of(knob).Place(Anchor::Center, {}, {80.f, 80.f});
        knob.AddComponent<Image>().SetColor({1.f, 1.f, 1.f, 0.f});
        return stick;
    }

    void MakeArrow(size_t slot, const std::string& name, Vec2 corner, int dir) {
        GameObject& button = arrows->gameObject().AddChild(name);
        RectTransform& rect = RectTransform::Of(button).Place(Anchor::BottomLeft, corner, {150.2f, 150.2f});
        Image& image = button.AddComponent<Image>();
        auto& press = button.AddComponent<skyrail::MovementArrowButton>();
        press.arrows = arrows;
        press.dir = dir;
        arrows->rects[slot] = &rect;
        arrows->imgs[slot] = &image;
    }

    static Image& Base(Joystick& stick) {
        return *stick.transform().GetChild(0)->gameObject().GetComponent<Image>();
    }
    static Image& Knob(Joystick& stick) {
        return *stick.transform().GetChild(0)->GetChild(0)->gameObject().GetComponent<Image>();
    }
    static Vec2 Centre(Image& image) { return image.rectTransform().ScreenRect().Center(); }

    static Touch Finger(int id, Vec2 p, TouchPhase phase) {
        Touch t;
        t.fingerId = id;
        t.position = p;
        t.phase = phase;
        return t;
    }
    // Runs a frame with these fingers on the screen.
    void Frame(std::vector<Touch> touches) {
        world.input().SetTouches(std::move(touches));
        Step();
    }
    // Runs a frame in which the last finger leaves, then clears the screen.
    void Lift(std::vector<Touch> touches) {
        Frame(std::move(touches));
        world.input().SetTouches({});
    }
    void Step(int frames = 1) { world.StepFrames(frames, kDt); }
    // Runs a frame with the mouse at `p`, its left button held or not (as the headless backend feeds it).
    void Mouse(Vec2 p, bool held) {
        world.input().SetPointerPosition(p);
        world.input().SetPointerButton(0, held);
        Step();
    }
    // Holds a key (or lets it go) for a third of a second, long enough for the axis to get all the way.
    void HoldKey(engine::Key key, bool down) {
        world.input().SetKey(key, down);
        Step(12);
    }

    // Starts the scene with a scheme set up the way the HUD does it.
    void StartWith(Scheme scheme) {
        input->controllerType = scheme;
        input->Init();
        Step();
    }

protected:
    skyrail::GameManager* manager = nullptr;
    GameObject* canvas = nullptr;
    Joystick* moveStick = nullptr;
    Joystick* aimStick = nullptr;
    Image* pauseImage = nullptr;
    MovementArrow* arrows = nullptr;
    Accelerometer* tilt = nullptr;
    InputManager* input = nullptr;
};

void ExpectNear(Vec2 actual, Vec2 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// --- Controls shown by scheme
// --------------------------------------------------------------------------------

TEST_F(InputWorld, EachSchemeShowsItsMovementControlsAndTheAimStickUnlessKeysAndMouse) {
    struct Case {
        Scheme scheme;
        bool stick;
        bool arrowButtons;
        bool aimStick;
    };
    const std::vector<Case> cases =
        {
            {Scheme::JOYSTICK, true, false, true},       {Scheme::ACCELEROMETER, false, false, true},
            {Scheme::ARROW, false, true, true},          {Scheme::KEYBOARD, false, false, false},
            {static_cast<Scheme>(7), false, true, true},  // an undefined scheme falls back to the arrows
        };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.scheme));
        aimStick->gameObject().SetActive(false);
        input->controllerType = c.scheme;
        input->Init();
        EXPECT_EQ(input->previousControllerType, c.scheme);
        EXPECT_EQ(aimStick->gameObject().ActiveSelf(), c.aimStick);
        EXPECT_EQ(moveStick->gameObject().ActiveSelf(), c.stick);
        EXPECT_EQ(arrows->gameObject().ActiveSelf(), c.arrowButtons);
    }
}

TEST_F(InputWorld, WithoutInitTheFirstRunningFrameSetsTheControlsUp) {
    EXPECT_EQ(input->controllerType, Scheme::ARROW);
    EXPECT_EQ(input->previousControllerType, Scheme::JOYSTICK);
    Step();
    EXPECT_EQ(input->previousControllerType, Scheme::ARROW);
    EXPECT_FALSE(moveStick->gameObject().ActiveSelf());
    EXPECT_TRUE(arrows->gameObject().ActiveSelf());
}

TEST_F(InputWorld, ASchemeChangedInTheOptionsSwapsTheControlsOnTheNextRunningFrame) {
    StartWith(Scheme::ARROW);
    input->controllerType = Scheme::JOYSTICK;
    Player::alive = false;  // paused out of the run: the change waits
    Step(3);
    EXPECT_EQ(input->previousControllerType, Scheme::ARROW);
    EXPECT_TRUE(arrows->gameObject().ActiveSelf());
    Player::alive = true;
    Step();
    EXPECT_EQ(input->previousControllerType, Scheme::JOYSTICK);
    EXPECT_TRUE(moveStick->gameObject().ActiveSelf());
    EXPECT_FALSE(arrows->gameObject().ActiveSelf());
}

TEST_F(InputWorld, AnUndefinedSchemeIsReportedEveryFrameAndKeepsTheVectors) {
    StartWith(Scheme::ARROW);
    engine::LogCapture log;
    input->controllerType = static_cast<Scheme>(9);
    input->inputMovement = {0.3f, 0.f};
    input->inputSentryGun = {0.f, 1.f};
    Step(3);
    int lines = 0;
    for (const auto& line : log.Lines())
        if (line.level == engine::LogLevel::Error && line.text == "Controller type not set") ++lines;
    EXPECT_EQ(lines, 3);
    EXPECT_EQ(input->inputMovement, Vec2(0.3f, 0.f));
    EXPECT_EQ(input->inputSentryGun, Vec2(0.f, 1.f));
    EXPECT_TRUE(arrows->gameObject().ActiveSelf());
}

TEST_F(InputWorld, OutsideARunningLevelBothVectorsAreHeldAtZero) {
    struct Case {
        bool alive;
        bool gameRunning;
    };
    for (const Case& c : {Case{false, true}, Case{true, false}, Case{false, false}}) {
        SCOPED_TRACE(::testing::Message() << "alive " << c.alive << ", running " << c.gameRunning);
        StartWith(Scheme::KEYBOARD);
        world.input().SetGamepadAxis(engine::GamepadAxis::LeftX, 1.f);
        Step();
        EXPECT_EQ(input->inputMovement.x, 1.f);
        Player::alive = c.alive;
        manager->gameRunning = c.gameRunning;
        Step();
        EXPECT_EQ(input->inputMovement, Vec2());
        EXPECT_EQ(input->inputSentryGun, Vec2());
        Player::alive = true;
        manager->gameRunning = true;
        world.input().SetGamepadAxis(engine::GamepadAxis::LeftX, 0.f);
    }
}

// --- Joysticks
// -----------------------------------------------------------------------------------------------

TEST_F(InputWorld, OneFingerOnEachStickMovesAndAimsAtTheSameTime) {
    StartWith(Scheme::JOYSTICK);
    Frame({Finger(1, {200.f, 300.f}, TouchPhase::Began)});
    // The base jumps under the finger.
    ExpectNear(Centre(Base(*moveStick)), {200.f, 300.f});
    EXPECT_EQ(moveStick->input, Vec2());

    Frame({Finger(1, {260.f, 300.f}, TouchPhase::Moved), Finger(2, {1000.f, 300.f}, TouchPhase::Began)});
    ExpectNear(Centre(Base(*aimStick)), {1000.f, 300.f});
    Frame({Finger(1, {260.f, 300.f}, TouchPhase::Stationary), Finger(2, {1000.f, 380.f}, TouchPhase::Moved)});
    // 60 of a 200 base is 0.3 of it, times 1.2.
    ExpectNear(input->inputMovement, {0.36f, 0.f});
    ExpectNear(input->inputSentryGun, {0.f, 0.48f});
    ExpectNear(Knob(*moveStick).rectTransform().AnchoredPosition(), {60.f, 0.f}, 1e-3f);
    ExpectNear(Knob(*aimStick).rectTransform().AnchoredPosition(), {0.f, 80.f}, 1e-3f);

    // The aim finger sweeps over the movement stick: it still aims.
    Frame({Finger(1, {260.f, 300.f}, TouchPhase::Stationary), Finger(2, {950.f, 300.f}, TouchPhase::Moved)});
    ExpectNear(input->inputSentryGun, {-0.3f, 0.f});
    ExpectNear(input->inputMovement, {0.36f, 0.f});

    // Lifting the movement finger stops the movement at once and leaves the aim alone.
    Frame({Finger(1, {260.f, 300.f}, TouchPhase::Ended), Finger(2, {950.f, 300.f}, TouchPhase::Stationary)});
    EXPECT_EQ(input->inputMovement, Vec2());
    EXPECT_EQ(Knob(*moveStick).rectTransform().AnchoredPosition(), Vec2());
    ExpectNear(input->inputSentryGun, {-0.3f, 0.f});
    Lift({Finger(2, {950.f, 300.f}, TouchPhase::Ended)});
    EXPECT_EQ(input->inputSentryGun, Vec2());
}

TEST_F(InputWorld, ADragPastTheReachGivesFullInputAndTheKnobStopsThere) {
    struct Case {
        Vec2 drag;  // from the press point
        Vec2 input;
    };
    const float reach = kBaseSize / 1.2f;
    const float diagonal = std::sqrt(0.5f);
    const std::vector<Case> cases = {
        {{50.f, 0.f}, {0.3f, 0.f}},   {{2.f * reach, 0.f}, {1.f, 0.f}},  // twice the reach
        {{0.f, -500.f}, {0.f, -1.f}}, {{300.f, 300.f}, {diagonal, diagonal}},
        {{reach, 0.f}, {1.f, 0.f}},  // exactly the reach
    };
    StartWith(Scheme::JOYSTICK);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "drag (" << c.drag.x << ", " << c.drag.y << ")");
        const Vec2 press{300.f, 360.f};
        Frame({Finger(1, press, TouchPhase::Began)});
        Frame({Finger(1, press + c.drag, TouchPhase::Moved)});
        ExpectNear(moveStick->input, c.input);
        EXPECT_LE(moveStick->input.Length(), 1.f + 1e-6f);
        ExpectNear(Knob(*moveStick).rectTransform().AnchoredPosition(), c.input * reach, 1e-3f);
        Lift({Finger(1, press + c.drag, TouchPhase::Ended)});
    }
}

TEST_F(InputWorld, ReleasedStickFadesOutByFifteenTimesTheFrameTimePerSecond) {
    StartWith(Scheme::JOYSTICK);
    const float keep = 1.f - 15.f * kDt;
    Frame({Finger(1, {300.f, 300.f}, TouchPhase::Began)});
    EXPECT_NEAR(Base(*moveStick).Alpha(), 1.f - keep, 1e-5f);  // fading in
    EXPECT_EQ(Knob(*moveStick).Alpha(), 0.f);                  // no input yet: no knob
    Frame({Finger(1, {340.f, 300.f}, TouchPhase::Moved)});
    Frame({Finger(1, {340.f, 300.f}, TouchPhase::Stationary)});
    EXPECT_GT(Knob(*moveStick).Alpha(), 0.f);

    Lift({Finger(1, {340.f, 300.f}, TouchPhase::Ended)});
    EXPECT_EQ(moveStick->input, Vec2());
    EXPECT_EQ(Knob(*moveStick).rectTransform().AnchoredPosition(), Vec2());
    float base = Base(*moveStick).Alpha();
    Step();
    float knob = Knob(*moveStick).Alpha();  // the knob follows a frame behind
    for (int i = 0; i < 4; ++i) {
        Step();
        EXPECT_NEAR(Base(*moveStick).Alpha(), base * keep * keep, 1e-5f);
        EXPECT_NEAR(Knob(*moveStick).Alpha(), knob * keep, 1e-5f);
        base = base * keep;
        knob = Knob(*moveStick).Alpha();
    }
}

TEST_F(InputWorld, SticksIgnorePressesOutsideARunningLevelAndLetGoWhenItStops) {
    StartWith(Scheme::JOYSTICK);
    Player::alive = false;
    Vec2 baseBefore = Centre(Base(*moveStick));
    Frame({Finger(1, {100.f, 100.f}, TouchPhase::Began)});
    Frame({Finger(1, {150.f, 100.f}, TouchPhase::Moved)});
    EXPECT_EQ(moveStick->input, Vec2());
    EXPECT_EQ(Centre(Base(*moveStick)), baseBefore);
    Lift({Finger(1, {150.f, 100.f}, TouchPhase::Ended)});

    Player::alive = true;
    Frame({Finger(1, {250.f, 300.f}, TouchPhase::Began)});
    Frame({Finger(1, {300.f, 300.f}, TouchPhase::Moved)});
    EXPECT_GT(moveStick->input.x, 0.f);
    Player::alive = false;  // the robot dies while the finger is down
    Frame({Finger(1, {310.f, 300.f}, TouchPhase::Moved)});
    EXPECT_EQ(moveStick->input, Vec2());
    EXPECT_EQ(moveStick->alphaBackground, 0.f);
    EXPECT_TRUE(moveStick->gameObject().ActiveSelf());  // the run still goes on

    // Once the run is over too, both sticks hide themselves.
    manager->gameRunning = false;
    Step();
    EXPECT_FALSE(moveStick->gameObject().ActiveSelf());
    EXPECT_FALSE(aimStick->gameObject().ActiveSelf());
}

// The aim stick's base (200 across) rests in the middle of its area, at (960, 360): a press is the stick's within
// twice the base's radius of there, anywhere else on the area it is not.
TEST_F(InputWorld, AStickTakesOnlyPressesNearWhereItRests) {
    struct Case {
        Vec2 press;
        bool taken;
    };
    const std::vector<Case> cases = {
        {{960.f, 360.f}, true},   // its middle
        {{1060.f, 360.f}, true},  // on the base's rim
        {{960.f, 165.f}, true},   // just inside the catch
        {{960.f, 150.f}, false},  // just outside it
        {{1270.f, 700.f}, false}, {{650.f, 20.f}, false},  // the far corners of its area
    };
    StartWith(Scheme::ARROW);
    const Vec2 rest = Centre(Base(*aimStick));
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "press (" << c.press.x << ", " << c.press.y << ")");
        EXPECT_EQ(aimStick->Catches(c.press), c.taken);
        Frame({Finger(1, c.press, TouchPhase::Began)});
        Frame({Finger(1, c.press + Vec2{40.f, 0.f}, TouchPhase::Moved)});
        if (c.taken) {
            ExpectNear(Centre(Base(*aimStick)), c.press);
            EXPECT_GT(input->inputSentryGun.x, 0.f);
        } else {
            EXPECT_EQ(aimStick->input, Vec2());
            EXPECT_EQ(input->inputSentryGun, Vec2());
            EXPECT_EQ(aimStick->alphaBackground, 0.f);
        }
        Lift({Finger(1, c.press + Vec2{40.f, 0.f}, TouchPhase::Ended)});
    }
    // The base stays where the last press let go of it, but the catch stays round its resting place.
    Frame({Finger(1, {1120.f, 360.f}, TouchPhase::Began)});
    Lift({Finger(1, {1120.f, 360.f}, TouchPhase::Ended)});
    ASSERT_GT(Vec2::Distance(Centre(Base(*aimStick)), rest), 100.f);
    EXPECT_FALSE(aimStick->Catches({1250.f, 360.f}));
    EXPECT_TRUE(aimStick->Catches({800.f, 360.f}));
}

// A finger that missed the stick does not take it over, nor let go of it when another finger holds it.
TEST_F(InputWorld, AMissedPressDoesNotDisturbTheFingerHoldingTheStick) {
    StartWith(Scheme::ARROW);
    Frame({Finger(1, {1250.f, 650.f}, TouchPhase::Began)});  // off the stick
    Frame({Finger(1, {1250.f, 650.f}, TouchPhase::Stationary), Finger(2, {960.f, 360.f}, TouchPhase::Began)});
    Frame({Finger(1, {1200.f, 600.f}, TouchPhase::Moved), Finger(2, {960.f, 420.f}, TouchPhase::Moved)});
    ExpectNear(input->inputSentryGun, {0.f, 0.36f});
    Frame({Finger(1, {1200.f, 600.f}, TouchPhase::Ended), Finger(2, {960.f, 420.f}, TouchPhase::Stationary)});
    ExpectNear(input->inputSentryGun, {0.f, 0.36f});
    Lift({Finger(2, {960.f, 420.f}, TouchPhase::Ended)});
    EXPECT_EQ(input->inputSentryGun, Vec2());
}

TEST_F(InputWorld, ADragThatCannotBeMappedIntoTheBaseLeavesTheInputAlone) {
    StartWith(Scheme::JOYSTICK);
    Frame({Finger(1, {300.f, 300.f}, TouchPhase::Began)});
    Frame({Finger(1, {350.f, 300.f}, TouchPhase::Moved)});
    Vec2 held = moveStick->input;
    ASSERT_GT(held.x, 0.f);
    Base(*moveStick).transform().SetLocalScale({0.f, 0.f, 1.f});  // squashed to nothing
    Frame({Finger(1, {380.f, 320.f}, TouchPhase::Moved)});
    EXPECT_EQ(moveStick->input, held);
}

// --- Arrows
// --------------------------------------------------------------------------------------------------

TEST_F(InputWorld, HoldingAnArrowWithTheMouseMovesSmoothlyAndLettingGoStops) {
    StartWith(Scheme::ARROW);
    const float keep = 1.f - 5.f * kDt;
    // The desktop reports the held left mouse button as finger 0.
    const Vec2 right{330.f, 110.f};
    Frame({Finger(0, right, TouchPhase::Began)});
    EXPECT_EQ(arrows->inputTarget.x, 1.f);
    EXPECT_EQ(arrows->rects[0]->SizeDelta(), Vec2(220.2f, 220.2f));
    EXPECT_EQ(arrows->rects[1]->SizeDelta(), Vec2(150.2f, 150.2f));
    float expected = 1.f - keep;
    EXPECT_NEAR(arrows->input.x, expected, 1e-5f);
    EXPECT_EQ(input->inputMovement.x, arrows->input.x);
    float last = arrows->input.x;
    for (int i = 0; i < 40; ++i) {
        Frame({Finger(0, right, TouchPhase::Stationary)});
        expected = 1.f - (1.f - expected) * keep;
        EXPECT_NEAR(arrows->input.x, expected, 1e-5f);
        EXPECT_GT(arrows->input.x, last);
        EXPECT_LE(arrows->input.x, 1.f);
        last = arrows->input.x;
    }
    EXPECT_EQ(input->inputMovement, Vec2(arrows->input.x, 0.f));
    // While one is held the arrows take the pause button's full opacity.
    EXPECT_NEAR(arrows->imgs[0]->Alpha(), 0.8f, 1e-6f);

    Lift({Finger(0, right, TouchPhase::Ended)});
    EXPECT_EQ(arrows->inputTarget.x, 0.f);
    EXPECT_EQ(arrows->rects[0]->SizeDelta(), Vec2(150.2f, 150.2f));
    EXPECT_NEAR(arrows->input.x, last * keep, 1e-5f);  // on its way back in the same frame
    last = arrows->input.x;
    for (int i = 0; i < 20; ++i) {
        Step();
        EXPECT_LT(arrows->input.x, last);
        EXPECT_GE(arrows->input.x, 0.f);
        EXPECT_NEAR(arrows->input.x, last * keep, 1e-5f);
        last = arrows->input.x;
    }
    // At rest: half of it.
    EXPECT_NEAR(arrows->imgs[0]->Alpha(), 0.4f, 1e-6f);
    EXPECT_NEAR(arrows->imgs[1]->Alpha(), 0.4f, 1e-6f);
}

TEST_F(InputWorld, TheLeftArrowMovesLeftAndGrowsTheSecondButton) {
    StartWith(Scheme::ARROW);
    Frame({Finger(3, {110.f, 110.f}, TouchPhase::Began)});
    EXPECT_EQ(arrows->inputTarget.x, -1.f);
    EXPECT_EQ(arrows->rects[0]->SizeDelta(), Vec2(150.2f, 150.2f));
    EXPECT_EQ(arrows->rects[1]->SizeDelta(), Vec2(220.2f, 220.2f));
    EXPECT_LT(input->inputMovement.x, 0.f);
    Lift({Finger(3, {110.f, 110.f}, TouchPhase::Ended)});
    EXPECT_EQ(arrows->rects[1]->SizeDelta(), Vec2(150.2f, 150.2f));
}

TEST_F(InputWorld, AnArrowPressNeedsAFingerARunningLevelAndADirection) {
    StartWith(Scheme::ARROW);
    // No finger on the screen (a click the desktop did not report as one): no movement.
    arrows->inputTarget.x = 1.f;
    arrows->PointerDown(1);
    EXPECT_EQ(arrows->inputTarget.x, 0.f);

    world.input().SetTouches({Finger(0, {330.f, 110.f}, TouchPhase::Stationary)});
    for (int dir : {0, 2, -2}) {
        arrows->PointerDown(dir);
        EXPECT_EQ(arrows->inputTarget.x, 0.f);
    }
    Player::alive = false;
    arrows->PointerDown(1);
    EXPECT_EQ(arrows->inputTarget.x, 0.f);
    Player::alive = true;
    arrows->PointerDown(1);
    EXPECT_EQ(arrows->inputTarget.x, 1.f);
}

// --- Keyboard
// ------------------------------------------------------------------------------------------------

TEST_F(InputWorld, KeyboardTakesTheHorizontalAxisAndHidesTheOnScreenControls) {
    StartWith(Scheme::KEYBOARD);
    EXPECT_FALSE(moveStick->gameObject().ActiveSelf());
    EXPECT_FALSE(arrows->gameObject().ActiveSelf());
    EXPECT_FALSE(aimStick->gameObject().ActiveSelf());

    world.input().SetKey(engine::Key::Right, true);
    for (int i = 0; i < 5; ++i) {
        Step();
        EXPECT_EQ(input->inputMovement.x, world.input().GetAxis("Horizontal"));
        EXPECT_EQ(input->inputMovement.y, 0.f);
    }
    EXPECT_GT(input->inputMovement.x, 0.f);
    HoldKey(engine::Key::Right, false);
    EXPECT_EQ(input->inputMovement.x, 0.f);

    // A game controller's stick feeds the same axis, past its dead zone of 0.2.
    world.input().SetGamepadAxis(engine::GamepadAxis::LeftX, -0.6f);
    Step();
    EXPECT_NEAR(input->inputMovement.x, -0.5f, 1e-6f);
    EXPECT_EQ(input->inputMovement.y, 0.f);

    // With the aim stick hidden, the mouse aims from anywhere on the screen.
    Mouse({1000.f, 300.f}, true);
    ExpectNear(input->inputSentryGun, InputManager::AimAtPointer({1000.f, 300.f}, {640.f, 0.f}));
}

// --- Keys, controllers and the mouse under every scheme
// -------------------------------------------------------------------------------------

// Each scheme's own movement held at 0.6 to the right; the keys add to it and the sum is clamped. Under
// "Keys + mouse" the keys are the scheme's movement.
TEST_F(InputWorld, TheKeysAddToEverySchemesOwnMovementAndTheSumIsClamped) {
    struct Case {
        Scheme scheme;
        engine::Key key;  // Unknown: no key
        float expected;
    };
    const std::vector<Case> cases = {
        {Scheme::JOYSTICK, engine::Key::Unknown, 0.6f},       {Scheme::JOYSTICK, engine::Key::Right, 1.f},
        {Scheme::JOYSTICK, engine::Key::Left, -0.4f},         {Scheme::ARROW, engine::Key::D, 1.f},
        {Scheme::ARROW, engine::Key::A, -0.4f},               {Scheme::ACCELEROMETER, engine::Key::Unknown, 0.6f},
        {Scheme::ACCELEROMETER, engine::Key::Left, -0.4f},    {Scheme::KEYBOARD, engine::Key::Unknown, 0.f},
        {Scheme::KEYBOARD, engine::Key::Right, 1.f},          {Scheme::KEYBOARD, engine::Key::A, -1.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "scheme " << static_cast<int>(c.scheme) << ", key "
                                          << static_cast<int>(c.key));
        StartWith(c.scheme);
        moveStick->input = {0.6f, 0.f};
        arrows->input.x = arrows->inputTarget.x = 0.6f;
        world.input().SetAcceleration({1.2f, 0.f, -1.f});  // over the tilt's sensibility of 2
        if (c.key != engine::Key::Unknown) HoldKey(c.key, true);
        Step();
        EXPECT_NEAR(input->inputMovement.x, c.expected, 1e-5f);
        if (c.key != engine::Key::Unknown) HoldKey(c.key, false);
        moveStick->input = {};
        arrows->input.x = arrows->inputTarget.x = 0.f;
    }
}

// A game controller acts under every scheme: the left stick (past its dead zone of 0.2, rescaled) or the
// d-pad moves, the right stick aims; the keys add to it; an on-screen aim stick being dragged goes first.
TEST_F(InputWorld, AGameControllerMovesAndAimsUnderEveryScheme) {
    using engine::GamepadAxis;
    using engine::GamepadButton;
    engine::Input& device = world.input();
    for (Scheme scheme : {Scheme::JOYSTICK, Scheme::ACCELEROMETER, Scheme::ARROW, Scheme::KEYBOARD}) {
        SCOPED_TRACE(static_cast<int>(scheme));
        StartWith(scheme);
        device.SetGamepadCount(1);

        device.SetGamepadAxis(GamepadAxis::LeftX, 0.6f);
        Step();
        EXPECT_NEAR(input->inputMovement.x, 0.5f, 1e-5f);
        device.SetGamepadAxis(GamepadAxis::LeftX, 0.15f);  // resting a little off centre: nothing
        Step();
        EXPECT_EQ(input->inputMovement.x, 0.f);
        device.SetGamepadButton(GamepadButton::DPadLeft, true);
        Step();
        EXPECT_EQ(input->inputMovement.x, -1.f);
        HoldKey(engine::Key::Right, true);  // the d-pad and a key the other way cancel out
        EXPECT_EQ(input->inputMovement.x, 0.f);
        HoldKey(engine::Key::Right, false);
        device.SetGamepadButton(GamepadButton::DPadLeft, false);
        device.SetGamepadAxis(GamepadAxis::LeftX, 0.f);

        struct Aim {
            Vec2 stick;
            Vec2 expected;
        };
        const Aim aims[] = {
            {{0.6f, 0.8f}, {0.6f, 0.8f}},            // at the rim: full length
            {{-0.3f, 0.4f}, {-0.225f, 0.3f}},        // half-way: (0.5 - 0.2) / 0.8 of full
            {{0.1f, 0.1f}, {0.f, 0.f}},              // in the dead zone: no aim, no fire
            {{0.f, 1.f}, {InputManager::kStraightUpNudge, 1.f}},  // straight up still fires
        };
        for (const Aim& a : aims) {
            device.SetGamepadAxis(GamepadAxis::RightX, a.stick.x);
            device.SetGamepadAxis(GamepadAxis::RightY, a.stick.y);
            Step();
            ExpectNear(input->inputSentryGun, a.expected, 1e-5f);
        }
        if (scheme != Scheme::KEYBOARD) {
            Frame({Finger(1, {1000.f, 300.f}, TouchPhase::Began)});
            Frame({Finger(1, {1000.f - 50.f, 300.f}, TouchPhase::Moved)});
            ExpectNear(input->inputSentryGun, {-0.3f, 0.f});
            Lift({Finger(1, {950.f, 300.f}, TouchPhase::Ended)});
        }
        device.SetGamepadAxis(GamepadAxis::RightX, 0.f);
        device.SetGamepadAxis(GamepadAxis::RightY, 0.f);
        Step();
        EXPECT_EQ(input->inputSentryGun, Vec2());
    }
}

TEST_F(InputWorld, AimAtThePointerIsTheUnitDirectionFromTheGunAndStraightUpStillFires) {
    struct Case {
        Vec2 pointer, gun, aim;
    };
    const std::vector<Case> cases = {
        {{640.f, 400.f}, {640.f, 100.f}, {0.f, 1.f}},
        {{940.f, 500.f}, {640.f, 100.f}, {0.6f, 0.8f}},
        {{40.f, 100.f}, {640.f, 100.f}, {-1.f, 0.f}},
        {{640.f, 20.f}, {640.f, 100.f}, {0.f, -1.f}},  // below the gun: the robot clamps it to its side
        {{640.f, 100.f}, {640.f, 100.f}, {0.f, 0.f}},  // on the gun itself: no direction
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.pointer.x << ", " << c.pointer.y);
        ExpectNear(InputManager::AimAtPointer(c.pointer, c.gun), c.aim, 1e-6f);
    }
    EXPECT_EQ(InputManager::Fireable({0.f, 1.f}), Vec2(InputManager::kStraightUpNudge, 1.f));
    EXPECT_EQ(InputManager::Fireable({0.f, -1.f}), Vec2(0.f, -1.f));
    EXPECT_EQ(InputManager::Fireable({0.f, 0.f}), Vec2(0.f, 0.f));
    EXPECT_EQ(InputManager::Fireable({0.3f, 0.4f}), Vec2(0.3f, 0.4f));
    // Straight up is no longer the robot's "no aim": its angle is above 0 but far below a degree.
    const Vec2 up = InputManager::Fireable({0.f, 1.f});
    const float degrees = std::atan2(up.x, up.y) * 57.29578f;
    EXPECT_GT(degrees, 0.f);
    EXPECT_LT(degrees, 0.01f);
}

// Without a robot on the scene the gun stands at the bottom middle of the screen (640, 0).
TEST_F(InputWorld, TheHeldLeftButtonOverThePlayAreaAimsAtThePointerUntilItIsLetGo) {
    StartWith(Scheme::ARROW);
    EXPECT_EQ(input->GunOnScreen(), Vec2(640.f, 0.f));
    Mouse({340.f, 400.f}, true);  // over no control: the left half is free under the arrows
    EXPECT_TRUE(input->mouseAiming);
    ExpectNear(input->inputSentryGun, {-0.6f, 0.8f});
    Mouse({640.f, 500.f}, true);  // dragged straight above the gun: it fires straight up
    ExpectNear(input->inputSentryGun, {InputManager::kStraightUpNudge, 1.f}, 1e-7f);
    Mouse({640.f, 500.f}, false);
    EXPECT_FALSE(input->mouseAiming);
    EXPECT_EQ(input->inputSentryGun, Vec2());

    // Held while moving with the keys: both at once.
    world.input().SetKey(engine::Key::Right, true);
    Mouse({940.f, 400.f}, true);  // on the aim stick: the stick takes it, it is not pointer aim
    EXPECT_FALSE(input->mouseAiming);
    Mouse({940.f, 400.f}, false);
    // Over the aim stick's area but far from the stick: that is play area, and the gun aims at the pointer.
    Mouse({1250.f, 560.f}, true);
    EXPECT_TRUE(input->mouseAiming);
    ExpectNear(input->inputSentryGun, InputManager::AimAtPointer({1250.f, 560.f}, {640.f, 0.f}));
    EXPECT_EQ(aimStick->alphaBackground, 0.f) << "the stick stays where it rests";
    Mouse({1250.f, 560.f}, false);
    Mouse({100.f, 400.f}, true);
    Step(11);
    EXPECT_TRUE(input->mouseAiming);
    EXPECT_EQ(input->inputMovement.x, 1.f);
    ExpectNear(input->inputSentryGun, InputManager::AimAtPointer({100.f, 400.f}, {640.f, 0.f}));
    Mouse({100.f, 400.f}, false);
    world.input().SetKey(engine::Key::Right, false);
}

TEST_F(InputWorld, APressOnAControlOrWhileTimeStandsStillDoesNotAim) {
    StartWith(Scheme::ARROW);
    // On an arrow button: the arrow moves the robot and nothing aims.
    world.input().SetTouches({Finger(0, {115.f, 115.f}, TouchPhase::Began)});
    Mouse({115.f, 115.f}, true);
    EXPECT_FALSE(input->mouseAiming);
    EXPECT_EQ(arrows->inputTarget.x, -1.f);
    EXPECT_EQ(input->inputSentryGun, Vec2());
    world.input().SetTouches({Finger(0, {115.f, 115.f}, TouchPhase::Ended)});
    Mouse({115.f, 115.f}, false);
    world.input().SetTouches({});

    // In the pause window time stands still: no press aims and both vectors rest at zero.
    world.time().timeScale = 0.f;
    HoldKey(engine::Key::Right, true);
    Mouse({300.f, 400.f}, true);
    EXPECT_FALSE(input->mouseAiming);
    EXPECT_EQ(input->inputMovement, Vec2());
    EXPECT_EQ(input->inputSentryGun, Vec2());
    // Resuming with the button still held does not start aiming on its own; a new press does.
    world.time().timeScale = 1.f;
    Mouse({300.f, 400.f}, true);
    EXPECT_FALSE(input->mouseAiming);
    EXPECT_GT(input->inputMovement.x, 0.f);
    Mouse({300.f, 400.f}, false);
    Mouse({300.f, 400.f}, true);
    EXPECT_TRUE(input->mouseAiming);
    HoldKey(engine::Key::Right, false);
}

// --- Tilt
// ----------------------------------------------------------------------------------------------------

TEST_F(InputWorld, TiltGivesSidewaysAccelerationOverSensibilityClampedToOne) {
    struct Case {
        float accelerationX;
        float input;
    };
    const std::vector<Case> cases = {
        {0.f, 0.f}, {0.5f, 0.25f}, {1.f, 0.5f}, {-1.5f, -0.75f}, {2.f, 1.f}, {3.f, 1.f}, {-5.f, -1.f},
    };
    StartWith(Scheme::ACCELEROMETER);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.accelerationX);
        world.input().SetAcceleration({c.accelerationX, 0.f, -1.f});
        Step();
        EXPECT_NEAR(tilt->input.x, c.input, 1e-6f);
        EXPECT_EQ(input->inputMovement, Vec2(tilt->input.x, 0.f));
    }
}

TEST_F(InputWorld, WithoutAnAccelerometerTiltGivesNothing) {
    StartWith(Scheme::ACCELEROMETER);
    engine::LogCapture log;
    world.input().SetAcceleration({1.5f, 0.f, -1.f}, false);
    tilt->Calibrate();
    Step();
    EXPECT_EQ(tilt->input.x, 0.f);
    EXPECT_EQ(input->inputMovement, Vec2());
    EXPECT_EQ(tilt->calibration, engine::Quat::Identity());
    EXPECT_FALSE(log.Lines().empty());
}

TEST_F(InputWorld, AfterCalibratingTheDeviceHeldStillGivesNoMovement) {
    StartWith(Scheme::ACCELEROMETER);
    const Vec3 held{0.6f, -0.3f, -0.74f};
    world.input().SetAcceleration(held);
    Step();
    EXPECT_NEAR(tilt->input.x, 0.3f, 1e-6f);
    tilt->Calibrate();
    Step();
    EXPECT_NEAR(tilt->input.x, 0.f, 1e-5f);
    const float g = held.Length();
    EXPECT_NEAR(tilt->calibratedAcceleration.x, 0.f, 1e-5f);
    EXPECT_NEAR(tilt->calibratedAcceleration.y, 0.f, 1e-5f);
    EXPECT_NEAR(tilt->calibratedAcceleration.z, -g, 1e-5f);
    // Tilting away from the new neutral attitude moves again.
    world.input().SetAcceleration(engine::Quat::AngleAxis(30.f, {0.f, 1.f, 0.f}) * held);
    Step();
    EXPECT_GT(std::fabs(tilt->input.x), 0.1f);
}

TEST_F(InputWorld, TiltIsNotReadOutsideARunningLevel) {
    StartWith(Scheme::ACCELEROMETER);
    world.input().SetAcceleration({1.f, 0.f, -1.f});
    Step();
    EXPECT_NEAR(tilt->input.x, 0.5f, 1e-6f);
    Player::alive = false;
    world.input().SetAcceleration({-2.f, 0.f, -1.f});
    Step();
    EXPECT_NEAR(tilt->input.x, 0.5f, 1e-6f);
    EXPECT_EQ(input->inputMovement, Vec2());
}

// --- Rebound keys
// ------------------------------------------------------------------------------------------------

// The bound left and right keys move the robot; the arrows keep moving it unless an arrow was bound to
// another action; A and D move it only while they are the bound keys.
TEST_F(InputWorld, TheBoundKeysAndTheFreeArrowsMoveTheRobot) {
    using engine::Key;
    using skyrail::KeyAction;
    using skyrail::KeyBindings;
    struct Case {
        const char* name;
        std::vector<std::pair<KeyAction, Key>> bindings;
        Key held;
        float expected;  // the sign of the movement: -1, 0 or +1
    };
    const Case cases[] = {
        {"the default left key", {}, Key::A, -1.f},
        {"the left arrow beside it", {}, Key::Left, -1.f},
        {"a rebound right key", {{KeyAction::RIGHT, Key::L}}, Key::L, 1.f},
        {"the old key once rebound", {{KeyAction::RIGHT, Key::L}}, Key::D, 0.f},
        {"the right arrow beside a rebound key", {{KeyAction::RIGHT, Key::L}}, Key::Right, 1.f},
        {"an arrow bound to a power-up", {{KeyAction::POWERUP_2, Key::Right}}, Key::Right, 0.f},
        {"an arrow bound the other way round", {{KeyAction::LEFT, Key::Right}}, Key::Right, -1.f},
    };
    StartWith(Scheme::KEYBOARD);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeyBindings::ResetAll();
        for (const auto& [action, key] : c.bindings) ASSERT_TRUE(KeyBindings::Bind(action, key).bound);
        HoldKey(c.held, true);
        EXPECT_FLOAT_EQ(input->inputMovement.x, c.expected);
        HoldKey(c.held, false);
        EXPECT_EQ(input->inputMovement.x, 0.f);
    }
    KeyBindings::ResetAll();
}

}  // namespace
}  // namespace game_player_test
