#pragma once
// An image in memory that the renderer uploads when its version changes: RGBA8, or for white shapes on
// transparent (glyph pages, icons) the coverage alone, one byte a pixel.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

class Texture {
public:
    enum class Filter { Nearest, Linear };
    enum class Wrap { Clamp, Repeat };
    // Rgba: four bytes a pixel. Coverage: one byte a pixel, the alpha of a pixel that is white; its colour
    // is not kept (a pixel set in another colour reads back white).
    enum class Format { Rgba, Coverage };

    Texture(int width, int height, std::string name = {}, Format format = Format::Rgba);

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::string& Name() const { return name_; }
    Format PixelFormat() const { return format_; }
    int BytesPerPixel() const { return format_ == Format::Coverage ? 1 : 4; }
    // Rows from the bottom up, BytesPerPixel() bytes per pixel.
    std::vector<uint8_t>& Pixels() { return pixels_; }
    const std::vector<uint8_t>& Pixels() const { return pixels_; }
    void SetPixel(int x, int y, Color c);
    Color GetPixel(int x, int y) const;
    void Fill(Color c);
    // Call after changing pixels so the renderer uploads them again.
    void MarkChanged() { ++version_; }
    uint64_t Version() const { return version_; }
    uint64_t Id() const { return id_; }

    Filter filter = Filter::Linear;
    Wrap wrap = Wrap::Clamp;

private:
    int width_;
    int height_;
    std::string name_;
    Format format_;
    std::vector<uint8_t> pixels_;
    uint64_t version_ = 1;
    uint64_t id_;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
