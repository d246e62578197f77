/*
 * Builds the hint panel as a frame image holding a face and a text, and gives HintsManager a
 * reference to each. The manager sits on a full-screen area around the panel, so the panel can be
 * moved and hidden without touching the manager's own object.
 */
#include "content/hud/HintsPanel.h"

#include "content/ui/Palette.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "game/hud/HintsManager.h"

namespace content {

using engine::Anchor;
using engine::Color;
using engine::Image;
using engine::Ui;

namespace {

const Color kEdge = Color::Hex(0x3fb6ff, 0.6f);
const Color kFace = Color::Hex(0x0a1222, 1.f);

}  // namespace

skyrail::HintsManager& BuildHints(engine::GameObject& root) {
    engine::RectTransform& area = Ui::CreateRect(root, "Hints");
    area.Stretch();
    auto& hints = area.gameObject().AddComponent<skyrail::HintsManager>();

    // The panel is placed by its centre from the lower-left corner of the screen.
    Image& edge = Ui::CreatePanel(area.gameObject(), "Panel", kEdge);
    edge.rectTransform().SetAnchors({0.f, 0.f}, {0.f, 0.f}).SetPivot({0.5f, 0.5f}).SetSizeDelta({720.f, 62.f});
    edge.SetRaycastTarget(false);
    Image& face = Ui::CreatePanel(edge.gameObject(), "Face", kFace);
    // The inset of 2 units leaves the frame's colour visible as a thin border round the face.
    face.rectTransform().Stretch(2.f, 2.f, 2.f, 2.f);
    face.SetRaycastTarget(false);
    // Created after the face under the same parent, so it draws over it.
    engine::Text& text = Ui::CreateText(edge.gameObject(), "Text", "", 28.f, Anchor::Center);
    text.rectTransform().Stretch(16.f, 0.f, 16.f, 0.f);
    // The text starts transparent, with only its colour taken from the palette.
    text.SetColor(ui::kText.WithAlpha(0.f));
    text.SetStyle(engine::FontStyle::Bold);
    text.SetRaycastTarget(false);

    hints.panel = &edge.rectTransform();
    hints.label = &text;
    hints.backing = &face;
    hints.frame = &edge;
    // Only the panel is switched off. The area stays active because it carries the HintsManager,
    // which would otherwise stop updating.
    edge.gameObject().SetActive(false);  // until a hint shows
    return hints;
}

}  // namespace content
