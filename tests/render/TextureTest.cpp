// Textures in memory: RGBA, or coverage alone (one byte a pixel, read back as white).
#include <gtest/gtest.h>

#include "engine/render/Texture.h"

namespace {

using namespace engine;

// Puts a 5 by 3 texture of each format through the same writes and reads, and compares the result
// with what that format can hold.
TEST(TextureTest, APixelReadsBackAsItsFormatKeepsIt) {
    struct Case {
        const char* name;
        Texture::Format format;
        Color set;
        Color read;
        int bytes;  // a pixel
    };
    const Color orange(1.f, 0.5f, 0.f, 0.25f);
    const Case cases[] = {
        {"rgba keeps the colour", Texture::Format::Rgba, orange, orange, 4},
        {"coverage keeps the alpha, reads white", Texture::Format::Coverage, orange, Color(1.f, 1.f, 1.f, 0.25f), 1},
        {"coverage of white", Texture::Format::Coverage, Color(1.f, 1.f, 1.f, 0.75f), Color(1.f, 1.f, 1.f, 0.75f), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Texture t(5, 3, "t", c.format);
        EXPECT_EQ(t.BytesPerPixel(), c.bytes);
        // 5 times 3 is 15 pixels: 60 bytes as RGBA, 15 as coverage.
        EXPECT_EQ(t.Pixels().size(), 15u * static_cast<size_t>(c.bytes));
        t.SetPixel(4, 2, c.set);
        t.SetPixel(5, 2, Color::White());   // outside: ignored
        t.SetPixel(-1, 0, Color::White());
        const Color got = t.GetPixel(4, 2);
        // A byte channel moves in steps of 1/255, so rounding is off by at most half a step: 0.5
        // becomes 127.5 and lands on 127 or 128. Cutting 0.25 (63.75) down to 63 would miss by
        // 0.75 of a step and fail.
        EXPECT_NEAR(got.r, c.read.r, 0.6f / 255.f);
        EXPECT_NEAR(got.g, c.read.g, 0.6f / 255.f);
        EXPECT_NEAR(got.b, c.read.b, 0.6f / 255.f);
        EXPECT_NEAR(got.a, c.read.a, 0.6f / 255.f);
        EXPECT_EQ(t.GetPixel(0, 0).a, 0.f) << "the rest stays transparent";
        // (9, 9) clamps to (4, 2), the corner pixel written above.
        EXPECT_EQ(t.GetPixel(9, 9).a, got.a) << "reads past the edge clamp to it";
    }
}

}  // namespace
