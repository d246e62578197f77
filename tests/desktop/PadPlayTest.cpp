// A level played with a game controller through the engine's SDL input: a virtual controller is plugged in
// while the level runs (as a player plugs one in), its left stick held to the right and its right stick up
// and to the left; the robot rides right and fires. Unplugged, it leaves the robot alone. Start pauses.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "content/Content.h"
#include "engine/backends/sdl/SdlInput.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/core/GameManager.h"
#include "game/core/SettingsManager.h"
#include "game/hud/HudManager.h"
#include "game/player/InputManager.h"
#include "game/player/Player.h"
#include "game/player/SimpleShot.h"
#include "tests/support/GameTestWorld.h"

namespace {

constexpr float kFrame = 1.f / 30.f;

class PadPlay : public test_support::GameWorldOf<::testing::TestWithParam<skyrail::Controller>> {
protected:
    PadPlay() { content::RegisterAll(world); }
    ~PadPlay() override {
        if (pad) SDL_JoystickClose(pad);
        if (device >= 0) SDL_JoystickDetachVirtual(device);
    }

    void Frame(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            input.Pump(world, {});
            world.Step(kFrame);
        }
    }

    // Plugs in a virtual controller with every standard button and axis.
    bool PlugIn() {
        SDL_VirtualJoystickDesc desc;
        SDL_zero(desc);
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Virtual pad";
        device = SDL_JoystickAttachVirtualEx(&desc);
        if (device < 0) return false;
        pad = SDL_JoystickOpen(device);
        return pad != nullptr;
    }
    void Unplug() {
        SDL_JoystickClose(pad);
        pad = nullptr;
        SDL_JoystickDetachVirtual(device);
        device = -1;
    }
    void Axis(SDL_GameControllerAxis axis, Sint16 value) { SDL_JoystickSetVirtualAxis(pad, axis, value); }
    void Button(SDL_GameControllerButton button, bool down) {
        SDL_JoystickSetVirtualButton(pad, button, down ? 1 : 0);
    }

    engine::LogCapture log;
    engine::SdlInput input;
    SDL_Joystick* pad = nullptr;
    int device = -1;
};

// Under every scheme a desktop offers: the controller acts like the keys.
TEST_P(PadPlay, APluggedInControllerRidesTheRobotAndFiresAndStartPauses) {
    skyrail::SettingsManager::SetController(GetParam());
    skyrail::SettingsManager::SetSelectedLevel(0);
    world.LoadSceneNow("City_00");
    skyrail::GameManager::instance->spawnsTest = true;  // no waves: nothing but the robot
    for (int i = 0; i < 300 && !skyrail::Player::alive; ++i) Frame();
    ASSERT_TRUE(skyrail::Player::alive) << "the level never started";
    Frame();

    ASSERT_TRUE(PlugIn()) << SDL_GetError();
    Frame(2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Game controller connected")) << "plugged in while running";
    ASSERT_EQ(world.input().GamepadCount(), 1);

    skyrail::Player& robot = *skyrail::Player::instance;
    const float startX = robot.transform().Position().x;
    const int shotsBefore = skyrail::SimpleShot::launched;
    Axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    Axis(SDL_CONTROLLER_AXIS_RIGHTX, -20000);
    Axis(SDL_CONTROLLER_AXIS_RIGHTY, -20000);  // up on the pad is negative in SDL
    Frame(30);
    EXPECT_GT(robot.transform().Position().x, startX + 2.f) << "the left stick rides it right";
    EXPECT_LT(robot.shootAngle, -30.f) << "the right stick aims up and to the left";
    EXPECT_GT(skyrail::SimpleShot::launched, shotsBefore + 3) << "and it fires";
    EXPECT_GT(skyrail::HudManager::instance->RobotTravel(), 2.f);

    Button(SDL_CONTROLLER_BUTTON_START, true);
    Frame();
    Button(SDL_CONTROLLER_BUTTON_START, false);
    Frame();
    EXPECT_EQ(skyrail::HudManager::instance->currentWindow, static_cast<int>(skyrail::HudManager::Window::PAUSE));
    Button(SDL_CONTROLLER_BUTTON_B, true);
    Frame();
    Button(SDL_CONTROLLER_BUTTON_B, false);
    Frame();
    EXPECT_EQ(skyrail::HudManager::instance->currentWindow, static_cast<int>(skyrail::HudManager::Window::DEFAULT));

    // Unplugged with the sticks still over: the robot is left alone.
    Unplug();
    Frame(2);
    EXPECT_EQ(world.input().GamepadCount(), 0);
    Frame(2);
    const float x = robot.transform().Position().x;
    Frame(10);
    EXPECT_NEAR(robot.transform().Position().x, x, 1e-3f);
    EXPECT_EQ(skyrail::InputManager::instance->inputSentryGun, engine::Vec2());
}

INSTANTIATE_TEST_SUITE_P(Desktop, PadPlay,
                         ::testing::Values(skyrail::Controller::ARROW, skyrail::Controller::JOYSTICK,
                                           skyrail::Controller::KEYBOARD),
                         [](const ::testing::TestParamInfo<skyrail::Controller>& scheme) {
                             switch (scheme.param) {
                                 case skyrail::Controller::JOYSTICK: return std::string("Stick");
                                 case skyrail::Controller::KEYBOARD: return std::string("KeysAndMouse");
                                 default: return std::string("Arrows");
                             }
                         });

}  // namespace
