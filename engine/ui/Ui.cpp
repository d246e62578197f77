/*
 * Assembles controls as small object trees: an object with a rect transform, a graphic, the
 * control component, then child objects for the visible parts. Children are added in drawing
 * order, back to front, so a later sibling covers an earlier one. The compound controls are wired
 * last, when the parts they point to exist. Colours and label sizes come from the shared default
 * style at the time of the call, and the overloads taking a component forward to the ones taking
 * its object.
 */
#include "engine/ui/Ui.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Icons.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {

namespace {

// Shared by panels and buttons. Slicing lets one small sprite fit any rectangle without stretching
// its rounded corners.
Image& RoundedImage(GameObject& g, Color color) {
    Image& img = g.AddComponent<Image>(Icons::Get("rounded"));
    img.SetType(Image::Type::Sliced);
    img.SetColor(color);
    return img;
}

}  // namespace

Ui::Style& Ui::DefaultStyle() {
    // Built on first use and shared from then on. The builders read it when they run, and so does
    // CreatePanel's default colour argument, so a change made before building the UI shows in what
    // is built afterwards.
    static Style style;
    return style;
}

Canvas& Ui::CreateCanvas(World& world, std::string name, int sortOrder, Vec2 reference,
                         float matchWidthOrHeight) {
    GameObject& g = world.CreateObject(std::move(name));
    RectTransform::Of(g);
    Canvas& canvas = g.AddComponent<Canvas>();
    canvas.SetSortOrder(sortOrder).SetReferenceResolution(reference, matchWidthOrHeight);
    return canvas;
}

RectTransform& Ui::CreateRect(GameObject& parent, std::string name) {
    GameObject& g = parent.AddChild(std::move(name));
    return RectTransform::Of(g);
}

Image& Ui::CreateImage(GameObject& parent, std::string name, const Sprite& sprite, Color color) {
    GameObject& g = parent.AddChild(std::move(name));
    RectTransform::Of(g);
    Image& img = g.AddComponent<Image>(sprite);
    img.SetColor(color);
    return img;
}

Image& Ui::CreatePanel(GameObject& parent, std::string name, Color color) {
    GameObject& g = parent.AddChild(std::move(name));
    RectTransform::Of(g);
    return RoundedImage(g, color);
}

Text& Ui::CreateText(GameObject& parent, std::string name, std::string text, float fontSize,
                     Anchor alignment) {
    GameObject& g = parent.AddChild(std::move(name));
    RectTransform::Of(g);
    Text& t = g.AddComponent<Text>(std::move(text), fontSize);
    t.SetAlignment(alignment);
    t.SetColor(DefaultStyle().text);
    return t;
}

Button& Ui::CreateButton(GameObject& parent, std::string name, std::string label) {
    GameObject& g = parent.AddChild(std::move(name));
    RectTransform::Of(g).SetSizeDelta({240.f, 64.f});
    // The background goes on the button's own object, so a click on it lands where the Button is.
    RoundedImage(g, DefaultStyle().control);
    Button& b = g.AddComponent<Button>();
    Text& t = CreateText(g, "Label", std::move(label), DefaultStyle().fontSize, Anchor::Center);
    // The margins keep the label off the rounded edge: at the default 240 by 64 it gets 224 by 56,
    // and it follows when the button is resized.
    t.rectTransform().Stretch(8.f, 4.f, 8.f, 4.f);
    return b;
}

Button& Ui::CreateIconButton(GameObject& parent, std::string name, const Sprite& icon, Color color) {
    GameObject& g = parent.AddChild(std::move(name));
    RectTransform::Of(g).SetSizeDelta({64.f, 64.f});
    Image& img = g.AddComponent<Image>(icon);
    img.SetColor(color);
    // An icon that is not square keeps its proportions inside the 64 by 64 rectangle. The icon is
    // on the button's own object, so no target graphic is named here, unlike in the toggle and the
    // slider, whose visible parts are children.
    img.SetPreserveAspect(true);
    return g.AddComponent<Button>();
}

Toggle& Ui::CreateToggle(GameObject& parent, std::string name, std::string label, bool isOn) {
    GameObject& g = parent.AddChild(std::move(name));
    RectTransform::Of(g).SetSizeDelta({320.f, 48.f});
    // The row itself catches the pointer, so the label takes clicks too.
    g.AddComponent<Image>().SetColor(Color::Clear());
    Toggle& toggle = g.AddComponent<Toggle>();

    Image& box = CreatePanel(g, "Box", DefaultStyle().control);
    // The box takes 44 units at the left and the label starts at 56, which leaves a gap of 12
    // between them.
    box.rectTransform().Place(Anchor::Left, {0.f, 0.f}, {44.f, 44.f});
    Image& check = CreateImage(box.gameObject(), "Check", Icons::Get("check"), DefaultStyle().accent);
    // An inset of 6 on each side leaves the mark 32 by 32 inside the 44-unit box.
    check.rectTransform().Stretch(6.f, 6.f, 6.f, 6.f);
    check.SetRaycastTarget(false);
    Text& text = CreateText(g, "Label", std::move(label), DefaultStyle().fontSize, Anchor::Left);
    text.rectTransform().Stretch(56.f, 0.f, 0.f, 0.f);

    toggle.SetTargetGraphic(&box);
    // The order matters for the check mark. Attaching it applies the current state, which is off,
    // and so hides it; the next call shows it again if isOn is true. With isOn false that call
    // returns early because nothing changes, so the mark is hidden by the attaching alone.
    toggle.SetCheckGraphic(&check);
    toggle.SetIsOnWithoutNotify(isOn);
    return toggle;
}

