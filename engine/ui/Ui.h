#pragma once
// Builders for UI made in code. Each makes an object under a parent with its rect transform and parts, and
// returns the main component; place it with its rect transform:
//
//   Canvas& hud = Ui::CreateCanvas(world, "Hud", 10);
//   Button& pause = Ui::CreateIconButton(hud, "Pause", Icons::Get("pause"));
//   pause.GetComponent<RectTransform>()->Place(Anchor::TopRight, {-24.f, -24.f}, {72.f, 72.f});
//   pause.onClick.AddListener([&] { game.Pause(); });
//   Text& score = Ui::CreateText(hud, "Score", "0", 40.f, Anchor::Top);
//   score.rectTransform().Band(Anchor::Top, 56.f, 16.f);
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/ui/Anchor.h"
#include "engine/ui/Sprite.h"

namespace engine {

class Button;
class Canvas;
class Component;
class GameObject;
class Image;
class RectTransform;
class ScrollRect;
class Slider;
class Text;
class Toggle;
class World;

class Ui {
public:
    // The default look of the builders' controls.
    struct Style {
        Color panel = Color::Hex(0x1C2333, 0.92f);
        Color control = Color::Hex(0x34405E);
        Color accent = Color::Hex(0x3FB6FF);
        Color text = Color::White();
        float fontSize = 28.f;
    };
    static Style& DefaultStyle();

    // A canvas on a new root object, scaling with the screen against a reference resolution.
    static Canvas& CreateCanvas(World& world, std::string name, int sortOrder = 0,
                                Vec2 reference = {1280.f, 720.f}, float matchWidthOrHeight = 0.5f);
    // An empty element, a container for others.
    static RectTransform& CreateRect(GameObject& parent, std::string name);
    // An image of a sprite (a plain colour without one).
    static Image& CreateImage(GameObject& parent, std::string name, const Sprite& sprite = {},
                              Color color = Color::White());
    // A rounded, nine-sliced panel.
    static Image& CreatePanel(GameObject& parent, std::string name, Color color = DefaultStyle().panel);
    static Text& CreateText(GameObject& parent, std::string name, std::string text, float fontSize = 28.f,
                            Anchor alignment = Anchor::Center);
    // A rounded button with a label stretched over it (the label is its child "Label").
    static Button& CreateButton(GameObject& parent, std::string name, std::string label);
    // A button that is an icon, tinted by its state.
    static Button& CreateIconButton(GameObject& parent, std::string name, const Sprite& icon,
                                    Color color = Color::White());
    // A row with a check box at the left and a label; the whole row takes the click.
    static Toggle& CreateToggle(GameObject& parent, std::string name, std::string label, bool isOn = false);
    // A track, a fill and a round handle.
    static Slider& CreateSlider(GameObject& parent, std::string name, float min = 0.f, float max = 1.f,
                                float value = 0.f);
    // A vertical scroll view: a clipping viewport and a content rect anchored to its top, of `contentHeight`.
    static ScrollRect& CreateScrollView(GameObject& parent, std::string name, float contentHeight,
                                        Color background = Color::Clear());

    // The same, under a component's object (a canvas, a panel).
    static RectTransform& CreateRect(Component& parent, std::string name);
    static Image& CreateImage(Component& parent, std::string name, const Sprite& sprite = {},
                              Color color = Color::White());
    static Image& CreatePanel(Component& parent, std::string name, Color color = DefaultStyle().panel);
    static Text& CreateText(Component& parent, std::string name, std::string text, float fontSize = 28.f,
                            Anchor alignment = Anchor::Center);
    static Button& CreateButton(Component& parent, std::string name, std::string label);
    static Button& CreateIconButton(Component& parent, std::string name, const Sprite& icon,
                                    Color color = Color::White());
    static Toggle& CreateToggle(Component& parent, std::string name, std::string label, bool isOn = false);
    static Slider& CreateSlider(Component& parent, std::string name, float min = 0.f, float max = 1.f,
                                float value = 0.f);
    static ScrollRect& CreateScrollView(Component& parent, std::string name, float contentHeight,
                                        Color background = Color::Clear());
};

}  // namespace engine
