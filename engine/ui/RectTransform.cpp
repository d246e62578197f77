/*
 * Works out where a UI rectangle lies on screen from its anchors, pivot, position and size.
 * FrameOf climbs the parents to a canvas or the root, then ChildFrame places each rectangle within
 * its parent on the way back down. No frame is stored here, so a change shows at the next request,
 * and each request pays for the climb.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {

// The frame of an object as seen by its children: its own, a canvas's, or (for a plain object without a
// rect transform) its parent's.
RectFrame FrameOf(const GameObject& object) {
    // A canvas ends the climb, even when it has parents or a rect transform of its own.
    if (const Canvas* canvas = object.GetComponent<Canvas>()) return canvas->RootFrame();
    const RectTransform* rt = object.GetComponent<RectTransform>();
    const Transform* parent = object.transform().Parent();
    RectFrame parentFrame;
    if (parent) {
        parentFrame = FrameOf(parent->gameObject());
    } else {
        const Screen& s = object.world().screen();
        parentFrame.local = Rect{0.f, 0.f, static_cast<float>(s.width), static_cast<float>(s.height)};
    }
    // A plain object passes its parent's frame on unchanged; its own position and scale are not
    // applied.
    return rt ? rt->ChildFrame(parentFrame) : parentFrame;
}

}  // namespace

RectTransform& RectTransform::Of(GameObject& object) {
    if (auto* rt = object.GetComponent<RectTransform>()) return *rt;
    return object.AddComponent<RectTransform>();
}

RectTransform& RectTransform::Place(Anchor anchor, Vec2 offset, Vec2 size) {
    Vec2 a = AnchorPoint(anchor);
    // Pivot and anchors share one point, so the offset runs between matching corners: at (1, 1),
    // an offset of (-10, -10) leaves a gap of 10 at the top and right.
    anchorMin_ = anchorMax_ = pivot_ = a;
    anchoredPosition_ = offset;
    sizeDelta_ = size;
    return *this;
}

RectTransform& RectTransform::Stretch(float left, float bottom, float right, float top) {
    anchorMin_ = {0.f, 0.f};
    anchorMax_ = {1.f, 1.f};
    // Arguments are insets, so right and top are negated. Insets of 10 all round make a 200 x 100
    // parent give 180 x 80.
    SetOffsetMin({left, bottom});
    SetOffsetMax({-right, -top});
    return *this;
}

RectTransform& RectTransform::Band(Anchor edge, float thickness, float offset) {
    // The anchors span the edge with no extra length, and the pivot lies on it, so a positive
    // offset moves inwards. Any other anchor gives a square.
    switch (edge) {
        case Anchor::Top:
            anchorMin_ = {0.f, 1.f}, anchorMax_ = {1.f, 1.f}, pivot_ = {0.5f, 1.f};
            anchoredPosition_ = {0.f, -offset}, sizeDelta_ = {0.f, thickness};
            break;
        case Anchor::Bottom:
            anchorMin_ = {0.f, 0.f}, anchorMax_ = {1.f, 0.f}, pivot_ = {0.5f, 0.f};
            anchoredPosition_ = {0.f, offset}, sizeDelta_ = {0.f, thickness};
            break;
        case Anchor::Left:
            anchorMin_ = {0.f, 0.f}, anchorMax_ = {0.f, 1.f}, pivot_ = {0.f, 0.5f};
            anchoredPosition_ = {offset, 0.f}, sizeDelta_ = {thickness, 0.f};
            break;
        case Anchor::Right:
            anchorMin_ = {1.f, 0.f}, anchorMax_ = {1.f, 1.f}, pivot_ = {1.f, 0.5f};
            anchoredPosition_ = {-offset, 0.f}, sizeDelta_ = {thickness, 0.f};
            break;
        default:
            Place(edge, {}, {thickness, thickness});
            break;
    }
    return *this;
}

Vec2 RectTransform::OffsetMin() const {
    return {anchoredPosition_.x - sizeDelta_.x * pivot_.x, anchoredPosition_.y - sizeDelta_.y * pivot_.y};
}

Vec2 RectTransform::OffsetMax() const {
    return {anchoredPosition_.x + sizeDelta_.x * (1.f - pivot_.x),
            anchoredPosition_.y + sizeDelta_.y * (1.f - pivot_.y)};
}

RectTransform& RectTransform::SetOffsetMin(Vec2 v) {
    // Moves the lower left corner and keeps the upper right. With pivot 0.5, a change of 10 turns
    // size 100 into 90 and shifts the position by 5, so the far edge stays put.
    Vec2 change = v - OffsetMin();
    sizeDelta_ -= change;
    anchoredPosition_ += Vec2{change.x * (1.f - pivot_.x), change.y * (1.f - pivot_.y)};
    return *this;
}

RectTransform& RectTransform::SetOffsetMax(Vec2 v) {
    Vec2 change = v - OffsetMax();
    sizeDelta_ += change;
    anchoredPosition_ += Vec2{change.x * pivot_.x, change.y * pivot_.y};
    return *this;
}

Canvas* RectTransform::FindCanvas() const {
    return gameObject().GetComponentInParent<Canvas>();
}

RectFrame RectTransform::Frame() const {
    return FrameOf(gameObject());
}

Rect RectTransform::CanvasRect() const {
    Rect r = ScreenRect();
    const Canvas* canvas = FindCanvas();
    float s = canvas ? canvas->ScaleFactor() : 1.f;
    // Without a usable scale the result stays in screen pixels.
    if (s <= 0.f) return r;
    return {r.x / s, r.y / s, r.width / s, r.height / s};
}

RectFrame RectTransform::ChildFrame(const RectFrame& parent) const {
    const Rect& p = parent.local;
    Vec2 amin{p.x + anchorMin_.x * p.width, p.y + anchorMin_.y * p.height};
    Vec2 amax{p.x + anchorMax_.x * p.width, p.y + anchorMax_.y * p.height};
    Vec2 span = amax - amin;
    Vec2 size = span + sizeDelta_;
    // With both anchors at the middle of a 200 wide parent the span is 0, so the pivot sits at 100
    // plus the position.
    Vec2 pivotInParent = amin + Vec2::Scale(span, pivot_) + anchoredPosition_;
    Vec3 ls = transform().LocalScale();

    RectFrame f;
    f.local = Rect{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
    // The pivot is placed with the parent's scale alone. The object's own scale enters only below,
    // so it grows around its pivot without moving it.
    f.origin = parent.ToScreen(pivotInParent);
    f.scale = {parent.scale.x * ls.x, parent.scale.y * ls.y};
    return f;
}

}  // namespace engine
