/*
 * Holds a colour value with its arithmetic, hex conversion and blending, all usable in constant
 * expressions. Arithmetic leaves results unclamped, so sums and products can exceed 1.
 */
#pragma once
// A linear RGBA colour of floats, 0 to 1 per channel.
#include <cstdint>

namespace engine {

struct Color {
    float r = 1.f;
    float g = 1.f;
    float b = 1.f;
    float a = 1.f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color White() { return {1.f, 1.f, 1.f, 1.f}; }
    static constexpr Color Black() { return {0.f, 0.f, 0.f, 1.f}; }
    static constexpr Color Clear() { return {0.f, 0.f, 0.f, 0.f}; }
    static constexpr Color Red() { return {1.f, 0.f, 0.f, 1.f}; }
    static constexpr Color Green() { return {0.f, 1.f, 0.f, 1.f}; }
    static constexpr Color Blue() { return {0.f, 0.f, 1.f, 1.f}; }
    // From 0xRRGGBB (opaque) or with an explicit alpha.
    static constexpr Color Hex(uint32_t rgb, float alpha = 1.f) {
        // Each byte is shifted down, masked and divided by 255: 0xFF8000 gives r = 1, g = 128/255
        // ≈ 0.502, b = 0. Bits above the low 24 are ignored.
        return {static_cast<float>((rgb >> 16) & 0xff) / 255.f, static_cast<float>((rgb >> 8) & 0xff) / 255.f,
                static_cast<float>(rgb & 0xff) / 255.f, alpha};
    }

    // Scales alpha along with the colour channels; follow with WithAlpha to keep the opacity.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr bool operator==(const Color&) const = default;
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    static constexpr Color Lerp(Color x, Color y, float t) {
        // Clamping t keeps the blend between x and y, so t = 1.5 yields y.
        float u = t < 0.f ? 0.f : (t > 1.f ? 1.f : t);
        return {x.r + (y.r - x.r) * u, x.g + (y.g - x.g) * u, x.b + (y.b - x.b) * u, x.a + (y.a - x.a) * u};
    }
};

}  // namespace engine
