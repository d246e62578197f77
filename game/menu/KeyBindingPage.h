#pragma once
// The keys page of the options: one row per action (move left, move right, the five power-ups, pause) with
// the key bound now. Choosing a row waits for a key: the next key pressed is bound to it (KeyBindings::Bind),
// or refused with a message when it is fixed or bound to another action; Escape cancels the wait and leaves
// the key as it was. Escape while nothing waits closes the page. DEFAULTS puts every key back.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Object.h"
#include "game/core/KeyBindings.h"
#include "game/menu/SubPage.h"

namespace engine {
class Text;
}

namespace skyrail {

class KeyBindingPage : public SubPage {
public:
    static constexpr const char* kWaiting = "...";

    std::array<engine::Ref<engine::Text>, KeyBindings::kActionCount> textKeys;  // each action's key, by action
    engine::Ref<engine::Text> textMessage;                                     // what the page tells the player

    // A row was chosen: the next key pressed goes to its action.
    void Choose(KeyAction action);
    // Every action back to its default key.
    void ResetDefaults();
    // The action waiting for a key, if any.
    std::optional<KeyAction> Waiting() const { return waiting_; }
    std::string Message() const;

    // The key labels from the bindings of now.
    void Refresh();

    // When it is shown: the keys of now, nothing waiting.
    void OnEnable() override;
    // Every frame (also while time stands still): a key pressed while a row waits is bound or refused.
    void Update() override;

protected:
    bool EscapePressed() override;

private:
    void Say(const std::string& message);

    std::optional<KeyAction> waiting_;
    std::uint64_t chosenInFrame_ = 0;
};

}  // namespace skyrail