Slider& Ui::CreateSlider(GameObject& parent, std::string name, float min, float max, float value) {
    const float handle = 36.f;
    GameObject& g = parent.AddChild(std::move(name));
    RectTransform::Of(g).SetSizeDelta({320.f, 40.f});
    // Invisible, but still hit: the raycast tests the rectangle and not the colour. With the
    // track, fill and knob opted out of raycasts, a press anywhere on the row lands on the object
    // that carries the Slider.
    g.AddComponent<Image>().SetColor(Color::Clear());
    Slider& slider = g.AddComponent<Slider>();

    Image& track = CreatePanel(g, "Background", DefaultStyle().control);
    // The anchors span 35% to 65% of the row's height and the size delta adds nothing, so in a row
    // 40 high the track is 12 high, centred. The fill area uses the same anchors so that the fill
    // lies exactly over the track.
    track.rectTransform().SetAnchors({0.f, 0.35f}, {1.f, 0.65f}).SetSizeDelta({0.f, 0.f});
    track.SetRaycastTarget(false);
    RectTransform& fillArea = CreateRect(g, "Fill Area");
    fillArea.SetAnchors({0.f, 0.35f}, {1.f, 0.65f}).SetSizeDelta({0.f, 0.f});
    Image& fill = CreatePanel(fillArea.gameObject(), "Fill", DefaultStyle().accent);
    // Both anchors sit at the left edge, so the fill starts with no width and with the full height
    // of its area. It is handed to the slider below through SetFillRect.
    fill.rectTransform().SetAnchors({0.f, 0.f}, {0.f, 1.f}).SetSizeDelta({0.f, 0.f});
    fill.SetRaycastTarget(false);
    // The handle slides over the track less half a handle at each end, so it never overhangs.
    RectTransform& slideArea = CreateRect(g, "Handle Slide Area");
    // With a handle of 36 the inset is 18 at each end, so a row 320 wide leaves 284 units of
    // travel.
    slideArea.Stretch(handle * 0.5f, 0.f, handle * 0.5f, 0.f);
    Image& knob = CreateImage(slideArea.gameObject(), "Handle", Icons::Get("circle"), Color::White());
    knob.rectTransform().SetAnchors({0.f, 0.f}, {0.f, 1.f}).SetSizeDelta({handle, 0.f});
    knob.SetRaycastTarget(false);

    slider.SetTargetGraphic(&knob);
    slider.SetFillRect(&fill.rectTransform());
    slider.SetHandleRect(&knob.rectTransform());
    // The range goes in before the value, so the value is set with its limits in place. It is set
    // without notifying, as this is setup and not a change made by the user.
    slider.SetRange(min, max);
    slider.SetValueWithoutNotify(value);
    return slider;
}

ScrollRect& Ui::CreateScrollView(GameObject& parent, std::string name, float contentHeight,
                                 Color background) {
    GameObject& g = parent.AddChild(std::move(name));
    RectTransform::Of(g).SetSizeDelta({400.f, 400.f});
    g.AddComponent<Image>().SetColor(background);
    ScrollRect& scroll = g.AddComponent<ScrollRect>();

    RectTransform& viewport = CreateRect(g, "Viewport");
    viewport.Stretch();
    // The mask clips what lies below the viewport in the tree, not the viewport's own image, so
    // the content has to be its child.
    viewport.gameObject().AddComponent<RectMask>();
    viewport.gameObject().AddComponent<Image>().SetColor(Color::Clear());  // catches drags between items
    RectTransform& content = CreateRect(viewport.gameObject(), "Content");
    // Anchored along the top edge with the pivot at its top centre: the content is as wide as the
    // viewport, starts level with its top and grows downwards when its height changes. With a
    // contentHeight of 1000 in a view 400 high, 600 units lie below the visible part at first.
    content.SetAnchors({0.f, 1.f}, {1.f, 1.f})
        .SetPivot({0.5f, 1.f})
        .SetAnchoredPosition({})
        .SetSizeDelta({0.f, contentHeight});

    scroll.SetViewport(&viewport);
    scroll.SetContent(&content);
    return scroll;
}

// The name is taken by value and moved on through each of these overloads, so forwarding does not
// copy the string again.
RectTransform& Ui::CreateRect(Component& parent, std::string name) {
    return CreateRect(parent.gameObject(), std::move(name));
}
Image& Ui::CreateImage(Component& parent, std::string name, const Sprite& sprite, Color color) {
    return CreateImage(parent.gameObject(), std::move(name), sprite, color);
}
Image& Ui::CreatePanel(Component& parent, std::string name, Color color) {
    return CreatePanel(parent.gameObject(), std::move(name), color);
}
Text& Ui::CreateText(Component& parent, std::string name, std::string text, float fontSize,
                     Anchor alignment) {
    return CreateText(parent.gameObject(), std::move(name), std::move(text), fontSize, alignment);
}
Button& Ui::CreateButton(Component& parent, std::string name, std::string label) {
    return CreateButton(parent.gameObject(), std::move(name), std::move(label));
}
Button& Ui::CreateIconButton(Component& parent, std::string name, const Sprite& icon, Color color) {
    return CreateIconButton(parent.gameObject(), std::move(name), icon, color);
}
Toggle& Ui::CreateToggle(Component& parent, std::string name, std::string label, bool isOn) {
    return CreateToggle(parent.gameObject(), std::move(name), std::move(label), isOn);
}
Slider& Ui::CreateSlider(Component& parent, std::string name, float min, float max, float value) {
    return CreateSlider(parent.gameObject(), std::move(name), min, max, value);
}
ScrollRect& Ui::CreateScrollView(Component& parent, std::string name, float contentHeight, Color background) {
    return CreateScrollView(parent.gameObject(), std::move(name), contentHeight, background);
}

}  // namespace engine
