// Any bytes given to the font reader are either refused with a reason or give a font whose glyphs can be
// looked up, measured, kerned and drawn. A crash or undefined behaviour (a read outside the file above all)
// is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/ui/Font.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string why;
    std::unique_ptr<engine::Font> font =
        engine::Font::FromBytes(std::vector<unsigned char>(data, data + size), "fuzz.ttf", why);
    if (!font) {
        if (why.empty()) {
            std::fprintf(stderr, "font fault: refused without a reason\n");
            std::abort();
        }
        return 0;
    }
    (void)font->Metrics(20);
    // The characters the game draws most, a few beyond, and glyph numbers taken from the input itself.
    for (int cp : {0x20, 0x30, 0x41, 0x56, 0x57, 0x61, 0x67, 0xe9, 0x2014, 0x4e2d, 0x1f600}) {
        const int g = font->GlyphIndex(cp);
        (void)font->Advance(g, 20);
        (void)font->Kerning(g, font->GlyphIndex(0x41), 20);
        (void)font->Rasterise(g, 20);
    }
    for (std::size_t i = 0; i + 1 < size && i < 64; i += 2) {
        const int g = (data[i] << 8) | data[i + 1];
        (void)font->Advance(g, 12);
        (void)font->Rasterise(g, 12);
    }
    return 0;
}
