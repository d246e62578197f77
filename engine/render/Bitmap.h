#pragma once
// An RGBA8 picture in memory, as a screen capture gives it: rows from the top down (the first row is the top
// of the screen), 4 bytes per pixel.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

class Bitmap {
public:
    Bitmap() = default;
    // A black, transparent picture of the given size.
    Bitmap(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return width_ <= 0 || height_ <= 0; }
    std::vector<uint8_t>& Pixels() { return pixels_; }
    const std::vector<uint8_t>& Pixels() const { return pixels_; }

    // Pixel (x, y) counted from the top-left corner; outside the picture, transparent black.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color c);
    // Turns the rows upside down (for sources that give them from the bottom up, as OpenGL does).
    void FlipVertical();

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
};

// Writes the picture as a PNG file. On failure returns false and, when `error` is given, says why (a missing
// folder, no permission, an empty picture); a failed write leaves no partial file behind.
bool WritePng(const std::string& path, const Bitmap& image, std::string* error = nullptr);

}  // namespace engine
