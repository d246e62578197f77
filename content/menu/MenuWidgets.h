#pragma once
// The menu's look and the small builders its windows share: labels, buttons, window panels, and the
// components that keep a label or an object in step with the menu's state.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/ui/Anchor.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace content::menu_ui {

inline const engine::Color kPanel = engine::Color::Hex(0x111a2e, 0.94f);
inline const engine::Color kPanelEdge = engine::Color::Hex(0x3fb6ff, 0.35f);
inline const engine::Color kControl = engine::Color::Hex(0x34405e);
inline const engine::Color kAccent = engine::Color::Hex(0x1aa6e6);
inline const engine::Color kText = engine::Color::Hex(0xe9fbff);
inline const engine::Color kSubtle = engine::Color::Hex(0x9fb2d8);
inline const engine::Color kGold = engine::Color::Hex(0xffd34a);
inline const engine::Color kChoiceFace = engine::Color::Hex(0xb9c6dd);

engine::Text& Label(engine::GameObject& parent, std::string name, std::string text, float size,
                    engine::Anchor alignment = engine::Anchor::Center, engine::Color color = kText,
                    bool bold = false);
engine::Button& TextButton(engine::GameObject& parent, std::string name, std::string text, engine::Color face,
                           engine::Vec2 size, engine::Anchor anchor, engine::Vec2 offset,
                           float fontSize = 30.f);
// A dark rounded window with a thin glowing edge, centred at `offset`.
engine::Image& WindowPanel(engine::GameObject& parent, std::string name, engine::Vec2 size,
                           engine::Vec2 offset = {0.f, 0.f});
// A full-screen dark veil that also stops clicks from reaching what lies below.
engine::Image& Veil(engine::GameObject& parent, std::string name, float alpha);
// A picture that fades from `top` alpha at its top edge to nothing at its bottom edge.
engine::Sprite VerticalFade(float top);

// Calls `action` on a click while the target still exists.
template <class T>
void OnClick(engine::Button& button, T& target, std::function<void(T&)> action);

// Keeps a label on the selected level and its best score.
class SelectionLabel : public engine::Component {
public:
    engine::Ref<engine::Text> label;
    // Every frame: the label follows the stored selection.
    void Update() override;

private:
    int shownLevel_ = -1;
    int shownScore_ = -1;
};

// Hides other objects while its own object is shown (the preview robot while the play window shows its boss).
class HideWhileShown : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> targets;
    void OnEnable() override;
    void OnDisable() override;
};

// Shrinks a window, whole, on a screen too low or too narrow for it (a 21:9 screen is low in canvas units), so
// that it keeps `margin` canvas units from the edges of its parent; on a roomy screen it keeps its own size.
// It works over whatever scale the window's pop-up animation gives it.
class FitOnScreen : public engine::Component {
public:
    float margin = 16.f;
    // After the animation has scaled the window this frame.
    void LateUpdate() override;
    // The share of its size the window shows at, for a window of `size` whose centre lies `offset` from the
    // middle of a parent of `room`.
    static float Fit(engine::Vec2 size, engine::Vec2 offset, engine::Vec2 room, float margin);

private:
    float ownScale_ = 1.f;    // the scale the animation gave it
    float written_ = -1.f;    // the scale written last frame
};

}  // namespace content::menu_ui

#include "engine/ui/Button.h"

namespace content::menu_ui {

template <class T>
void OnClick(engine::Button& button, T& target, std::function<void(T&)> action) {
    engine::Ref<T> ref = &target;
    button.onClick.AddListener([ref, action = std::move(action)] {
        if (ref) action(*ref);
    });
}

}  // namespace content::menu_ui
