#include "content/menu/MenuWidgets.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "game/core/Campaign.h"
#include "game/core/SettingsManager.h"

namespace content::menu_ui {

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
    if (auto* label = button.gameObject().transform().Find("Label")) {
        if (auto* t = label->gameObject().GetComponent<engine::Text>())
            t->SetFontSize(fontSize).SetStyle(engine::FontStyle::Bold);
    }
    return button;
}

engine::Image& WindowPanel(engine::GameObject& parent, std::string name, engine::Vec2 size,
                           engine::Vec2 offset) {
    engine::Image& edge = Ui::CreatePanel(parent, std::move(name), kPanelEdge);
    edge.rectTransform().Place(Anchor::Center, offset, size);
    // Opaque: what lies under a window (the title, PLAY, another window) must not show through it.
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
    auto texture = std::make_shared<engine::Texture>(1, kHeight, "VerticalFade");
    for (int y = 0; y < kHeight; ++y) {
        // Rows run from the bottom up: transparent at the bottom, `top` at the top, easing in smoothly.
        const float u = static_cast<float>(y) / static_cast<float>(kHeight - 1);
        const float eased = u * u * (3.f - 2.f * u);
        texture->SetPixel(0, y, Color(1.f, 1.f, 1.f, top * eased));
    }
    texture->MarkChanged();
    return engine::Sprite::FromTexture(texture);
}

void SelectionLabel::Update() {
    const int level = skyrail::SettingsManager::SelectedLevel();
    const int best = skyrail::SettingsManager::GetChallengeScore(std::to_string(level));
    if (!label || (level == shownLevel_ && best == shownScore_)) return;
    shownLevel_ = level;
    shownScore_ = best;
    const int city = skyrail::Campaign::CityOfLevel(level) + 1;
    std::string text = "City " + std::to_string(city) + "  \xC2\xB7  Level " + std::to_string(level + 1);
    if (best > 0) text += "  \xC2\xB7  Best " + std::to_string(best);
    label->SetString(text);
}

void HideWhileShown::OnEnable() {
    for (auto& t : targets) {
        if (t) t->SetActive(false);
    }
}

void HideWhileShown::OnDisable() {
    // Nothing comes back while the scene is being taken down.
    if (gameObject().MarkedForDestruction()) return;
    for (auto& t : targets) {
        if (t && !t->MarkedForDestruction()) t->SetActive(true);
    }
}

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
    const float now = transform().LocalScale().x;
    if (now != written_) ownScale_ = now;  // the animation set it anew
    const engine::Rect r = rect->LocalRect();
    const engine::Rect space = room->LocalRect();
    const float scale =
        ownScale_ * Fit({r.width, r.height}, rect->AnchoredPosition(), {space.width, space.height}, margin);
    transform().SetLocalScale({scale, scale, transform().LocalScale().z});
    written_ = scale;
}

}  // namespace content::menu_ui
