/*
 * Checks which control schemes a device is offered and how a stored scheme is read on a device
 * that may lack the hardware for it. The offer is tested on two plain flags, the stored choice on
 * an Input set up as a desktop or a phone. The arrows appear in every offer, which makes them a
 * fallback that works on each device.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Input.h"
#include "game/player/ControllerChoices.h"

namespace game_player_test {
namespace {

using skyrail::Controller;
using skyrail::ControllerChoices;

// Keeps the order, so comparing the result with a plain list checks the sequence of the offer as
// well as its members.
std::vector<Controller> Schemes(const std::vector<skyrail::ControllerChoice>& choices) {
    std::vector<Controller> out;
    for (const auto& c : choices) out.push_back(c.controller);
    return out;
}

TEST(ControllerChoicesTest, TiltNeedsASensorAndKeysAndMouseAKeyboard) {
    struct Case {
        bool sensor, keyboard;
        std::vector<Controller> offered;
    };
    // The four rows cover every combination of the two flags.
    const std::vector<Case> cases = {
        {false, true, {Controller::JOYSTICK, Controller::ARROW, Controller::KEYBOARD}},  // a desktop
        {true, false, {Controller::JOYSTICK, Controller::ACCELEROMETER, Controller::ARROW}},  // a phone
        {true, true,
         {Controller::JOYSTICK, Controller::ACCELEROMETER, Controller::ARROW, Controller::KEYBOARD}},
        {false, false, {Controller::JOYSTICK, Controller::ARROW}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "sensor " << c.sensor << ", keyboard " << c.keyboard);
        EXPECT_EQ(Schemes(ControllerChoices::Offered(c.sensor, c.keyboard)), c.offered);
    }
    EXPECT_EQ(ControllerChoices::All().back().caption, "Keys + mouse");
}

// A stored choice that this device cannot use reads as the arrows; one it can use reads as itself.
TEST(ControllerChoicesTest, AStoredChoiceNotOfferedHereReadsAsTheArrows) {
    engine::Input desktop;  // a keyboard, no accelerometer
    struct Case {
        Controller stored, reads;
    };
    // The desktop lacks only the tilt sensor, so that choice turns into the arrows. The value 9
    // matches no scheme and must fall back the same way.
    const std::vector<Case> cases = {
        {Controller::JOYSTICK, Controller::JOYSTICK},
        {Controller::ACCELEROMETER, Controller::ARROW},
        {Controller::ARROW, Controller::ARROW},
        {Controller::KEYBOARD, Controller::KEYBOARD},
        {static_cast<Controller>(9), Controller::ARROW},
    };
    for (const Case& c : cases) EXPECT_EQ(ControllerChoices::Usable(c.stored, desktop), c.reads);

    engine::Input phone;
    // A new Input has a keyboard and no sensor, so both are switched here; the second argument of
    // SetAcceleration reports the sensor as present.
    phone.SetHasKeyboard(false);
    phone.SetAcceleration({0.f, 0.f, -1.f}, true);
    EXPECT_EQ(ControllerChoices::Usable(Controller::ACCELEROMETER, phone), Controller::ACCELEROMETER);
    EXPECT_EQ(ControllerChoices::Usable(Controller::KEYBOARD, phone), Controller::ARROW);
}

}  // namespace
}  // namespace game_player_test
