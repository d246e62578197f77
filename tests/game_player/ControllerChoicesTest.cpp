#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "game/core/SettingsManager.h"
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

// The first start on a device stores the scheme it begins with; a scheme already stored, whatever it is, is kept.
TEST(ControllerChoicesTest, AFirstStartChoosesKeysAndMouseWithoutATouchScreenAndKeepsAStoredChoice) {
    struct Device {
        const char* name;
        bool touch, keyboard;
    };
    const Device desktop{"desktop", false, true}, touchLaptop{"touch laptop", true, true},
        phone{"phone", true, false}, kiosk{"no keyboard, no touch", false, false};
    struct Case {
        Device device;
        std::optional<Controller> stored;  // none: a first start
        Controller after;
    };
    const std::vector<Case> cases = {
        {desktop, std::nullopt, Controller::KEYBOARD},
        {touchLaptop, std::nullopt, Controller::ARROW},
        {phone, std::nullopt, Controller::ARROW},
        {kiosk, std::nullopt, Controller::ARROW},
        // A choice the player made (or a default saved by an earlier start) stays, on any device.
        {desktop, Controller::ARROW, Controller::ARROW},
        {desktop, Controller::JOYSTICK, Controller::JOYSTICK},
        {phone, Controller::KEYBOARD, Controller::KEYBOARD},
        {touchLaptop, Controller::ACCELEROMETER, Controller::ACCELEROMETER},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.device.name << ", stored "
                                          << (c.stored ? static_cast<int>(*c.stored) : -1));
        engine::World world;
        skyrail::SettingsManager::SetStore(&world.Store());
        world.input().SetHasTouchScreen(c.device.touch);
        world.input().SetHasKeyboard(c.device.keyboard);
        if (c.stored) skyrail::SettingsManager::SetController(*c.stored);

        EXPECT_EQ(ControllerChoices::SettleFirstStart(world.input()), c.after);
        EXPECT_TRUE(world.Store().HasKey(skyrail::SettingsManager::kController));
        EXPECT_EQ(skyrail::SettingsManager::Controller(), c.after);

        // The next start keeps what the first one stored, even when a touch screen has been plugged in since.
        world.input().SetHasTouchScreen(!c.device.touch);
        EXPECT_EQ(ControllerChoices::SettleFirstStart(world.input()), c.after);
        skyrail::SettingsManager::SetStore(nullptr);
    }
}

}  // namespace
}  // namespace game_player_test
