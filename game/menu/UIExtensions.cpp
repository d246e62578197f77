/*
 * Turns the places of UI rectangles into scroll positions, keeping no state. ScrollToCenter
 * measures the target in the viewport's space with TransformBoundsTo, has NormalizeScrollDistance
 * turn the gap between the two middles into a fraction of the scrollable length, and moves the
 * scroll view by that fraction.
 */
#include "game/menu/UIExtensions.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/math/MathUtil.h"
#include "engine/math/Vec3.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace skyrail {

using engine::Bounds;
using engine::Vec2;
using engine::Vec3;

namespace {

float AxisOf(Vec3 v, int axis) {
    switch (axis) {
        case 0:
            return v.x;
        case 1:
            return v.y;
        case 2:
            return v.z;
        default:
            throw std::out_of_range("a scroll axis is 0, 1 or 2, not " + std::to_string(axis));
    }
}

}  // namespace

Bounds UIExtensions::TransformBoundsTo(const engine::RectTransform* source,
                                       const engine::RectTransform* target) {
    if (!source || !target) return Bounds({}, {});
    const engine::RectFrame from = source->Frame();
    const engine::RectFrame to = target->Frame();
    const engine::Rect r = from.local;
    const Vec2 corners[] = {
        {r.x, r.y}, {r.x + r.width, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}};
    // The limits start inverted so that the first corner replaces both; z stays 0, which makes the
    // box flat.
    Vec3 mn{1e30f, 1e30f, 0.f}, mx{-1e30f, -1e30f, 0.f};
    // All four corners are mapped, because two opposite ones don't span the box of a rotated
    // source.
    for (Vec2 corner : corners) {
        Vec2 local;
        // One corner that cannot be mapped gives up the whole box, as a box of the other corners
        // would be misleading.
        if (!to.ToLocal(from.ToScreen(corner), local)) return Bounds({}, {});
        mn.x = std::min(mn.x, local.x);
        mn.y = std::min(mn.y, local.y);
        mx.x = std::max(mx.x, local.x);
        mx.y = std::max(mx.y, local.y);
    }
    return Bounds::FromMinMax(mn, mx);
}

float UIExtensions::NormalizeScrollDistance(const engine::ScrollRect& scrollRect, int axis, float distance) {
    const engine::RectTransform* view = scrollRect.Viewport();
    const Vec3 viewSize = view ? Vec3{view->LocalRect().width, view->LocalRect().height, 0.f} : Vec3{};
    const engine::RectTransform* content = scrollRect.Content();
    const Vec3 contentSize = content ? TransformBoundsTo(content, view).Size() : Vec3{};
    // Read the axis first: a bad one throws whatever the sizes are.
    const float span = AxisOf(contentSize, axis) - AxisOf(viewSize, axis);
    // Content 1000 long in a view of 400 leaves 600 to scroll, so a distance of 150 gives 0.25.
    // Equal sizes divide by zero and give an infinity or NaN, which ScrollToCenter tests for.
    return distance / span;
}

void UIExtensions::ScrollToCenter(engine::ScrollRect& scrollRect, const engine::RectTransform* target) {
    const engine::RectTransform* view = scrollRect.Viewport();
    if (!view || !target) return;
    const engine::Rect viewRect = view->LocalRect();
    const Bounds box = TransformBoundsTo(target, view);
    const float offset = (viewRect.y + viewRect.height * 0.5f) - box.center.y;
    const float span = NormalizeScrollDistance(scrollRect, 1, offset);
    // Content that fits its view cannot scroll: there is nothing to centre.
    if (!std::isfinite(span)) return;
    // A target below the middle has a positive offset and lowers the position: a fraction of 0.25
    // takes 0.8 to 0.55.
    const float position = scrollRect.VerticalNormalizedPosition() - span;
    scrollRect.SetVerticalNormalizedPosition(engine::math::Clamp01(position));
}

}  // namespace skyrail
