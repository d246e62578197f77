/*
 * Checks the icon atlas through its pixels and through name lookups. Each listed name is resolved
 * to a sprite, whose uv corner is turned back into atlas pixels, and the cell found there is
 * scanned for colour, coverage and soft edges. The other tests cover the stretchable panel, the
 * white patch and the fallback for a name that does not exist.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Icons.h"

namespace {

using namespace engine;

TEST(IconsTest, EveryIconIsAnAntialiasedWhiteShapeOnTransparent) {
    const char* names[] = {"pause",       "play",     "gear",       "lock",         "star",   "arrow_left",
                           "arrow_right", "arrow_up", "arrow_down", "close",        "trophy", "energy",
                           "sphere",      "pulsar",   "laser",      "double_laser", "shield", "check",
                           "circle",      "ring",     "rounded"};
    const TexturePtr& atlas = Icons::Atlas();
    ASSERT_NE(atlas, nullptr);
    for (const char* name : names) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(Icons::Has(name));
        const Sprite& s = Icons::Get(name);
        EXPECT_EQ(s.texture, atlas);
        // The uv corner is a fraction of the atlas size; adding half before the cast rounds to the
        // nearest pixel, so float error cannot shift the scan by one.
        int x0 = static_cast<int>(s.uv.x * static_cast<float>(atlas->Width()) + 0.5f);
        int y0 = static_cast<int>(s.uv.y * static_cast<float>(atlas->Height()) + 0.5f);
        int n = Icons::kCellSize, solid = 0, partial = 0;
        for (int y = 0; y < n; ++y) {
            for (int x = 0; x < n; ++x) {
                Color c = atlas->GetPixel(x0 + x, y0 + y);
                if (c.a > 0.f) {
                    // Half-transparent edge pixels must be pure white too, so that tinting an icon
                    // leaves no dark fringe.
                    EXPECT_EQ(c.r + c.g + c.b, 3.f) << x << "," << y;
                }
                solid += c.a > 0.99f ? 1 : 0;
                partial += c.a > 0.01f && c.a < 0.99f ? 1 : 0;
            }
        }
        float coverage = static_cast<float>(solid) / static_cast<float>(n * n);
        EXPECT_GT(coverage, 0.05f);
        EXPECT_GT(partial, n / 2) << "soft edges";
        if (std::string(name) != "rounded") {
            EXPECT_LT(coverage, 0.9f);
            EXPECT_EQ(atlas->GetPixel(x0, y0).a, 0.f) << "transparent corner";
        }
    }
    // Shapes that are mirror images are drawn as such.
    const Sprite& left = Icons::Get("arrow_left");
    const Sprite& right = Icons::Get("arrow_right");
    auto alphaAt = [&](const Sprite& s, int x, int y) {
        return atlas
            ->GetPixel(static_cast<int>(s.uv.x * static_cast<float>(atlas->Width()) + 0.5f) + x,
                       static_cast<int>(s.uv.y * static_cast<float>(atlas->Height()) + 0.5f) + y)
            .a;
    };
    // Columns 20 and 107 add up to 127, which makes them mirror images about the middle of a
    // 128-pixel row.
    EXPECT_NEAR(alphaAt(left, 20, 64), alphaAt(right, 107, 64), 0.01f);
    EXPECT_GT(alphaAt(right, 100, 64), 0.9f);
    EXPECT_LT(alphaAt(right, 100, 110), 0.1f);
}

TEST(IconsTest, TheRoundedPanelHasNineSliceBordersAndWhiteIsOpaque) {
    EXPECT_FALSE(Icons::Get("rounded").border.IsZero());
    const Sprite& w = Icons::White();
    const TexturePtr& atlas = Icons::Atlas();
    Color c = atlas->GetPixel(static_cast<int>(w.uv.Center().x * static_cast<float>(atlas->Width())),
                              static_cast<int>(w.uv.Center().y * static_cast<float>(atlas->Height())));
    EXPECT_EQ(c, Color::White());
}

TEST(IconsTest, AnUnknownNameWarnsOnceAndGivesTheWhitePatch) {
    // The capture starts before the first lookup, so one line in total means the second lookup was
    // silent.
    LogCapture log;
    EXPECT_EQ(Icons::Get("no-such-icon").uv, Icons::White().uv);
    Icons::Get("no-such-icon");
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no-such-icon"));
    // Asking for an unknown name must not register it as an icon.
    EXPECT_FALSE(Icons::Has("no-such-icon"));
}

}  // namespace
