#pragma once
// Conversions between screen points and UI rectangles, for controls built on the pointer events (the game's
// on-screen joysticks).
#include "engine/math/Vec2.h"

namespace engine {

class RectTransform;

class RectTransformUtility {
public:
    // The screen point in the rect's own units (canvas units unless scaled), relative to its pivot. `camera`
    // is the event's press camera (null for overlay canvases, which need none). False, leaving `localPoint`
    // alone, when it cannot convert: the rect is in no canvas, is scaled to nothing, or the point is not
    // finite.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screenPoint,
                                                   const void* camera, Vec2& localPoint);
    // Whether the screen point lies in the rect.
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screenPoint,
                                             const void* camera = nullptr);
};

}  // namespace engine
