/*
 * Lets the player rebind keys through one piece of state, waiting_: Choose sets it, and a
 * successful bind, a cancel, a reset or a new opening of the page clears it. Each of these steps
 * ends with Say and Refresh, so the message and the labels match the state. Update finds the new
 * key itself by scanning the keys that went down in the frame.
 */
#include "game/menu/KeyBindingPage.h"

#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"

namespace skyrail {

namespace {

constexpr const char* kHelp = "Click an action, then press its new key.";

}  // namespace

void KeyBindingPage::Say(const std::string& message) {
    if (textMessage) textMessage->SetString(message);
}

std::string KeyBindingPage::Message() const {
    return textMessage ? textMessage->String() : std::string();
}

void KeyBindingPage::Refresh() {
    for (KeyAction a : KeyBindings::kActions) {
        const auto i = static_cast<size_t>(a);
        // Labels are indexed by the action's numeric value, so textKeys must be filled in the
        // order of KeyAction. A missing label is passed over.
        if (!textKeys[i]) continue;
        textKeys[i]->SetString(waiting_ == a ? std::string(kWaiting) : KeyBindings::KeyName(KeyBindings::Bound(a)));
    }
}

void KeyBindingPage::Choose(KeyAction action) {
    waiting_ = action;
    chosenInFrame_ = world().time().frameCount;
    Say("Press a key for " + KeyBindings::ActionName(action) + " (Esc cancels).");
    Refresh();
}

void KeyBindingPage::ResetDefaults() {
    waiting_.reset();
    KeyBindings::ResetAll();
    Say("Every key is back to its default.");
    Refresh();
}

void KeyBindingPage::OnEnable() {
    SubPage::OnEnable();
    waiting_.reset();
    Say(kHelp);
    Refresh();
}

bool KeyBindingPage::EscapePressed() {
    // False leaves Escape to the page, which then closes; true means the press was spent on
    // cancelling the wait.
    if (!waiting_) return false;
    const KeyAction action = *waiting_;
    waiting_.reset();
    Say("Cancelled: " + KeyBindings::ActionName(action) + " stays on " +
        KeyBindings::KeyName(KeyBindings::Bound(action)) + ".");
    Refresh();
    return true;
}

void KeyBindingPage::Update() {
    SubPage::Update();
    if (!waiting_ || !IsOpen()) return;
    // The key or click that chose the row is not its new key.
    if (world().time().frameCount == chosenInFrame_) return;
    const engine::Input& in = world().input();
    // The first key found in enum order wins, so of two keys pressed in the same frame only the
    // lower one is tried. Escape is passed over because it cancels the wait.
    for (int k = 1; k < static_cast<int>(engine::Key::Count); ++k) {
        const auto key = static_cast<engine::Key>(k);
        if (key == engine::Key::Escape || !in.GetKeyDown(key)) continue;
        const KeyBindings::Result result = KeyBindings::Bind(*waiting_, key);
        // A refused key leaves the row waiting, so the player can press another one at once.
        if (result.bound) waiting_.reset();
        Say(result.message);
        Refresh();
        return;
    }
}

}  // namespace skyrail
