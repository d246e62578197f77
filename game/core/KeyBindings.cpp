/*
 * Translates between actions, keys and key names, and decides which key may serve which action.
 * Bindings are not held here: Bound reads them from SettingsManager on each call, so a change made
 * by Bind or ResetAll counts from the next query. Bind checks for a nameless key, then a fixed
 * role, then a clash with another action, and stores only when all three pass. Held, Pressed and
 * MovementTarget then combine the current binding with the frame's input.
 */
#include "game/core/KeyBindings.h"

#include "game/core/SettingsManager.h"
#include "game/powerups/PowerUpManager.h"

namespace skyrail {

using engine::Key;

namespace {

struct Named {
    Key key;
    const char* name;
};

// Every key the game can name. Letters, digits and F keys are filled in below.
constexpr Named kOthers[] = {
    {Key::Left, "Left arrow"},   {Key::Right, "Right arrow"}, {Key::Up, "Up arrow"},
    {Key::Down, "Down arrow"},   {Key::Space, "Space"},       {Key::Enter, "Enter"},
    {Key::Escape, "Esc"},        {Key::Backspace, "Backspace"}, {Key::Tab, "Tab"},
    {Key::LeftShift, "Left Shift"}, {Key::RightShift, "Right Shift"}, {Key::LeftCtrl, "Left Ctrl"},
    {Key::RightCtrl, "Right Ctrl"}, {Key::LeftAlt, "Left Alt"},  {Key::RightAlt, "Right Alt"},
};

int Index(KeyAction action) {
    return static_cast<int>(action);
}

// Compares enum values, so it relies on the engine numbering letters, digits and F keys each as
// one unbroken run; Offset and KeyName need the same.
bool InRange(Key key, Key first, Key last) {
    return static_cast<int>(key) >= static_cast<int>(first) && static_cast<int>(key) <= static_cast<int>(last);
}

Key Offset(Key first, int by) {
    return static_cast<Key>(static_cast<int>(first) + by);
}

}  // namespace

Key KeyBindings::DefaultKey(KeyAction action) {
    switch (action) {
        case KeyAction::LEFT: return Key::A;
        case KeyAction::RIGHT: return Key::D;
        case KeyAction::PAUSE: return Key::Escape;
        // The power-ups follow one another in KeyAction, so POWERUP_3 gives 4 - 2 = 2 and lands
        // two keys after Num1, on Num3.
        default: return Offset(Key::Num1, Index(action) - Index(KeyAction::POWERUP_1));
    }
}

std::string KeyBindings::ActionName(KeyAction action) {
    switch (action) {
        case KeyAction::LEFT: return "Move left";
        case KeyAction::RIGHT: return "Move right";
        case KeyAction::PAUSE: return "Pause";
        default: return PowerUpManager::PowerUpName(Index(action) - Index(KeyAction::POWERUP_1));
    }
}

std::string KeyBindings::KeyName(Key key) {
    if (InRange(key, Key::A, Key::Z)) return std::string(1, static_cast<char>('A' + (static_cast<int>(key) - static_cast<int>(Key::A))));
    if (InRange(key, Key::Num0, Key::Num9))
        return std::string(1, static_cast<char>('0' + (static_cast<int>(key) - static_cast<int>(Key::Num0))));
    if (InRange(key, Key::F1, Key::F12)) return "F" + std::to_string(static_cast<int>(key) - static_cast<int>(Key::F1) + 1);
    for (const Named& n : kOthers) {
        if (n.key == key) return n.name;
    }
    return "";
}

// Inverts KeyName by trying the keys in turn, so the two cannot drift apart. An empty name is
// turned away first because it would match the first key that has no name.
Key KeyBindings::KeyNamed(std::string_view name) {
    if (name.empty()) return Key::Unknown;
    for (int k = 1; k < static_cast<int>(Key::Count); ++k) {
        if (KeyName(static_cast<Key>(k)) == name) return static_cast<Key>(k);
    }
    return Key::Unknown;
}

// Each text is worded to follow the key's name in Bind's refusal, as in "P saves a screenshot;
// choose another key." An empty result means the key has no fixed role.
std::string_view KeyBindings::FixedRole(Key key) {
    switch (key) {
        case Key::Escape: return "cancels and always pauses";
        case Key::P: return "saves a screenshot";
        case Key::M: return "mutes the sound";
        case Key::F3: return "shows the frame times";
        case Key::F11: return "toggles full screen";
        default: return "";
    }
}

bool KeyBindings::Bindable(KeyAction action, Key key) {
    if (key == Key::Unknown || KeyName(key).empty()) return false;
    // Has to come before the FixedRole test, which would refuse Escape even for pause.
    if (key == Key::Escape) return action == KeyAction::PAUSE;
    return FixedRole(key).empty();
}

Key KeyBindings::Bound(KeyAction action) {
    return SettingsManager::KeyBinding(action);
}

std::optional<KeyAction> KeyBindings::ActionOf(Key key) {
    for (KeyAction a : kActions) {
        if (Bound(a) == key) return a;
    }
    return std::nullopt;
}

KeyBindings::Result KeyBindings::Bind(KeyAction action, Key key) {
    const std::string name = KeyName(key);
    if (name.empty()) return {false, "That key cannot be used; choose another."};
    const std::string_view role = FixedRole(key);
    if (!role.empty() && !(key == Key::Escape && action == KeyAction::PAUSE))
        return {false, name + " " + std::string(role) + "; choose another key."};
    // The action itself is skipped, so choosing the key it already has is accepted.
    for (KeyAction other : kActions) {
        if (other != action && Bound(other) == key)
            return {false, name + " is already " + ActionName(other) + "; choose another key."};
    }
    SettingsManager::SetKeyBinding(action, key);
    return {true, ActionName(action) + ": " + name};
}

// Stores directly instead of going through Bind, which would refuse a default that another action
// still holds: with RIGHT moved to A, LEFT could not get A back while the loop is halfway.
void KeyBindings::ResetAll() {
    for (KeyAction a : kActions) SettingsManager::SetKeyBinding(a, DefaultKey(a));
}

bool KeyBindings::Held(const engine::Input& input, KeyAction action) {
    return input.GetKey(Bound(action));
}

bool KeyBindings::Pressed(const engine::Input& input, KeyAction action) {
    return input.GetKeyDown(Bound(action));
}

float KeyBindings::MovementTarget(const engine::Input& input) {
    // An arrow counts if no action owns it or its owner is the same movement; bound to POWERUP_1,
    // the left arrow no longer moves the robot.
    const auto freeArrow = [&input](Key arrow, KeyAction moves) {
        const std::optional<KeyAction> owner = ActionOf(arrow);
        return input.GetKey(arrow) && (!owner || *owner == moves);
    };
    float target = 0.f;
    // The bound key and the arrow are joined by "or", so holding both still adds 1, not 2; right
    // and left held together cancel to 0.
    if (Held(input, KeyAction::RIGHT) || freeArrow(Key::Right, KeyAction::RIGHT)) target += 1.f;
    if (Held(input, KeyAction::LEFT) || freeArrow(Key::Left, KeyAction::LEFT)) target -= 1.f;
    return target;
}

}  // namespace skyrail
