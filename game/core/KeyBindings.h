#pragma once
// The keys a player may choose: left, right, the five power-ups and pause. Each action has a default (A, D, 1
// to 5, Escape) and is kept in the store by name. A few keys do one thing wherever the player is and are never
// bound: Escape (it cancels a choice and always pauses), P (a screenshot), M (mute), F3 (frame times) and F11
// (full screen). A key already bound to another action is refused, with a message saying which.
//
// The arrow keys keep moving the robot beside the bound keys, as a player expects of any game with arrows on
// its keyboard: the left arrow moves left and the right arrow right, unless that arrow has been bound to
// another action (then it does that action only).
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Input.h"

namespace skyrail {

enum class KeyAction : int {
    LEFT = 0,
    RIGHT,
    POWERUP_1,
    POWERUP_2,
    POWERUP_3,
    POWERUP_4,
    POWERUP_5,
    PAUSE,
};

class KeyBindings {
public:
    static constexpr int kActionCount = 8;
    static constexpr std::array<KeyAction, kActionCount> kActions = {
        KeyAction::LEFT,      KeyAction::RIGHT,     KeyAction::POWERUP_1, KeyAction::POWERUP_2,
        KeyAction::POWERUP_3, KeyAction::POWERUP_4, KeyAction::POWERUP_5, KeyAction::PAUSE};

    // The power-up action of a button index 0 to 4.
    static KeyAction PowerUpAction(int index) { return static_cast<KeyAction>(static_cast<int>(KeyAction::POWERUP_1) + index); }

    static engine::Key DefaultKey(KeyAction action);
    // What the player reads for the action: "Move left", "Energy" ... "Laser Fan", "Pause".
    static std::string ActionName(KeyAction action);
    // A key's name as the game shows and stores it: "A", "1", "Left arrow", "Space", "F5"; empty for Unknown.
    static std::string KeyName(engine::Key key);
    // The key of a name written by KeyName; Unknown for any other text.
    static engine::Key KeyNamed(std::string_view name);
    // What a fixed key always does ("saves a screenshot"), or empty for a key that may be bound.
    static std::string_view FixedRole(engine::Key key);
    // Whether the key may be stored for the action: a known key that is not fixed (Escape only for pause,
    // which is its default).
    static bool Bindable(KeyAction action, engine::Key key);

    // The key bound now (the stored one, else the default).
    static engine::Key Bound(KeyAction action);
    // The action another key is bound to, if any.
    static std::optional<KeyAction> ActionOf(engine::Key key);

    struct Result {
        bool bound = false;
        std::string message;  // what the player is told, accepted or refused
    };
    // Binds the key to the action and stores it, or refuses it: a fixed key, or one bound to another action.
    static Result Bind(KeyAction action, engine::Key key);
    // Every action back to its default key.
    static void ResetAll();

    // The action's key is held / went down this frame.
    static bool Held(const engine::Input& input, KeyAction action);
    static bool Pressed(const engine::Input& input, KeyAction action);
    // The keys' movement this frame: −1, 0 or +1 from the bound keys and the free arrows.
    static float MovementTarget(const engine::Input& input);
};

}  // namespace skyrail
