/*
 * Filters one fixed table of schemes by what the device has, and answers the other questions from
 * that filtered list. Usable only translates a stored choice for this device and writes nothing;
 * SettleFirstStart is the one function here that stores.
 */
#include "game/player/ControllerChoices.h"

#include <algorithm>

#include "engine/core/Input.h"
#include "engine/store/KeyValueStore.h"
#include "game/core/SettingsManager.h"

namespace skyrail {

const std::vector<ControllerChoice>& ControllerChoices::All() {
    static const std::vector<ControllerChoice> all = {
        {Controller::JOYSTICK, "Stick", "ring"},
        {Controller::ACCELEROMETER, "Tilt", "sphere"},
        {Controller::ARROW, "Arrows", "arrow_right"},
        {Controller::KEYBOARD, "Keys + mouse", "rounded"},
    };
    return all;
}

std::vector<ControllerChoice> ControllerChoices::Offered(bool hasAccelerometer, bool hasKeyboard) {
    std::vector<ControllerChoice> offered;
    for (const ControllerChoice& c : All()) {
        if (c.controller == Controller::ACCELEROMETER && !hasAccelerometer) continue;
        if (c.controller == Controller::KEYBOARD && !hasKeyboard) continue;
        offered.push_back(c);
    }
    return offered;
}

std::vector<ControllerChoice> ControllerChoices::Offered(const engine::Input& device) {
    return Offered(device.HasAccelerometer(), device.HasKeyboard());
}

bool ControllerChoices::IsOffered(Controller controller, const engine::Input& device) {
    const auto offered = Offered(device);
    return std::any_of(offered.begin(), offered.end(),
                       [controller](const ControllerChoice& c) { return c.controller == controller; });
}

Controller ControllerChoices::Usable(Controller stored, const engine::Input& device) {
    return IsOffered(stored, device) ? stored : Controller::ARROW;
}

bool ControllerChoices::IsKnown(int value) {
    // The range test relies on JOYSTICK and KEYBOARD being the lowest and highest schemes, with no
    // unused numbers between them.
    return value >= static_cast<int>(Controller::JOYSTICK) && value <= static_cast<int>(Controller::KEYBOARD);
}

Controller ControllerChoices::FirstStartDefault(bool hasTouchScreen, bool hasKeyboard) {
    // A touch screen outweighs a keyboard: a device with both starts with ARROW, as does one with
    // neither.
    return hasKeyboard && !hasTouchScreen ? Controller::KEYBOARD : Controller::ARROW;
}

Controller ControllerChoices::FirstStartDefault(const engine::Input& device) {
    return FirstStartDefault(device.HasTouchScreen(), device.HasKeyboard());
}

Controller ControllerChoices::SettleFirstStart(const engine::Input& device) {
    // Tests for the key, not the value: a stored ARROW and the default ARROW read alike, and only
    // a missing key may be filled in.
    if (!SettingsManager::Store().HasKey(SettingsManager::kController))
        SettingsManager::SetController(FirstStartDefault(device));
    return SettingsManager::Controller();
}

}  // namespace skyrail
