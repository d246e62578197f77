#pragma once
// A vertical scroll view: a content rect taller than its viewport, moved up and down by dragging, clipped
// to the viewport. Its position reads 0 at the bottom of the content and 1 at the top, and never goes past
// either end. After a drag the content glides on and slows down (inertia), on real time so a paused game
// still scrolls. The mouse wheel scrolls it while the pointer is over it (and no other control lies on top):
// a step away from the player shows more of the top.
#include "engine/core/Component.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class RectTransform;

class ScrollRect : public Component, public PointerDownHandler, public DragHandler {
public:
    UiEvent<float> onValueChanged;

    // The rect that moves; best a child of the viewport, anchored to its top.
    ScrollRect& SetContent(RectTransform* content);
    RectTransform* Content() const { return content_.Get(); }
    // The window onto the content; the scroll view's own rect unless set.
    ScrollRect& SetViewport(RectTransform* viewport);
    RectTransform* Viewport() const;

    // 0 with the content's bottom at the viewport's bottom, 1 with its top at the top; 1 when it all fits.
    float VerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float position);

    bool Inertia() const { return inertia_; }
    ScrollRect& SetInertia(bool on) {
        inertia_ = on;
        return *this;
    }
    // The fraction of speed kept after one second of gliding.
    float DecelerationRate() const { return decelerationRate_; }
    ScrollRect& SetDecelerationRate(float r) {
        decelerationRate_ = r;
        return *this;
    }
    // Screen pixels the content moves per wheel step.
    float ScrollSensitivity() const { return scrollSensitivity_; }
    ScrollRect& SetScrollSensitivity(float pixels) {
        scrollSensitivity_ = pixels < 0.f ? 0.f : pixels;
        return *this;
    }
    // Gliding speed, screen pixels per second (up is positive).
    float Velocity() const { return velocity_; }
    bool Dragging() const { return dragging_; }

    void OnPointerDown(const PointerEvent& e) override;
    void OnBeginDrag(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent& e) override;
    // Every frame: follows the wheel over it, glides after a drag, and keeps the content within its ends when it changed size.
    void Update() override;

private:
    struct Extent {
        float offset = 0.f;  // how far the content's top is above the viewport's top, pixels
        float hidden = 0.f;  // how much of the content does not fit, pixels
        bool valid = false;
    };
    Extent Measure() const;
    // Moves the content up by `pixels` (down when negative), within its ends; returns the distance moved.
    float MoveBy(float pixels);
    void ReportIfChanged();
    bool PointerOver() const;

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;
    float scrollSensitivity_ = 60.f;
    float velocity_ = 0.f;
    bool dragging_ = false;
    float reported_ = 1.f;
};

}  // namespace engine
