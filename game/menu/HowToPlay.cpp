/*
 * Builds the help page's texts as strings and puts them in the page's text objects. OnEnable runs
 * Refresh, which settles on one control scheme for ControlsText; the other builders take no input.
 * Key names are looked up in KeyBindings while a string is built, so a shown text keeps the old
 * key after a rebind until Refresh runs again.
 */
#include "game/menu/HowToPlay.h"

#include "engine/ui/Text.h"
#include "game/core/KeyBindings.h"
#include "game/core/SettingsManager.h"
#include "game/powerups/PowerUpManager.h"

namespace skyrail {

namespace {

std::string Key(KeyAction action) {
    return KeyBindings::KeyName(KeyBindings::Bound(action));
}

// Walks the power-ups by index, so the names stand in power-up order, with one space between them
// and none at the ends.
std::string PowerUpKeys() {
    std::string keys;
    for (int i = 0; i < PowerUpManager::kPowerUpCount; ++i) {
        if (i > 0) keys += " ";
        keys += Key(KeyBindings::PowerUpAction(i));
    }
    return keys;
}

std::string MoveKeys() {
    return Key(KeyAction::LEFT) + " / " + Key(KeyAction::RIGHT) + " or the arrow keys";
}

// Escape is offered beside the bound key. When pause itself is bound to Escape the two names are
// equal and only one is given, so the line does not name the same key twice.
std::string PauseKeys() {
    const std::string bound = Key(KeyAction::PAUSE);
    return bound == KeyBindings::KeyName(engine::Key::Escape) ? bound : bound + " or Esc";
}

}  // namespace

std::string HowToPlay::ControlsText(Controller scheme) {
    std::string move;
    std::string aim;
    switch (scheme) {
        case Controller::JOYSTICK:
            move = "Move: drag the stick at the left, or " + MoveKeys();
            aim = "Aim and fire: drag the stick at the right, or hold the mouse button over the sky";
            break;
        case Controller::ACCELEROMETER:
            move = "Move: tilt the device (CALIBRATE in the options sets it level), or " + MoveKeys();
            aim = "Aim and fire: drag the stick at the right, or hold the mouse button over the sky";
            break;
        case Controller::ARROW:
            move = "Move: hold the arrow buttons at the left, or " + MoveKeys();
            aim = "Aim and fire: drag the stick at the right, or hold the mouse button over the sky";
            break;
        // A value without a case of its own gets the keyboard text too, so move and aim are never
        // empty below.
        case Controller::KEYBOARD:
        default:
            move = "Move: " + MoveKeys();
            aim = "Aim and fire: hold the left mouse button over the sky; the gun aims at the pointer";
            break;
    }
    return move + "\n" + aim + "\nPower-ups: keys " + PowerUpKeys() + ", or click their buttons\nPause: " +
           PauseKeys() + "\nController: left stick moves, right stick aims and fires, LB picks a power-up, RB "
           "uses it, Start pauses";
}

std::string HowToPlay::PowerUpsText() {
    // Indexed by power-up, in the same order as PowerUpName and PowerUpAction. An entry left out
    // would be a null pointer, which must not be appended to a string, so a larger kPowerUpCount
    // needs a new line here.
    static const char* const kWhat[PowerUpManager::kPowerUpCount] = {
        "two charges sweep the rail both ways",
        "a sphere fires homing shots round you",
        "blast waves round the robot",
        "a beam you steer as you aim",
        "a fan of beams above the robot",
    };
    // The count and the cooldown are written out, not read from PowerUpManager, so they have to be
    // changed by hand along with the game's values.
    std::string text = "All five share one cooldown of 21 s.";
    for (int i = 0; i < PowerUpManager::kPowerUpCount; ++i)
        text += "\n" + PowerUpManager::PowerUpName(i) + " (" + Key(KeyBindings::PowerUpAction(i)) + "): " + kWhat[i];
    return text;
}

std::string HowToPlay::PickupsText() {
    return "Some asteroids drop one on the rail: ride into it.\nShield: a bubble that takes missiles and "
           "wheels for you\nScore: +1000 to the run's score";
}

std::string HowToPlay::WarningsText() {
    return "A red ring on the rail: a missile lands there; move away\nA thin line across the rail: the Prism's "
           "beam burns there next\nAn asteroid that reaches the city costs health";
}

std::string HowToPlay::KeysText() {
    return "F11 full screen   P screenshot   F3 frame times   M mute";
}

void HowToPlay::Refresh() {
    const Controller chosen = scheme ? scheme() : SettingsManager::Controller();
    if (textControls) textControls->SetString(ControlsText(chosen));
    if (textPowerUps) textPowerUps->SetString(PowerUpsText());
    if (textPickups) textPickups->SetString(PickupsText());
    if (textWarnings) textWarnings->SetString(WarningsText());
    if (textKeys) textKeys->SetString(KeysText());
}

void HowToPlay::OnEnable() {
    SubPage::OnEnable();
    Refresh();
}

}  // namespace skyrail
