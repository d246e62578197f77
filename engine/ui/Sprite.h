#pragma once
// A picture for an image: a texture and the part of it to show, with optional borders for nine-slice drawing.
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"
#include "engine/render/Texture.h"

namespace engine {

// Borders in texture pixels, for sliced images: these edges keep their size while the middle stretches.
struct SpriteBorder {
    float left = 0.f;
    float bottom = 0.f;
    float right = 0.f;
    float top = 0.f;
    constexpr bool IsZero() const { return left <= 0.f && bottom <= 0.f && right <= 0.f && top <= 0.f; }
};

struct Sprite {
    TexturePtr texture;
    Rect uv{0.f, 0.f, 1.f, 1.f};  // 0..1 over the texture, v up
    SpriteBorder border;
    float pixelsPerUnit = 1.f;  // texture pixels per canvas unit, for the border sizes

    static Sprite FromTexture(TexturePtr t) {
        Sprite s;
        s.texture = std::move(t);
        return s;
    }
    // The size of the picture in texture pixels.
    Vec2 PixelSize() const {
        if (!texture) return {};
        return {uv.width * static_cast<float>(texture->Width()),
                uv.height * static_cast<float>(texture->Height())};
    }
    explicit operator bool() const { return texture != nullptr; }
};

}  // namespace engine
