/*
 * Holds a value inside a range and mirrors it as horizontal anchors on the fill and handle rects.
 * Pointer input runs the other way: a screen x becomes a fraction of the track, then a value, and
 * goes through Set like any other assignment. Set is where limits, rounding, redraw and
 * notification meet, and it does nothing when the limited value equals the current one.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/MathUtil.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Slider& Slider::SetMinValue(float v) {
    return SetRange(v, max_);
}

Slider& Slider::SetMaxValue(float v) {
    return SetRange(min_, v);
}

Slider& Slider::SetRange(float min, float max) {
    min_ = min;
    max_ = max;
    Set(value_, true);
    // Set returns early if the value survives the new range, yet its fraction may differ: 0.5
    // moves from the middle to a quarter when 0..1 becomes 0..2.
    UpdateVisuals();
    return *this;
}

Slider& Slider::SetWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    Set(value_, true);
    return *this;
}

float Slider::Clamped(float v) const {
    // The ends may be given in reverse, so they are ordered before clamping.
    float lo = std::min(min_, max_), hi = std::max(min_, max_);
    if (std::isnan(v)) v = lo;
    v = math::Clamp(v, lo, hi);
    if (wholeNumbers_) {
        float r = std::round(v);
        // Rounding can step outside a fractional range. In 0.4..2.6, the value 2.6 rounds to 3 and
        // comes back to 2. In 0.2..0.8, the value 0.7 ends at 0, which is still outside, so 0.7
        // stays.
        if (r < lo) r = std::ceil(lo);
        if (r > hi) r = std::floor(hi);
        if (r >= lo && r <= hi) v = r;  // else no whole number lies in the range
    }
    return v;
}

void Slider::Set(float v, bool notify) {
    v = Clamped(v);
    if (v == value_) return;
    value_ = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

float Slider::NormalizedValue() const {
    if (min_ == max_) return 0.f;
    // A reversed range works too, as both differences change sign: 8 in 10..0 gives -2 / -10 =
    // 0.2.
    return math::Clamp01((value_ - min_) / (max_ - min_));
}

void Slider::SetNormalizedValue(float n) {
    SetValue(math::LerpUnclamped(min_, max_, math::Clamp01(n)));
}

Slider& Slider::SetFillRect(RectTransform* fill) {
    fill_ = fill;
    UpdateVisuals();
    return *this;
}

Slider& Slider::SetHandleRect(RectTransform* handle) {
    handle_ = handle;
    UpdateVisuals();
    return *this;
}

void Slider::UpdateVisuals() {
    float n = NormalizedValue();
    if (RectTransform* f = fill_.Get()) {
        f->SetAnchorMin({0.f, f->AnchorMin().y});
        f->SetAnchorMax({n, f->AnchorMax().y});
    }
    if (RectTransform* h = handle_.Get()) {
        h->SetAnchorMin({n, h->AnchorMin().y});
        h->SetAnchorMax({n, h->AnchorMax().y});
    }
}

Rect Slider::TrackRect() const {
    auto parentRect = [](const RectTransform* rt) -> const RectTransform* {
        const Transform* p = rt->transform().Parent();
        return p ? p->gameObject().GetComponent<RectTransform>() : nullptr;
    };
    // The handle's parent comes first, then the fill's, then the slider's own rect, because the
    // anchors set in UpdateVisuals are fractions of those parents.
    if (const RectTransform* h = handle_.Get()) {
        if (const RectTransform* track = parentRect(h)) return track->ScreenRect();
    }
    if (const RectTransform* f = fill_.Get()) {
        if (const RectTransform* track = parentRect(f)) return track->ScreenRect();
    }
    const RectTransform* own = GetComponent<RectTransform>();
    return own ? own->ScreenRect() : Rect{};
}

void Slider::SetFromPointer(Vec2 screenPoint) {
    Rect track = TrackRect();
    if (track.width <= 0.f) return;
    SetNormalizedValue((screenPoint.x - grabOffset_ - track.x) / track.width);
}

void Slider::OnPointerDown(const PointerEvent& e) {
    Selectable::OnPointerDown(e);
    if (!CanInteract()) return;
    grabOffset_ = 0.f;
    if (const RectTransform* h = handle_.Get(); h && h->gameObject().ActiveInHierarchy()) {
        Rect r = h->ScreenRect();
        // A press at x 206 on a handle centred at 200 stores 6. SetFromPointer subtracts it, so
        // the press maps to 200 and the handle does not jump under the pointer.
        if (r.Contains(e.position)) grabOffset_ = e.position.x - r.Center().x;
    }
    SetFromPointer(e.position);
}

void Slider::OnDrag(const PointerEvent& e) {
    if (CanInteract()) SetFromPointer(e.position);
}

}  // namespace engine
