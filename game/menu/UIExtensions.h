#pragma once
// Scroll maths for the level list: where a rectangle lies in another's space, and the scroll position that
// brings it to the middle of a scroll view.
#include "engine/math/Bounds.h"

namespace engine {
class RectTransform;
class ScrollRect;
}  // namespace engine

namespace skyrail {

class UIExtensions {
public:
    // The box, in the target's own units around its pivot, of the source rectangle's four corners. A missing
    // source (or target) gives an empty box at the origin.
    static engine::Bounds TransformBoundsTo(const engine::RectTransform* source,
                                            const engine::RectTransform* target);
    // The distance as a fraction of what the content can scroll along the axis (0 across, 1 up, 2 depth):
    // distance / (content size in the viewport's space − viewport size). Any other axis throws
    // std::out_of_range.
    static float NormalizeScrollDistance(const engine::ScrollRect& scrollRect, int axis, float distance);
    // Scrolls vertically so that the target's middle sits at the viewport's middle, within the ends.
    static void ScrollToCenter(engine::ScrollRect& scrollRect, const engine::RectTransform* target);
};

}  // namespace skyrail
