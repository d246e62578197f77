#pragma once
// The HUD's windows worked without a pointer: a game controller's d-pad (or its left stick) and the keyboard's
// arrow keys move a focus frame over the open window's controls, row by row; left and right step along a row
// or move a slider; A (or Enter, or Space) presses the control in focus; B (or Backspace) steps back: from
// the pause window to the game, from the quit question to the pause window. The frame shows once a pad or
// a navigation key has been used, so it stays out of a mouse player's way.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace skyrail {
class HudManager;
}

namespace content {

class WindowNavigation : public engine::Component {
public:
    // One window's controls: rows from the top, each a list of buttons or sliders from the left, and where
    // the focus starts.
    struct Page {
        std::vector<std::vector<engine::Ref<engine::GameObject>>> rows;
        int startRow = 0;
        int startColumn = 0;
    };

    engine::Ref<skyrail::HudManager> hud;
    Page pause;
    Page quit;
    Page end;
    engine::Ref<engine::GameObject> frame;  // the focus frame, laid over the control in focus

    // The control in focus, or null when no window is open.
    engine::GameObject* Focused() const;

    // Every frame (also while time stands still): follows the open window and answers the keys and pads.
    void Update() override;

private:
    enum class Move { NONE, UP, DOWN, LEFT, RIGHT };
    Page* OpenPage();
    Move ReadMove();
    bool Usable(const engine::GameObject* control) const;
    void FocusFirstUsable(Page& page, int row, int column);
    void Step(Page& page, Move move);
    void Press(engine::GameObject& control);
    void PlaceFrame();

    Page* page_ = nullptr;
    int row_ = 0;
    int column_ = 0;
    bool shown_ = false;
    float stickRepeat_ = 0.f;
};

}  // namespace content
