/*
 * Add builds the shadow once, next to the label, copying its rectangle and alignment; LateUpdate
 * then keeps text, size, style and opacity in step. Place and alignment are read only in Add.
 */
#include "content/hud/TextShadow.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace content {

TextShadow& TextShadow::Add(engine::Text& label, float offset) {
    engine::Transform* parent = label.transform().Parent();
    engine::GameObject& object =
        parent ? parent->gameObject().AddChild(label.gameObject().Name() + "Shadow") : label.gameObject().AddChild("Shadow");
    engine::RectTransform& from = label.rectTransform();
    engine::RectTransform& rect = engine::RectTransform::Of(object);
    rect.SetAnchors(from.AnchorMin(), from.AnchorMax())
        .SetPivot(from.Pivot())
        .SetAnchoredPosition(from.AnchoredPosition() + engine::Vec2{offset, -offset})
        .SetSizeDelta(from.SizeDelta());
    auto& text = object.AddComponent<engine::Text>(label.String(), label.FontSize());
    text.SetAlignment(label.Alignment()).SetStyle(label.Style());
    text.SetRaycastTarget(false);
    text.SetColor(engine::Color(0.f, 0.f, 0.02f, 0.f));
    // Taking the label's index puts the shadow before the label among the siblings, so the label
    // is drawn over it.
    object.transform().SetSiblingIndex(label.transform().SiblingIndex());
    auto& shadow = object.AddComponent<TextShadow>();
    shadow.source = &label;
    // The colour above has alpha 0; this first run gives the shadow its opacity at once.
    shadow.LateUpdate();
    return shadow;
}

void TextShadow::LateUpdate() {
    auto* text = GetComponent<engine::Text>();
    if (!text) return;
    if (!source) {
        text->SetColor(text->GetColor().WithAlpha(0.f));
        return;
    }
    if (text->String() != source->String()) text->SetString(source->String());
    if (text->FontSize() != source->FontSize()) text->SetFontSize(source->FontSize());
    if (text->Style() != source->Style()) text->SetStyle(source->Style());
    // A label at half opacity gives 0.5 * 0.85 = 0.425.
    text->SetColor(text->GetColor().WithAlpha(source->GetColor().a * darkness));
}

}  // namespace content
