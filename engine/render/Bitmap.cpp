/*
 * Keeps pictures as rows of four bytes per pixel, converts to and from float colours, and saves
 * them as PNG. Saving first encodes the whole picture into memory through stb_image_write, whose
 * own file output is compiled out, and then writes the bytes with stdio, so that file errors can
 * be reported in words.
 */
#include "engine/render/Bitmap.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

namespace engine {
namespace {

uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f);
}

// The encoder's output callback; it appends, so the data may arrive in one piece or several.
void Collect(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

bool Fail(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return false;
}

}  // namespace

// A negative size becomes 0. The pixel count uses the clamped members, which works because width_
// and height_ are declared before pixels_.
Bitmap::Bitmap(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4u, 0) {}

Color Bitmap::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
    // Widened before multiplying, so that large pictures do not overflow int.
    size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4u;
    return {static_cast<float>(pixels_[i]) / 255.f, static_cast<float>(pixels_[i + 1]) / 255.f,
            static_cast<float>(pixels_[i + 2]) / 255.f, static_cast<float>(pixels_[i + 3]) / 255.f};
}

void Bitmap::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4u;
    pixels_[i] = ToByte(c.r);
    pixels_[i + 1] = ToByte(c.g);
    pixels_[i + 2] = ToByte(c.b);
    pixels_[i + 3] = ToByte(c.a);
}

void Bitmap::FlipVertical() {
    const size_t row = static_cast<size_t>(width_) * 4u;
    // Stops at half the height, or the rows would be swapped back. With 5 rows, 0 and 4 then 1 and
    // 3 change places and row 2 stays.
    for (int y = 0; y < height_ / 2; ++y) {
        auto top = pixels_.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * row);
        auto bottom =
            pixels_.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(height_ - 1 - y) * row);
        std::swap_ranges(top, top + static_cast<std::ptrdiff_t>(row), bottom);
    }
}

bool WritePng(const std::string& path, const Bitmap& image, std::string* error) {
    // Callers can resize the vector through Pixels(), so its size is checked before the encoder
    // reads width * height * 4 bytes from it.
    if (image.Empty() || image.Pixels().size() !=
                             static_cast<size_t>(image.Width()) * static_cast<size_t>(image.Height()) * 4u) {
        return Fail(error, "Cannot write \"" + path + "\": the picture is empty.");
    }
    std::vector<uint8_t> png;
    png.reserve(image.Pixels().size() / 2);
    if (!stbi_write_png_to_func(Collect, &png, image.Width(), image.Height(), 4, image.Pixels().data(),
                                image.Width() * 4)) {
        return Fail(error, "Cannot write \"" + path + "\": the picture could not be encoded as PNG.");
    }
    errno = 0;
    // Opening truncates an existing file, which is why encoding is finished by now: a failure
    // there leaves the old file alone.
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return Fail(error, "Cannot write \"" + path + "\": " + std::strerror(errno) + ".");
    size_t written = std::fwrite(png.data(), 1, png.size(), f);
    // Saved before fclose, which may change errno.
    int writeErrno = errno;
    // Closing flushes buffered bytes, so a write error may first show up here.
    bool closed = std::fclose(f) == 0;
    if (written != png.size() || !closed) {
        std::remove(path.c_str());
        return Fail(error,
                    "Cannot write \"" + path + "\": " +
                        (writeErrno ? std::string(std::strerror(writeErrno)) : std::string("disk full?")) +
                        "; nothing was saved.");
    }
    return true;
}

}  // namespace engine
