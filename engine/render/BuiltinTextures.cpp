/*
 * Paints small white textures in code, so they need no image files. Each is made on the first call
 * and kept in a function-local static, so later callers share the same texture and a change made
 * through one pointer shows everywhere. The round ones differ just in the falloff they hand to the
 * common painter.
 */
#include "engine/render/BuiltinTextures.h"

#include <cmath>
#include <functional>

namespace engine {
namespace {

// A square texture of white pixels whose alpha is a function of the distance from the centre (0 to 1 at the
// middle of an edge).
TexturePtr Radial(int size, const char* name, const std::function<float(float)>& alpha) {
    auto t = std::make_shared<Texture>(size, size, name);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Samples at pixel centres, which keeps the picture symmetric: at size 64 the first
            // and last columns lie at -0.984 and 0.984.
            float fx = (static_cast<float>(x) + 0.5f) / static_cast<float>(size) * 2.f - 1.f;
            float fy = (static_cast<float>(y) + 0.5f) / static_cast<float>(size) * 2.f - 1.f;
            float d = std::sqrt(fx * fx + fy * fy);
            // The corners lie beyond 1 and stay transparent, so a falloff need not handle
            // distances of 1 or more.
            float a = d >= 1.f ? 0.f : alpha(d);
            t->SetPixel(x, y, Color(1.f, 1.f, 1.f, a < 0.f ? 0.f : (a > 1.f ? 1.f : a)));
        }
    }
    t->wrap = Texture::Wrap::Clamp;
    t->filter = Texture::Filter::Linear;
    return t;
}

}  // namespace

const TexturePtr& BuiltinTextures::White() {
    static const TexturePtr t = [] {
        auto w = std::make_shared<Texture>(4, 4, "White");
        w->Fill(Color::White());
        return w;
    }();
    return t;
}

const TexturePtr& BuiltinTextures::SoftDot() {
    static const TexturePtr t = Radial(64, "SoftDot", [](float d) {
        float s = 1.f - d;
        // A smoothstep of the closeness to the centre: flat at both ends, with 0.25 * 2 = 0.5
        // halfway out.
        return s * s * (3.f - 2.f * s);
    });
    return t;
}

const TexturePtr& BuiltinTextures::Glow() {
    static const TexturePtr t = Radial(128, "Glow", [](float d) {
        float core = std::exp(-d * d * 18.f);
        float halo = std::exp(-d * 3.5f) * (1.f - d);
        // The sum is 1.3 at the centre and is clamped to 1 by Radial, giving a small solid middle.
        // The factor 1 - d brings the halo to 0 at the rim.
        return core * 0.6f + halo * 0.7f;
    });
    return t;
}

const TexturePtr& BuiltinTextures::Ring() {
    static const TexturePtr t = Radial(128, "Ring", [](float d) {
        // A bell curve, full at 0.8 of the radius; 0.12 to either side it has dropped to about
        // 0.37.
        float x = (d - 0.8f) / 0.12f;
        return std::exp(-x * x);
    });
    return t;
}

}  // namespace engine
