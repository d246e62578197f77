#pragma once
// The player's name in the options window: the name survivor runs go on the board under (the one chosen, else
// the desktop's user name). A click turns it into an edit field with a caret; the keyboard then types into it
// and plays nothing else (M, P, H, K and Escape are letters and keys of the name, not the game's shortcuts).
// Enter or a click elsewhere keeps what was typed, as the board would keep it; Escape leaves the old name;
// an empty name keeps the old one. A name chosen is kept and never asked for again.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace content {

class NameField : public engine::Component {
public:
    engine::Ref<engine::Text> label;         // the name, or what is being typed with its caret
    engine::Ref<engine::Image> face;         // the field's face: faint at rest, dark and edged while editing
    engine::Ref<engine::Image> edge;         // the accent line under the field while editing
    engine::Ref<engine::RectTransform> area; // a press inside keeps editing, one outside ends it

    // The caret's blink: on and off for this long each.
    static constexpr float kCaretSeconds = 0.5f;

    // The name as the board keeps it: the chosen one, else the desktop's user name.
    static std::string ShownName();
    // Adds typed text to a name: control characters and tabs are left out, and a character that would take
    // the name past the board's length (in bytes of UTF-8) is refused whole, with everything after it.
    static void AppendTyped(std::string& name, std::string_view typed);
    // Takes the last character (all its UTF-8 bytes) off a name; nothing for an empty one.
    static void EraseLastCharacter(std::string& name);

    // The click on the field: it edits, starting from the name shown, the caret at its end.
    void Begin();
    // Keeps what was typed, cleaned as the board cleans names, unless nothing but spaces is left.
    void Confirm();
    // Leaves the name as it was.
    void Cancel();
    bool Editing() const { return editing_; }
    // What is being typed (without the caret).
    const std::string& Typed() const { return typed_; }

    // When shown: the name, as it is now.
    void OnEnable() override;
    // Every frame while editing: typed text, Backspace, Enter, Escape and presses outside the field.
    void Update() override;
    // A window closed while its field edits (a controller's B, the end of the scene) leaves the old name:
    // a press outside the field, on BACK say, has kept what was typed before the window goes.
    void OnDisable() override;
    void OnDestroy() override;

private:
    void End();
    void Show();

    bool editing_ = false;
    std::string typed_;
    std::string shown_;  // the text the label was last given
    float caretClock_ = 0.f;
};

}  // namespace content
