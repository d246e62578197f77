/*
 * Moves a focus over the controls of the HUD's open window and presses them from a pad or the
 * keyboard. Each frame Update picks the page that matches the HUD's state, repairs the focus if
 * its control is gone, applies one move, places the frame and then handles press or back. The
 * focus is just page_, row_ and column_, so Focused() checks them against the page's lists each
 * time it resolves them. Timing uses unscaled time, since these windows also work while the game
 * stands still.
 */
#include "content/hud/WindowNavigation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/math/MathUtil.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/hud/HudManager.h"
#include "game/menu/SubPage.h"

namespace content {

using engine::GamepadButton;
using engine::Key;
using Window = skyrail::HudManager::Window;

namespace {

// Seconds between steps while the left stick is held over.
constexpr float kStickRepeat = 0.28f;

}  // namespace

engine::GameObject* WindowNavigation::Focused() const {
    if (!page_ || row_ < 0 || row_ >= static_cast<int>(page_->rows.size())) return nullptr;
    const auto& row = page_->rows[static_cast<size_t>(row_)];
    if (column_ < 0 || column_ >= static_cast<int>(row.size())) return nullptr;
    return row[static_cast<size_t>(column_)].Get();
}

WindowNavigation::Page* WindowNavigation::OpenPage() {
    if (!hud) return nullptr;
    // The end layout is asked about first, so it wins whatever currentWindow says.
    if (hud->EndLayoutOpen()) return &end;
    if (hud->currentWindow == static_cast<int>(Window::PAUSE)) return &pause;
    if (hud->currentWindow == static_cast<int>(Window::QUIT)) return &quit;
    return nullptr;
}

bool WindowNavigation::Usable(const engine::GameObject* control) const {
    return control && control->ActiveInHierarchy();
}

// Searches from the given row downwards and wraps round: with 3 rows and a start at row 2 the
// order is 2, 0, 1. If nothing is usable, row and column become -1 and Focused() returns null.
void WindowNavigation::FocusFirstUsable(Page& page, int row, int column) {
    const int rows = static_cast<int>(page.rows.size());
    for (int r = 0; r < rows; ++r) {
        const int at = (row + r) % rows;
        const auto& items = page.rows[static_cast<size_t>(at)];
        for (int c = 0; c < static_cast<int>(items.size()); ++c) {
            // The wanted column is held within this row, then the search wraps: column 3 in a row
            // of two starts at 1, then tries 0. An empty row never gets here, which also keeps the
            // modulo below from dividing by zero.
            const int col = std::clamp(column, 0, static_cast<int>(items.size()) - 1);
            const int pick = (col + c) % static_cast<int>(items.size());
            if (Usable(items[static_cast<size_t>(pick)].Get())) {
                row_ = at;
                column_ = pick;
                return;
            }
        }
    }
    row_ = column_ = -1;
}

WindowNavigation::Move WindowNavigation::ReadMove() {
    const engine::Input& in = world().input();
    if (in.GetGamepadButtonDown(GamepadButton::DPadUp) || in.GetKeyDown(Key::Up)) return Move::UP;
    if (in.GetGamepadButtonDown(GamepadButton::DPadDown) || in.GetKeyDown(Key::Down)) return Move::DOWN;
    if (in.GetGamepadButtonDown(GamepadButton::DPadLeft) || in.GetKeyDown(Key::Left)) return Move::LEFT;
    if (in.GetGamepadButtonDown(GamepadButton::DPadRight) || in.GetKeyDown(Key::Right)) return Move::RIGHT;
    // The left stick pushed over steps once, then again every so often while it is held.
    const engine::Vec2 stick = in.GetGamepadStick(engine::GamepadStick::Left);
    if (stick.Length() < 0.5f) {
        // Letting the stick return clears the wait, so the next push steps at once instead of
        // after the rest of the interval.
        stickRepeat_ = 0.f;
        return Move::NONE;
    }
    stickRepeat_ -= world().time().unscaledDeltaTime;
    if (stickRepeat_ > 0.f) return Move::NONE;
    stickRepeat_ = kStickRepeat;
    // The stronger axis decides, and an exact diagonal counts as up or down.
    if (std::fabs(stick.y) >= std::fabs(stick.x)) return stick.y > 0.f ? Move::UP : Move::DOWN;
    return stick.x > 0.f ? Move::RIGHT : Move::LEFT;
}

void WindowNavigation::Step(Page& page, Move move) {
    engine::GameObject* focused = Focused();
    // With nothing in focus, the move is spent on finding a control.
    if (!focused) return FocusFirstUsable(page, page.startRow, page.startColumn);
    if (move == Move::LEFT || move == Move::RIGHT) {
        if (auto* slider = focused->GetComponent<engine::Slider>()) {
            const float range = slider->MaxValue() - slider->MinValue();
            // A whole-number slider moves by 1, others by a tenth of their range: 0 to 1 moves by
            // 0.1. Left and right never leave a slider, so a control beside one in its row can
            // only be reached from another row.
            const float step = slider->WholeNumbers() ? 1.f : range / 10.f;
            slider->SetValue(slider->Value() + (move == Move::RIGHT ? step : -step));
            return;
        }
        const auto& items = page.rows[static_cast<size_t>(row_)];
        const int n = static_cast<int>(items.size());
        // Hidden controls are stepped over, and the ends of the row do not wrap.
        for (int c = 1; c < n; ++c) {
            const int pick = move == Move::RIGHT ? column_ + c : column_ - c;
            if (pick < 0 || pick >= n) break;
            if (Usable(items[static_cast<size_t>(pick)].Get())) {
                column_ = pick;
                return;
            }
        }
        return;
    }
    const int rows = static_cast<int>(page.rows.size());
    // Rows without a usable control are passed over; beyond the first or last row the focus stays
    // where it is.
    for (int r = 1; r < rows; ++r) {
        const int at = move == Move::DOWN ? row_ + r : row_ - r;
        if (at < 0 || at >= rows) break;
        const auto& items = page.rows[static_cast<size_t>(at)];
        // The control of that row nearest under the one in focus.
        const float x = focused->GetComponent<engine::RectTransform>()->ScreenRect().Center().x;
        int best = -1;
        float bestDistance = 0.f;
        for (int c = 0; c < static_cast<int>(items.size()); ++c) {
            const engine::GameObject* item = items[static_cast<size_t>(c)].Get();
            if (!Usable(item)) continue;
            const float d = std::fabs(item->GetComponent<engine::RectTransform>()->ScreenRect().Center().x - x);
            // The strict comparison keeps the earlier control when two are equally near.
            if (best < 0 || d < bestDistance) {
                best = c;
                bestDistance = d;
            }
        }
        if (best >= 0) {
            row_ = at;
            column_ = best;
            return;
        }
    }
}

void WindowNavigation::Press(engine::GameObject& control) {
    // A slider has no Button, so pressing it does nothing.
    if (auto* button = control.GetComponent<engine::Button>()) button->Click();
}

void WindowNavigation::PlaceFrame() {
    if (!frame) return;
    engine::GameObject* focused = Focused();
    const bool show = shown_ && focused;
    frame->SetActive(show);
    if (!show) return;
    engine::RectTransform* target = focused->GetComponent<engine::RectTransform>();
    engine::RectTransform* rect = frame->GetComponent<engine::RectTransform>();
    if (!target || !rect) return;
    // The frame becomes a child of the focused control and so moves with it; it changes parent
    // only when the focus has moved.
    if (frame->transform().Parent() != &focused->transform()) frame->transform().SetParent(&focused->transform(), false);
    rect->Stretch(-7.f, -7.f, -7.f, -7.f);
}

void WindowNavigation::Update() {
    // A page over the window (How to play, the keys) takes the keys itself; the frame waits under it.
    if (skyrail::SubPage::Busy(world())) {
        if (frame && frame->ActiveSelf()) frame->SetActive(false);
        return;
    }
    Page* open = OpenPage();
    // A closed window sets page_ to null, so opening it again counts as a change and starts from
    // the page's own start position.
    if (open != page_) {
        page_ = open;
        if (page_) FocusFirstUsable(*page_, page_->startRow, page_->startColumn);
    }
    const engine::Input& in = world().input();
    // A connected pad shows the frame as soon as a window is open, before any button is used.
    // Nothing sets shown_ back to false.
    if (in.GamepadCount() > 0 && !shown_) shown_ = page_ != nullptr;
    if (!page_) {
        // With no page there is no focus, so this call hides the frame.
        PlaceFrame();
        return;
    }
    if (!Usable(Focused())) {
        // The window shows a frame after it was asked for; until then its controls are not there yet.
        if (row_ < 0)
            FocusFirstUsable(*page_, page_->startRow, page_->startColumn);
        else
            FocusFirstUsable(*page_, row_, column_);
    }

    const Move move = ReadMove();
    if (move != Move::NONE) {
        shown_ = true;
        Step(*page_, move);
    }
    // Alt+Enter is full screen, not a press.
    const bool alt = in.GetKey(Key::LeftAlt) || in.GetKey(Key::RightAlt);
    // Space presses only once the frame is showing, whereas Enter and A also work before that.
    const bool press = in.GetGamepadButtonDown(GamepadButton::A) || (in.GetKeyDown(Key::Enter) && !alt) ||
                       (shown_ && in.GetKeyDown(Key::Space));
    const bool back = in.GetGamepadButtonDown(GamepadButton::B) || in.GetKeyDown(Key::Backspace);
    // Placed before the press is handled, since a click may change which window is open. When
    // Enter is the first key used, the frame therefore appears one frame later.
    PlaceFrame();
    if (press) {
        shown_ = true;
        if (engine::GameObject* focused = Focused()) Press(*focused);
    } else if (back && hud && !hud->EndLayoutOpen()) {
        hud->Back();
    }
}

}  // namespace content
