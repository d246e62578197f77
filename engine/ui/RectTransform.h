#pragma once
// The layout of a UI element inside its parent's rectangle: anchors (a point or a stretch of the parent, as
// fractions of it), a pivot, a position of the pivot relative to the anchors and a size added to the anchors'
// span. All lengths are canvas units; the canvas rectangle is the screen in canvas units.
//
//   size          = (anchorMax - anchorMin) * parentSize + sizeDelta
//   pivot point   = parentMin + lerp(anchorMin, anchorMax, pivot) * parentSize + anchoredPosition
//
// The object's transform local scale (x, y) scales the element and its children about the pivot; rotation
// and position of the transform are not used by the UI.
#include "engine/core/Component.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"
#include "engine/ui/Anchor.h"
#include "engine/ui/RectFrame.h"

namespace engine {

class Canvas;
class GameObject;

class RectTransform : public Component {
public:
    // The object's rect transform, added when it has none.
    static RectTransform& Of(GameObject& object);

    Vec2 AnchorMin() const { return anchorMin_; }
    Vec2 AnchorMax() const { return anchorMax_; }
    Vec2 Pivot() const { return pivot_; }
    Vec2 AnchoredPosition() const { return anchoredPosition_; }
    Vec2 SizeDelta() const { return sizeDelta_; }
    RectTransform& SetAnchorMin(Vec2 v) {
        anchorMin_ = v;
        return *this;
    }
    RectTransform& SetAnchorMax(Vec2 v) {
        anchorMax_ = v;
        return *this;
    }
    RectTransform& SetAnchors(Vec2 min, Vec2 max) {
        anchorMin_ = min;
        anchorMax_ = max;
        return *this;
    }
    RectTransform& SetPivot(Vec2 v) {
        pivot_ = v;
        return *this;
    }
    RectTransform& SetAnchoredPosition(Vec2 v) {
        anchoredPosition_ = v;
        return *this;
    }
    RectTransform& SetSizeDelta(Vec2 v) {
        sizeDelta_ = v;
        return *this;
    }

    // --- Builders
    // --------------------------------------------------------------------------------------------- A
    // fixed-size element at one of the parent's nine places: anchors and pivot there, `offset` from it.
    RectTransform& Place(Anchor anchor, Vec2 offset, Vec2 size);
    // Fills the parent, inset by the given margins (canvas units).
    RectTransform& Stretch(float left = 0.f, float bottom = 0.f, float right = 0.f, float top = 0.f);
    // Spans the parent's width at its top or bottom (anchor Top / Bottom), or its height at its left or right
    // (Left / Right), `thickness` deep and `offset` in from that edge. Other anchors place a square.
    RectTransform& Band(Anchor edge, float thickness, float offset = 0.f);
    // Offsets of the lower-left and upper-right corners from their anchors.
    Vec2 OffsetMin() const;
    Vec2 OffsetMax() const;
    RectTransform& SetOffsetMin(Vec2 v);
    RectTransform& SetOffsetMax(Vec2 v);

    // --- Computed
    // ------------------------------------------------------------------------------------------- The canvas
    // this element lays out in (the nearest up the hierarchy), or null.
    Canvas* FindCanvas() const;
    // Where the element is this moment, from the layout of its parents up to the canvas. Without a canvas the
    // element lays out against the screen at one pixel per unit.
    RectFrame Frame() const;
    // The rect in its own units, relative to its pivot.
    Rect LocalRect() const { return Frame().local; }
    // The rect in screen pixels.
    Rect ScreenRect() const { return Frame().ScreenRect(); }
    // The rect in canvas units, from the canvas's lower-left corner.
    Rect CanvasRect() const;
    // The element's frame inside a parent frame (the layout step itself).
    RectFrame ChildFrame(const RectFrame& parent) const;

private:
    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchoredPosition_;
    Vec2 sizeDelta_{100.f, 100.f};
};

}  // namespace engine
