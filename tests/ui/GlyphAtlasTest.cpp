#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/ui/Font.h"
#include "engine/ui/GlyphAtlas.h"

namespace {

using namespace engine;

Font* Regular() {
    return std::ifstream(Font::SystemPath(FontStyle::Regular)).good() ? Font::System(FontStyle::Regular) : nullptr;
}

const std::string kGlyphs = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789!?";

TEST(GlyphAtlasTest, PagesStartSmallAndGrowWhileEveryGlyphKeepsItsPixels) {
    Font* font = Regular();
    if (!font) GTEST_SKIP() << "the system font is not installed";
    // Sizes no other test in this file uses, each made afresh.
    for (int pixelSize : {14, 61, 127, 300}) {
        SCOPED_TRACE(pixelSize);
        GlyphAtlas atlas(*font, pixelSize);
        ASSERT_EQ(atlas.PageCount(), 1);
        const int first = atlas.Page(0)->Width();
        EXPECT_LE(first, std::max(128, 8 * pixelSize)) << "a short word at a large size takes a small page";
        std::vector<Glyph> glyphs;
        for (char ch : kGlyphs)
            glyphs.push_back(atlas.Get(ch));
        for (int p = 1; p < atlas.PageCount(); ++p) {
            EXPECT_GE(atlas.Page(p)->Width(), atlas.Page(p - 1)->Width());
            EXPECT_LE(atlas.Page(p)->Width(), atlas.MaxPageSize());
        }
        size_t bytes = 0;
        for (int p = 0; p < atlas.PageCount(); ++p)
            bytes += static_cast<size_t>(atlas.Page(p)->Width()) * static_cast<size_t>(atlas.Page(p)->Height());
        EXPECT_EQ(atlas.PageBytes(), bytes);
        // Every glyph, wherever it went, reads back as the font rasterised it (nothing packed over it).
        for (size_t i = 0; i < glyphs.size(); ++i) {
            const Glyph& g = glyphs[i];
            if (g.width == 0.f) continue;
            const Texture& page = *atlas.Page(g.page);
            const int size = page.Width();
            const int x0 = static_cast<int>(std::lround(g.uv.x * static_cast<float>(size)));
            const int y0 = static_cast<int>(std::lround(g.uv.y * static_cast<float>(size)));
            ASSERT_EQ(static_cast<int>(std::lround(g.uv.width * static_cast<float>(size))), static_cast<int>(g.width));
            Font::Bitmap b = font->Rasterise(g.glyphIndex, pixelSize);
            int wrong = 0;
            for (int row = 0; row < static_cast<int>(g.height); ++row) {
                for (int col = 0; col < static_cast<int>(g.width); ++col) {
                    // Bitmap rows go down from the top; texture rows go up.
                    const int ty = y0 + static_cast<int>(g.height) - 1 - row;
                    const size_t k = static_cast<size_t>(ty) * static_cast<size_t>(size) + static_cast<size_t>(x0 + col);
                    wrong += page.Pixels()[k] != b.alpha[static_cast<size_t>(row * b.width + col)] ? 1 : 0;
                }
            }
            EXPECT_EQ(wrong, 0) << "glyph '" << kGlyphs[i] << "'";
        }
    }
}

// The large sizes of a screen show a word or a number each (a title, a score, "+1000"): one page holds
// the word, and that page is not a page for dozens of glyphs, which would be mostly empty memory.
TEST(GlyphAtlasTest, AWordAtALargeSizeTakesAPageOfItsOwnSize) {
    Font* font = Regular();
    if (!font) GTEST_SKIP() << "the system font is not installed";
    for (int pixelSize : {55, 84, 110, 128}) {
        for (const std::string word : {"+1000", "PAUSE"}) {
            SCOPED_TRACE(testing::Message() << pixelSize << " px, " << word);
            GlyphAtlas atlas(*font, pixelSize);
            for (char ch : word)
                atlas.Get(ch);
            EXPECT_EQ(atlas.PageCount(), 1);
            EXPECT_LT(atlas.Page(0)->Width(), 4 * pixelSize);
        }
    }
}

// A font of its own (a fresh copy of the system font's file), so no other test's atlases are in it.
Font* PrivateFont() {
    if (!Regular()) return nullptr;
    static int copies = 0;
    const std::filesystem::path copy = std::filesystem::temp_directory_path() /
                                       ("skyrail-glyph-atlas-test-" + std::to_string(++copies) + ".ttf");
    std::filesystem::copy_file(Font::SystemPath(FontStyle::Regular), copy,
                               std::filesystem::copy_options::overwrite_existing);
    Font* font = Font::Load(copy.string());  // read whole: the copy can go
    std::filesystem::remove(copy);
    return font;
}

TEST(GlyphAtlasTest, AFontLetsGoOfAtlasesNoTextHoldsBeyondItsBudget) {
    Font* font = PrivateFont();
    if (!font) GTEST_SKIP() << "the system font is not installed";
    ASSERT_TRUE(font->AtlasSizes().empty());
    GlyphAtlas::TakeReleasedPages();
    // One atlas a text keeps drawing with, then many sizes nobody holds, each with a page of about 1 MB.
    std::shared_ptr<GlyphAtlas> held = font->SharedAtlas(101);
    held->Get('A');
    std::set<uint64_t> idlePages;
    for (int size = 102; size < 140; ++size) {
        GlyphAtlas& a = font->Atlas(size);
        a.Get('A');
        idlePages.insert(a.Page(0)->Id());
    }
    std::vector<int> kept = font->AtlasSizes();
    EXPECT_TRUE(std::count(kept.begin(), kept.end(), 101)) << "an atlas a text holds is never let go";
    EXPECT_TRUE(std::count(kept.begin(), kept.end(), 139)) << "the newest is kept";
    size_t idleBytes = 0;
    for (int size : kept) {
        if (size > 101 && size < 140) idleBytes += font->SharedAtlas(size)->PageBytes();
    }
    EXPECT_LE(idleBytes, Font::kIdleAtlasBytes + font->SharedAtlas(139)->PageBytes());
    EXPECT_LT(kept.size(), 38u);
    // The pages of the atlases let go are reported, for the renderer to drop its copies: one page each.
    std::vector<uint64_t> released = GlyphAtlas::TakeReleasedPages();
    for (uint64_t id : released)
        EXPECT_TRUE(idlePages.count(id)) << id;
    EXPECT_EQ(released.size() + (kept.size() - 1), idlePages.size());
    EXPECT_TRUE(GlyphAtlas::TakeReleasedPages().empty());
    // What a held atlas drew stays drawable after the others went.
    EXPECT_GT(held->Get('A').width, 0.f);
}

}  // namespace
