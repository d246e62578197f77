#pragma once
// The small builders that the HUD's windows and the menu's share: labels, buttons (with or without the
// click), window panels, veils, slider rows, and the component that keeps a window on a low screen.
#include <functional>
#include <string>
#include <type_traits>

#include "content/ui/Palette.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/render/Material.h"
#include "engine/ui/Anchor.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Slider;
class Text;
}  // namespace engine

namespace content::ui {

engine::Text& Label(engine::GameObject& parent, std::string name, std::string text, float size,
                    engine::Anchor alignment = engine::Anchor::Center, engine::Color color = kText,
                    bool bold = false);
// A button with a bold caption on a face of its own colour, placed by `anchor`, `offset` and `size`.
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
// A bar that fills from the left inside its track, `inset` units from the track's edges.
engine::Image& FillBar(engine::GameObject& track, std::string name, engine::Color color, float inset);
// A UI material of one colour, for images whose own colour something else drives (the HUD manager's white).
engine::MaterialPtr TintMaterial(engine::Color color);
// An option's row: its caption at `labelX` and a slider from `sliderX`, on the row at `y` (top-left anchored).
engine::Slider& SliderRow(engine::GameObject& window, const char* name, const char* caption, float labelX,
                          float sliderX, float y, float min, float max, bool whole);

// A square choice of the options (a control scheme) at `at` (top-left anchored): a pale face, the accent
// marker that shows the chosen one under its symbol, which `icon` puts on the face, and its caption under it.
struct ChoiceParts {
    engine::Button* button = nullptr;
    engine::Image* marker = nullptr;
    engine::Image* icon = nullptr;
};
ChoiceParts ChoiceButton(engine::GameObject& window, std::string name, engine::Vec2 at, std::string caption,
                         float captionSize, const std::function<engine::Image&(engine::GameObject& face)>& icon);

// Plays the scene's click: the sound manager's first selection sound, at master × effects volume. Nothing
// plays in a scene without one.
void PlayClick();

// Whether a button plays the click before its action. The menu's manager plays its own with each window
// switch; the HUD's buttons play it here.
enum class Sound { NONE, CLICK };

// An action on `target` that does nothing once the target is gone (a window's buttons may outlive the
// component they work at the end of a scene).
template <class T>
std::function<void()> Call(T& target, std::type_identity_t<std::function<void(T&)>> action);

// Calls `action` on a click while the target still exists, with the click first when `sound` asks for it.
template <class T>
void OnClick(engine::Button& button, T& target, std::type_identity_t<std::function<void(T&)>> action,
             Sound sound = Sound::NONE);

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

}  // namespace content::ui

#include "engine/ui/Button.h"

namespace content::ui {

template <class T>
std::function<void()> Call(T& target, std::type_identity_t<std::function<void(T&)>> action) {
    engine::Ref<T> ref = &target;
    return [ref, action = std::move(action)] {
        if (ref) action(*ref);
    };
}

template <class T>
void OnClick(engine::Button& button, T& target, std::type_identity_t<std::function<void(T&)>> action,
             Sound sound) {
    engine::Ref<T> ref = &target;
    button.onClick.AddListener([ref, action = std::move(action), sound] {
        if (!ref) return;
        if (sound == Sound::CLICK) PlayClick();
        action(*ref);
    });
}

}  // namespace content::ui
