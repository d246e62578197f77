#pragma once
// A window that asks one thing and offers two answers side by side: the plain one at the left, the
// accented one at the right. Leaving a level, quitting the game and the rating request are all asked so.
#include <functional>
#include <string>

#include "content/ui/Widgets.h"
#include "engine/math/Vec2.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace content::ui {

struct Answer {
    std::string name;     // the button's object name
    std::string caption;  // its word
    std::function<void()> action;
    Sound sound = Sound::CLICK;  // NONE where the action plays the click itself
};

struct Question {
    std::string name;  // the window's object name
    engine::Vec2 size{600.f, 310.f};
    std::string titleName = "Question";
    std::string title;
    float titleSize = 44.f;
    float titleTop = 36.f;  // from the window's top edge to the question's line
    std::string note;       // the smaller line under it
    float noteSize = 26.f;
    float noteHeight = 40.f;
    float noteTop = 108.f;
    float answersBottom = 38.f;  // from the window's bottom edge to its buttons
    Answer yes;
    Answer no;
    bool yesFirst = true;  // yes at the left (the plain face), no at the right (the accent); else the other way
};

// Builds the window, centred in `parent`, and shows it; the caller hides it until it is asked.
engine::Image& QuestionWindow(engine::GameObject& parent, Question question);

}  // namespace content::ui
