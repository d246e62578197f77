#pragma once
// The nine places of a rectangle: where a UI element is anchored in its parent, and how text is aligned.
#include "engine/math/Vec2.h"

namespace engine {

enum class Anchor { BottomLeft, Bottom, BottomRight, Left, Center, Right, TopLeft, Top, TopRight };

// The anchor as a normalised point of the rectangle: (0, 0) lower-left to (1, 1) upper-right.
constexpr Vec2 AnchorPoint(Anchor a) {
    switch (a) {
        case Anchor::BottomLeft:
            return {0.f, 0.f};
        case Anchor::Bottom:
            return {0.5f, 0.f};
        case Anchor::BottomRight:
            return {1.f, 0.f};
        case Anchor::Left:
            return {0.f, 0.5f};
        case Anchor::Center:
            return {0.5f, 0.5f};
        case Anchor::Right:
            return {1.f, 0.5f};
        case Anchor::TopLeft:
            return {0.f, 1.f};
        case Anchor::Top:
            return {0.5f, 1.f};
        case Anchor::TopRight:
            return {1.f, 1.f};
    }
    return {0.5f, 0.5f};
}

}  // namespace engine
