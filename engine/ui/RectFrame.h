#pragma once
// Where a laid-out UI rectangle sits on screen: its rect in its own units around its pivot, and the map from
// those units to screen pixels (origin bottom-left, y up).
#include <algorithm>

#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"

namespace engine {

struct RectFrame {
    Rect local;            // in the element's own units (canvas units times its scale), around the pivot
    Vec2 origin;           // the pivot on screen, pixels
    Vec2 scale{1.f, 1.f};  // screen pixels per local unit, per axis

    Vec2 ToScreen(Vec2 p) const { return {origin.x + p.x * scale.x, origin.y + p.y * scale.y}; }
    // False when the frame is scaled to nothing and has no inverse.
    bool ToLocal(Vec2 screen, Vec2& out) const {
        if (scale.x == 0.f || scale.y == 0.f) return false;
        out = {(screen.x - origin.x) / scale.x, (screen.y - origin.y) / scale.y};
        return true;
    }
    // The rect in screen pixels (a negative scale mirrors it; the result is always of positive size).
    Rect ScreenRect() const {
        Vec2 a = ToScreen(local.Min()), b = ToScreen(local.Max());
        float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
        return {x0, y0, std::max(a.x, b.x) - x0, std::max(a.y, b.y) - y0};
    }
    // Screen pixels per local unit, for sizes that do not care about direction (font sizes, borders).
    float PixelScale() const {
        float sx = scale.x < 0.f ? -scale.x : scale.x, sy = scale.y < 0.f ? -scale.y : scale.y;
        return std::min(sx, sy);
    }
};

}  // namespace engine
