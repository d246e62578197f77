/*
 * Keeps pixels in one flat byte array, row after row, and converts between float colours and bytes
 * on the way in and out. The format decides both the array's size and how a pixel index becomes a
 * byte offset. Writes outside the image are dropped, while reads outside take the nearest edge
 * pixel.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <atomic>

namespace engine {
namespace {
// Atomic, so textures created on different threads still get distinct ids.
std::atomic<uint64_t> nextTextureId{1};
// Adding 0.5 rounds to the nearest byte: 0.5 gives 127.5 + 0.5, so 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }
}  // namespace

// The array's size is computed from width_, height_ and format_, so those must stay declared
// before pixels_.
Texture::Texture(int width, int height, std::string name, Format format)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), name_(std::move(name)), format_(format),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_) * static_cast<size_t>(BytesPerPixel()), 0),
      id_(nextTextureId++) {}

void Texture::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    size_t i = static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x);
    if (format_ == Format::Coverage) {
        pixels_[i] = ToByte(c.a);
        return;
    }
    i *= 4u;
    pixels_[i] = ToByte(c.r);
    pixels_[i + 1] = ToByte(c.g);
    pixels_[i + 2] = ToByte(c.b);
    pixels_[i + 3] = ToByte(c.a);
}

Color Texture::GetPixel(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    size_t i = static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x);
    if (format_ == Format::Coverage) return {1.f, 1.f, 1.f, pixels_[i] / 255.f};
    i *= 4u;
    return {pixels_[i] / 255.f, pixels_[i + 1] / 255.f, pixels_[i + 2] / 255.f, pixels_[i + 3] / 255.f};
}

void Texture::Fill(Color c) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) SetPixel(x, y, c);
}

}  // namespace engine
