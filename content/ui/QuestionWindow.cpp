/*
 * Builds a question window out of the shared widgets: a panel, a title and a note banded across
 * its top, and two answer buttons at its foot. The question is taken by value and its strings and
 * actions are moved into the widgets.
 */
#include "content/ui/QuestionWindow.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace content::ui {

using engine::Anchor;

namespace {

// Centres 130 either side of the middle with a width of 210 put the buttons at -235 to -25 and 25
// to 235, a gap of 50.
constexpr engine::Vec2 kAnswerSize{210.f, 66.f};
constexpr float kAnswerSpread = 130.f;  // each answer's centre from the window's middle

void AddAnswer(engine::GameObject& window, Answer answer, engine::Color face, float x, float bottom) {
    engine::Button& button = TextButton(window, std::move(answer.name), std::move(answer.caption), face, kAnswerSize,
                                        Anchor::Bottom, {x, bottom});
    // The click sounds before the action runs. An empty action is allowed.
    button.onClick.AddListener([action = std::move(answer.action), sound = answer.sound] {
        if (sound == Sound::CLICK) PlayClick();
        if (action) action();
    });
}

}  // namespace

engine::Image& QuestionWindow(engine::GameObject& parent, Question q) {
    engine::Image& window = WindowPanel(parent, std::move(q.name), q.size);
    engine::GameObject& w = window.gameObject();
    engine::Text& title = Label(w, std::move(q.titleName), std::move(q.title), q.titleSize, Anchor::Center, kText, true);
    title.rectTransform().Band(Anchor::Top, 60.f, q.titleTop);
    engine::Text& note = Label(w, "Note", std::move(q.note), q.noteSize, Anchor::Center, kSubtle);
    note.rectTransform().Band(Anchor::Top, q.noteHeight, q.noteTop);
    // Faces go by side, not by meaning: when yesFirst is false, "no" is plain at the left and
    // "yes" accented at the right.
    Answer& left = q.yesFirst ? q.yes : q.no;
    Answer& right = q.yesFirst ? q.no : q.yes;
    AddAnswer(w, std::move(left), kControl, -kAnswerSpread, q.answersBottom);
    AddAnswer(w, std::move(right), kAccent, kAnswerSpread, q.answersBottom);
    return window;
}

}  // namespace content::ui
