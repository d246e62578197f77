/*
 * Scrolls a content rect vertically by comparing its top edge and height with the viewport's, in
 * screen pixels, and changing the content's anchored position. Drag, wheel, glide and direct
 * positioning all go through MoveBy, which measures afresh and limits the move, so no scroll
 * offset is stored here. Update handles the wheel first, then the glide, then content left past an
 * end, and reports last, so a frame's combined movement raises at most one event from there.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/MathUtil.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ScrollRect& ScrollRect::SetContent(RectTransform* content) {
    content_ = content;
    // Taking the new position as already reported keeps the assignment itself from raising
    // onValueChanged at the next Update.
    reported_ = VerticalNormalizedPosition();
    return *this;
}

ScrollRect& ScrollRect::SetViewport(RectTransform* viewport) {
    viewport_ = viewport;
    reported_ = VerticalNormalizedPosition();
    return *this;
}

RectTransform* ScrollRect::Viewport() const {
    if (RectTransform* v = viewport_.Get()) return v;
    return GetComponent<RectTransform>();
}

ScrollRect::Extent ScrollRect::Measure() const {
    Extent e;
    const RectTransform* content = content_.Get();
    const RectTransform* view = Viewport();
    if (!content || !view) return e;
    Rect c = content->ScreenRect(), v = view->ScreenRect();
    // Screen y grows upward. A viewport from 100 to 400 and content from -50 to 550 give offset
    // 150 and hidden 300, which reads as position 0.5.
    e.offset = (c.y + c.height) - (v.y + v.height);
    e.hidden = std::max(0.f, c.height - v.height);
    e.valid = true;
    return e;
}

float ScrollRect::VerticalNormalizedPosition() const {
    Extent e = Measure();
    if (!e.valid || e.hidden < 0.001f) return 1.f;
    return math::Clamp01(1.f - e.offset / e.hidden);
}

float ScrollRect::MoveBy(float pixels) {
    RectTransform* content = content_.Get();
    Extent e = Measure();
    if (!e.valid) return 0.f;
    // The limit applies to the resulting offset, not the step, so a call with 0 pixels also
    // repairs a bad position: offset 350 with hidden 300 moves by -50.
    float target = math::Clamp(e.offset + pixels, 0.f, e.hidden);
    float move = target - e.offset;
    if (move == 0.f) return 0.f;
    // Pixels to the content's anchored units: the scale of its parent's frame.
    RectFrame f = content->Frame();
    float ls = content->transform().LocalScale().y;
    // The anchored position is in the parent's units, so the content's own scale is divided out.
    // With a frame scale of 3 and a local scale of 1.5 the parent scale is 2, and a 10 pixel move
    // adds 5 units.
    float parentScale = ls != 0.f ? f.scale.y / ls : 0.f;
    if (parentScale == 0.f) return 0.f;
    Vec2 ap = content->AnchoredPosition();
    content->SetAnchoredPosition({ap.x, ap.y + move / parentScale});
    return move;
}

void ScrollRect::SetVerticalNormalizedPosition(float position) {
    Extent e = Measure();
    if (!e.valid) return;
    float target = (1.f - math::Clamp01(position)) * e.hidden;
    velocity_ = 0.f;
    MoveBy(target - e.offset);
    ReportIfChanged();
}

void ScrollRect::ReportIfChanged() {
    float now = VerticalNormalizedPosition();
    if (now == reported_) return;
    reported_ = now;
    onValueChanged.Invoke(now);
}

void ScrollRect::OnPointerDown(const PointerEvent& /*e*/) {
    velocity_ = 0.f;
}

void ScrollRect::OnBeginDrag(const PointerEvent& /*e*/) {
    dragging_ = true;
    velocity_ = 0.f;
}

void ScrollRect::OnDrag(const PointerEvent& e) {
    float moved = MoveBy(e.delta.y);
    float dt = world().time().unscaledDeltaTime;
    // A frame without elapsed time would divide by zero below.
    if (dt <= 0.f) dt = 1.f / 60.f;
    // A smoothed speed, so the glide follows the last few frames of the drag.
    velocity_ = math::LerpUnclamped(velocity_, moved / dt, 0.5f);
    ReportIfChanged();
}

void ScrollRect::OnEndDrag(const PointerEvent& /*e*/) {
    dragging_ = false;
    if (!inertia_) velocity_ = 0.f;
}

bool ScrollRect::PointerOver() const {
    const RectTransform* view = Viewport();
    const Vec2 pointer = world().input().PointerPosition();
    if (!view || !view->ScreenRect().Contains(pointer)) return false;
    // A window over the scroll view takes the wheel from it: what the pointer is over must be part of it.
    const EventSystem* events = world().Find<EventSystem>();
    const GameObject* hovered = events ? events->HoveredObject(EventSystem::kMousePointerId) : nullptr;
    // With nothing hovered, the rectangle test above decides alone.
    if (!hovered) return true;
    for (const Transform* t = &hovered->transform(); t; t = t->Parent()) {
        if (&t->gameObject() == &gameObject()) return true;
    }
    return false;
}

void ScrollRect::Update() {
    if (!content_) return;
    const float wheel = world().input().MouseWheel();
    if (wheel != 0.f && !dragging_ && PointerOver()) {
        velocity_ = 0.f;
        MoveBy(-wheel * scrollSensitivity_);
    }
    float dt = world().time().unscaledDeltaTime;
    if (!dragging_ && velocity_ != 0.f && dt > 0.f) {
        float moved = MoveBy(velocity_ * dt);
        // Raising the rate to dt makes the slowdown independent of frame rate: two half-second
        // steps at 0.135 multiply to 0.135, the same as one full second.
        velocity_ *= std::pow(decelerationRate_, dt);
        // A move of zero means an end was reached, so the glide stops there.
        if (moved == 0.f || std::fabs(velocity_) < 1.f) velocity_ = 0.f;
    }
    if (!dragging_) {
        // Content that shrank or grew may stand past an end.
        Extent e = Measure();
        if (e.valid && (e.offset < 0.f || e.offset > e.hidden)) MoveBy(0.f);
    }
    ReportIfChanged();
}

}  // namespace engine
