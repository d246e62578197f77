#pragma once
// Which control schemes a player may choose on this device, in the order the options show them, and what a
// stored choice reads as here. Tilt needs an accelerometer; "Keys + mouse" needs a keyboard (a desktop).
// Stick and arrows work everywhere: a touch screen, or the mouse as one finger. A stored choice that is not
// offered here (tilt carried over from a phone, an unknown number) reads as the arrows, the stored default.
// The pause window and the menu's options both build their choices from this list.
//
// The first start on a device chooses for the player: "Keys + mouse" on a desktop (a keyboard and no touch
// screen), the arrows wherever there is a touch screen. That choice is stored like one the player made, and a
// choice already stored is never changed here.
#include <string_view>
#include <vector>

#include "game/core/Controller.h"

namespace engine {
class Input;
}

namespace skyrail {

struct ControllerChoice {
    Controller controller;
    std::string_view caption;  // the button's caption in the options
    std::string_view icon;     // the name of the button's icon
};

class ControllerChoices {
public:
    // Every scheme the game knows, offered or not, in the options' order.
    static const std::vector<ControllerChoice>& All();
    // The schemes offered on a device with (or without) an accelerometer and a keyboard.
    static std::vector<ControllerChoice> Offered(bool hasAccelerometer, bool hasKeyboard);
    static std::vector<ControllerChoice> Offered(const engine::Input& device);
    static bool IsOffered(Controller controller, const engine::Input& device);
    // The stored choice as this device can use it: itself when offered, else ARROW.
    static Controller Usable(Controller stored, const engine::Input& device);
    // Whether a value is one of the game's schemes at all.
    static bool IsKnown(int value);
    // The scheme a first start begins with on a device with (or without) a touch screen and a keyboard.
    static Controller FirstStartDefault(bool hasTouchScreen, bool hasKeyboard);
    static Controller FirstStartDefault(const engine::Input& device);
    // When no scheme is stored yet, stores this device's first-start default; a stored one is kept. Returns
    // the stored scheme.
    static Controller SettleFirstStart(const engine::Input& device);
};

}  // namespace skyrail
