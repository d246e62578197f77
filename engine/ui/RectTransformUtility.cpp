/*
 * Turns a screen point into a rect's own units through the rect's current frame, and answers hit
 * tests by running that same conversion before testing the local rect.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screenPoint,
                                                              const void* /*camera*/, Vec2& localPoint) {
    if (!std::isfinite(screenPoint.x) || !std::isfinite(screenPoint.y)) return false;
    if (!rect.FindCanvas()) return false;
    RectFrame f = rect.Frame();
    Vec2 local;
    if (!f.ToLocal(screenPoint, local)) return false;
    // A finite point can still become non-finite in the conversion, so the result is tested again
    // before localPoint is written.
    if (!std::isfinite(local.x) || !std::isfinite(local.y)) return false;
    localPoint = local;
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screenPoint,
                                                        const void* camera) {
    Vec2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local)) return false;
    return rect.LocalRect().Contains(local);
}

}  // namespace engine
