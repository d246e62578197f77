/*
 * Edits the player's name in place, with editing_ telling rest from editing. Begin copies the
 * shown name into typed_ and starts text input; Update then feeds each frame's keys and text into
 * that buffer until Confirm stores it or Cancel drops it. Both leave through End, which stops text
 * input again. Show writes the label from the buffer or the stored name, and shown_ keeps that
 * text so that Update can restore it at rest.
 */
#include "content/menu/NameField.h"

#include "content/ui/Palette.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "game/core/SettingsManager.h"
#include "game/core/SurvivorBoard.h"
#include "game/hud/GamesService.h"

namespace content {

namespace {

using skyrail::SurvivorBoard;

// The bytes of the UTF-8 character that starts with `lead`; 1 for a stray byte, which then goes alone.
size_t CharacterLength(unsigned char lead) {
    // The high bits of the lead byte give the length: 0xC3 masked with 0xE0 is 0xC0, so a
    // character starting with it has two bytes.
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 1;
}

bool Continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

std::string NameField::ShownName() {
    return SurvivorBoard::CleanName(skyrail::SettingsManager::PlayerName(skyrail::GamesService::UserName()));
}

void NameField::AppendTyped(std::string& name, std::string_view typed) {
    for (size_t i = 0; i < typed.size();) {
        const auto lead = static_cast<unsigned char>(typed[i]);
        size_t length = CharacterLength(lead);
        // Keeps the loop below from reading past the end of the typed text.
        if (i + length > typed.size()) length = typed.size() - i;
        // The board drops control characters and tabs; a character cut short is no character.
        const bool whole = length == 1 || [&] {
            for (size_t j = 1; j < length; ++j)
                if (!Continuation(typed[i + j])) return false;
            return true;
        }();
        const bool control = length == 1 && (lead < 0x20 || lead == 0x7f);
        const bool stray = length == 1 && lead >= 0x80;
        // Only one byte is skipped, so a good character behind a broken one survives: 0xC3
        // followed by "a" drops the 0xC3 and keeps the "a".
        if (!whole || stray) {
            ++i;
            continue;
        }
        if (!control) {
            // Returns instead of skipping, or a shorter character further on could slip in behind
            // the refused one.
            if (name.size() + length > SurvivorBoard::kMaxName) return;
            name.append(typed.substr(i, length));
        }
        i += length;
    }
}

void NameField::EraseLastCharacter(std::string& name) {
    while (!name.empty()) {
        const char last = name.back();
        name.pop_back();
        // Continuation bytes come off until the byte that starts the character has gone too: 0xC3
        // 0xA9 takes two passes, a plain letter one.
        if (!Continuation(last)) return;
    }
}

void NameField::Begin() {
    // A second click on the field must not restart the edit, which would throw away what has been
    // typed.
    if (editing_) return;
    editing_ = true;
    typed_ = ShownName();
    caretClock_ = 0.f;
    world().input().StartTextInput();
    if (face) face->SetColor(ui::kTrack);
    if (edge) edge->gameObject().SetActive(true);
    if (label) label->SetColor(ui::kText);
    Show();
}

void NameField::Confirm() {
    if (!editing_) return;
    // Nothing but spaces is no name: the old one stays.
    if (typed_.find_first_not_of(' ') != std::string::npos) {
        const std::string name = SurvivorBoard::CleanName(typed_);
        // With no name chosen yet, even an unchanged desktop name is stored, which makes it the
        // chosen one. After that only a different name is written.
        if (!skyrail::SettingsManager::PlayerNameChosen() || name != ShownName())
            skyrail::SettingsManager::SetPlayerName(name);
    }
    // Must follow the store, since End shows the name by reading it back from the settings.
    End();
}

void NameField::Cancel() {
    if (editing_) End();
}

void NameField::End() {
    editing_ = false;
    typed_.clear();
    world().input().StopTextInput();
    if (face) face->SetColor(ui::kControl.WithAlpha(0.45f));
    if (edge) edge->gameObject().SetActive(false);
    if (label) label->SetColor(ui::kSubtle);
    Show();
}

void NameField::Show() {
    if (!label) return;
    // From 0 to 0.5 s the quotient is 0 and the caret shows; from 0.5 to 1 s it is 1 and the caret
    // is hidden.
    const bool caret = editing_ && static_cast<int>(caretClock_ / kCaretSeconds) % 2 == 0;
    std::string text = editing_ ? typed_ + (caret ? "|" : "") : ShownName();
    if (text != shown_ || label->String() != text) {
        shown_ = text;
        label->SetString(std::move(text));
    }
}

void NameField::OnEnable() {
    Show();
}

void NameField::Update() {
    if (!editing_) {
        // Whatever else wrote the label (the menu fills it with the desktop's name) gives way to the name.
        if (label && label->String() != shown_) label->SetString(shown_);
        return;
    }
    engine::Input& in = world().input();
    if (in.TextKeyPresses(engine::Key::Escape) > 0) {
        Cancel();
        return;
    }
    // Backspaces shorten the text of earlier frames before this frame's text is added. Both come
    // ahead of Enter, so letters that arrive together with it are part of the kept name.
    for (int i = in.TextKeyPresses(engine::Key::Backspace); i > 0; --i) EraseLastCharacter(typed_);
    AppendTyped(typed_, in.TypedText());
    if (in.TextKeyPresses(engine::Key::Enter) > 0) {
        Confirm();
        return;
    }
    // A press anywhere else ends the editing as Enter does.
    bool outside = false;
    auto away = [&](engine::Vec2 point) {
        // Without an area every press counts as outside and ends the edit.
        return !area || !engine::RectTransformUtility::RectangleContainsScreenPoint(*area, point);
    };
    if (in.GetPointerButtonDown(0) && away(in.PointerPosition())) outside = true;
    for (const engine::Touch& t : in.Touches())
        if (t.phase == engine::TouchPhase::Began && away(t.position)) outside = true;
    if (outside) {
        Confirm();
        return;
    }
    caretClock_ += world().time().unscaledDeltaTime;
    if (caretClock_ >= 2.f * kCaretSeconds) caretClock_ -= 2.f * kCaretSeconds;
    Show();
}

void NameField::OnDisable() {
    Cancel();
}

void NameField::OnDestroy() {
    // Gives text input back if an edit is still open, without touching the label, face or edge.
    if (editing_) {
        editing_ = false;
        world().input().StopTextInput();
    }
}

}  // namespace content
