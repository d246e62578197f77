/*
 * Stores one corner and a size, and works out the other corner, the centre and the hit tests from
 * them on each call. The tests expect width and height not to be negative.
 */
#pragma once
// An axis-aligned rectangle: position of its lower-left corner and its size.
#include "engine/math/Vec2.h"

namespace engine {

struct Rect {
    float x = 0.f;
    float y = 0.f;
    float width = 0.f;
    float height = 0.f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}

    constexpr Vec2 Min() const { return {x, y}; }
    constexpr Vec2 Max() const { return {x + width, y + height}; }
    constexpr Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr Vec2 Size() const { return {width, height}; }
    // All four edges count as inside, so a point on the border shared by two rectangles is in
    // both.
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
    // Strict comparisons: rectangles that merely touch do not overlap. Spans 0 to 1 and 1 to 2
    // fail on 1 < 1.
    constexpr bool Overlaps(const Rect& o) const {
        return x < o.x + o.width && o.x < x + width && y < o.y + o.height && o.y < y + height;
    }
    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace engine
