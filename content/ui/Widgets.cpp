/*
 * Supplies the building blocks of the windows and HUD: labels, buttons, panels, veils, bars,
 * sliders and choice buttons, made through engine::Ui and coloured from the palette. Each builder
 * hangs its parts under the given parent and returns references or pointers to them, so the caller
 * can finish the setup. FitOnScreen works at run time instead, shrinking a widget each frame until
 * it fits its parent.
 */
#include "content/ui/Widgets.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "game/core/SettingsManager.h"
#include "game/core/SoundManager.h"

namespace content::ui {

using engine::Anchor;
using engine::Color;
using engine::Ui;

engine::Text& Label(engine::GameObject& parent, std::string name, std::string text, float size,
                    Anchor alignment, Color color, bool bold) {
    engine::Text& t = Ui::CreateText(parent, std::move(name), std::move(text), size, alignment);
    t.SetColor(color);
    if (bold) t.SetStyle(engine::FontStyle::Bold);
    return t;
}

engine::Button& TextButton(engine::GameObject& parent, std::string name, std::string text, Color face,
                           engine::Vec2 size, Anchor anchor, engine::Vec2 offset, float fontSize) {
    engine::Button& button = Ui::CreateButton(parent, std::move(name), std::move(text));
    button.GetComponent<engine::RectTransform>()->Place(anchor, offset, size);
    if (auto* image = button.GetComponent<engine::Image>()) image->SetColor(face);
    // The text sits on a child found by the name "Label". If there is none, the button keeps its
    // size and colour and only the font settings are skipped.
    if (auto* label = button.gameObject().transform().Find("Label")) {
        if (auto* t = label->gameObject().GetComponent<engine::Text>())
            t->SetFontSize(fontSize).SetStyle(engine::FontStyle::Bold);
    }
    return button;
}

engine::Image& WindowPanel(engine::GameObject& parent, std::string name, engine::Vec2 size,
                           engine::Vec2 offset) {
    // The outer panel is the window and the face is a child inset by 3 on every side, so a rim of
    // the edge colour stays visible. Callers add their content to the returned edge, after the
    // face, so that it is drawn over it.
    engine::Image& edge = Ui::CreatePanel(parent, std::move(name), kPanelEdge);
    edge.rectTransform().Place(Anchor::Center, offset, size);
    // Opaque: what lies under a window (the title, PLAY, the rail and its rocks) must not show through it.
    engine::Image& face = Ui::CreatePanel(edge.gameObject(), "Face", kPanel.WithAlpha(1.f));
    face.rectTransform().Stretch(3.f, 3.f, 3.f, 3.f);
    face.SetRaycastTarget(false);
    return edge;
}

engine::Image& Veil(engine::GameObject& parent, std::string name, float alpha) {
    engine::Image& veil = Ui::CreateImage(parent, std::move(name), {}, Color::Hex(0x03060f, alpha));
    veil.rectTransform().Stretch();
    return veil;
}

engine::Sprite VerticalFade(float top) {
    static constexpr int kHeight = 64;
    // One pixel across is enough, as the fade changes only with height. The pixels are white, so
    // the colour of the image that shows it decides the tint.
    auto texture = std::make_shared<engine::Texture>(1, kHeight, "VerticalFade");
    for (int y = 0; y < kHeight; ++y) {
        // Rows run from the bottom up: transparent at the bottom, `top` at the top, easing in smoothly.
        const float u = static_cast<float>(y) / static_cast<float>(kHeight - 1);
        // This curve is flat at both ends, so no hard line shows where the fade starts or stops: u
        // = 0.25 gives about 0.16, 0.5 gives 0.5 and the last row gives exactly 1.
        const float eased = u * u * (3.f - 2.f * u);
        texture->SetPixel(0, y, Color(1.f, 1.f, 1.f, top * eased));
    }
    texture->MarkChanged();
    return engine::Sprite::FromTexture(texture);
}

engine::Image& FillBar(engine::GameObject& track, std::string name, Color color, float inset) {
    engine::Image& bar = Ui::CreateImage(track, std::move(name), {}, color);
    bar.rectTransform().Stretch(inset, inset, inset, inset);
    // The bar starts full; its owner then lowers the fill amount, which cuts the bar without
    // changing its rectangle.
    bar.SetFilled(engine::Image::FillMethod::Horizontal, 1.f);
    bar.SetRaycastTarget(false);
    return bar;
}

engine::MaterialPtr TintMaterial(Color color) {
    engine::MaterialPtr m = engine::Material::Create("UI");
    m->SetBlend(engine::BlendMode::Alpha);
    m->SetColor("_Color", color);
    return m;
}

engine::Slider& SliderRow(engine::GameObject& window, const char* name, const char* caption, float labelX,
                          float sliderX, float y, float min, float max, bool whole) {
    engine::Text& label = Label(window, std::string(name) + "Label", caption, 28.f, Anchor::Left);
    label.rectTransform().Place(Anchor::TopLeft, {labelX, y}, {200.f, 44.f});
    // The slider starts at its minimum, so the caller has to set the current value itself.
    engine::Slider& slider = Ui::CreateSlider(window, name, min, max, min);
    slider.GetComponent<engine::RectTransform>()->Place(Anchor::TopLeft, {sliderX, y}, {330.f, 44.f});
    slider.SetWholeNumbers(whole);
    return slider;
}

ChoiceParts ChoiceButton(engine::GameObject& window, std::string name, engine::Vec2 at, std::string caption,
                         float captionSize, const std::function<engine::Image&(engine::GameObject& face)>& icon) {
    engine::Button& button = Ui::CreateButton(window, std::move(name), "");
    button.GetComponent<engine::RectTransform>()->Place(Anchor::TopLeft, at, {92.f, 92.f});
    button.GetComponent<engine::Image>()->SetColor(kChoiceFace);
    // The caption stands under the button instead of on it, so the built-in label is hidden.
    if (auto* empty = button.gameObject().transform().Find("Label")) empty->gameObject().SetActive(false);
    // The marker is made before the icon, so the icon is drawn over it. It covers the whole face
    // and is left showing here; the caller decides which choice keeps it.
    engine::Image& marker = Ui::CreatePanel(button.gameObject(), "Marker", kAccent);
    marker.rectTransform().Stretch();
    marker.SetRaycastTarget(false);
    engine::Image& symbol = icon(button.gameObject());
    engine::Text& label = Label(button.gameObject(), "Caption", std::move(caption), captionSize, Anchor::Center, kSubtle);
    label.rectTransform().Place(Anchor::Bottom, {0.f, -28.f}, {130.f, 26.f});
    return {&button, &marker, &symbol};
}

void PlayClick() {
    skyrail::SoundManager* sound = skyrail::SoundManager::instance.Get();
    // A scene without a sound manager, source or clip just stays silent. The two volumes multiply:
    // 0.5 and 0.8 play the click at 0.4.
    if (!sound || !sound->SelectionSource() || sound->selection.empty()) return;
    sound->SelectionSource()->PlayOneShot(
        sound->selection.front(), skyrail::SettingsManager::SoundVolume() * skyrail::SettingsManager::SfxVolume());
}

// Finds the largest scale, up to 1, at which a box placed `offset` from the room's centre keeps
// `margin` to the nearer edge on both axes. A 600 by 300 box in the middle of a 500 by 400 room
// with margin 10 gives 240 / 300 = 0.8 across and 190 / 150 upward, so 0.8. An empty box returns 1
// and avoids a division by zero; 0.1 is the floor even when no space is left.
float FitOnScreen::Fit(engine::Vec2 size, engine::Vec2 offset, engine::Vec2 room, float margin) {
    if (size.x <= 0.f || size.y <= 0.f) return 1.f;
    const float across = (0.5f * room.x - std::abs(offset.x) - margin) / (0.5f * size.x);
    const float up = (0.5f * room.y - std::abs(offset.y) - margin) / (0.5f * size.y);
    return std::clamp(std::min(across, up), 0.1f, 1.f);
}

void FitOnScreen::LateUpdate() {
    auto* rect = gameObject().GetComponent<engine::RectTransform>();
    auto* parent = transform().Parent();
    auto* room = parent ? parent->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    if (!rect || !room) return;
    // A scale that differs from the last one written here came from elsewhere and becomes the new
    // base. Without this the shrinking would compound: at a fit of 0.8 the widget would go to 0.8,
    // then 0.64. As it is, 0.8 is recognised, the base stays 1 and the result is 0.8 again; an
    // animation that sets 0.5 yields 0.4.
    const float now = transform().LocalScale().x;
    if (now != written_) ownScale_ = now;  // the animation set it anew
    const engine::Rect r = rect->LocalRect();
    const engine::Rect space = room->LocalRect();
    const float scale =
        ownScale_ * Fit({r.width, r.height}, rect->AnchoredPosition(), {space.width, space.height}, margin);
    transform().SetLocalScale({scale, scale, transform().LocalScale().z});
    written_ = scale;
}

}  // namespace content::ui
