#pragma once
// A horizontal control for a value between a minimum and a maximum (a volume, a sensitivity). The value is
// clamped, optionally rounded to whole numbers, and reported only when it really changes. A fill rect grows
// from the left to the value and a handle sits at it; pressing the track sets the value there, dragging
// moves it (a press on the handle keeps the grip where it was taken).
#include "engine/math/Rect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class RectTransform;

class Slider : public Selectable, public DragHandler {
public:
    UiEvent<float> onValueChanged;

    float MinValue() const { return min_; }
    float MaxValue() const { return max_; }
    Slider& SetMinValue(float v);
    Slider& SetMaxValue(float v);
    Slider& SetRange(float min, float max);
    bool WholeNumbers() const { return wholeNumbers_; }
    Slider& SetWholeNumbers(bool whole);

    float Value() const { return value_; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    // The value as 0..1 between the minimum and the maximum.
    float NormalizedValue() const;
    void SetNormalizedValue(float n);

    // The rect that grows with the value (anchored 0..value across its parent).
    Slider& SetFillRect(RectTransform* fill);
    // The rect that sits at the value; its parent is the track it slides along.
    Slider& SetHandleRect(RectTransform* handle);
    RectTransform* FillRect() const { return fill_.Get(); }
    RectTransform* HandleRect() const { return handle_.Get(); }

    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;

private:
    void Set(float v, bool notify);
    float Clamped(float v) const;
    void UpdateVisuals();
    // The rectangle pointer positions map onto, screen pixels.
    Rect TrackRect() const;
    void SetFromPointer(Vec2 screenPoint);

    float min_ = 0.f;
    float max_ = 1.f;
    float value_ = 0.f;
    bool wholeNumbers_ = false;
    Ref<RectTransform> fill_;
    Ref<RectTransform> handle_;
    float grabOffset_ = 0.f;  // pointer x minus handle centre at the press, pixels
};

}  // namespace engine
