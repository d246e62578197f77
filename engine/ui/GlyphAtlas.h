#pragma once
// The glyphs of one font at one pixel size, rasterised on first use into atlas pages (coverage textures:
// white, one byte of alpha a pixel). Pages are never resized, so a glyph's place and uvs stay valid; a full page
// starts a new one. The first page has room for about ten glyphs, each next one twice the side up to
// room for about a hundred and fifty, so a size that shows one short word takes little memory.
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/render/Texture.h"
#include "engine/ui/Font.h"

namespace engine {

struct Glyph {
    int glyphIndex = 0;
    int page = 0;
    Rect uv;            // in the page, v up
    float left = 0.f;   // the bitmap's left edge from the pen, pixels
    float top = 0.f;    // the bitmap's top edge above the baseline, pixels
    float width = 0.f;  // bitmap size, pixels (0 for blanks)
    float height = 0.f;
    float advance = 0.f;
};

class GlyphAtlas {
public:
    GlyphAtlas(Font& font, int pixelSize);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    int PixelSize() const { return pixelSize_; }
    const Font::LineMetrics& Metrics() const { return metrics_; }
    // The glyph of a code point; a code point the font lacks shows as '?'.
    const Glyph& Get(int codepoint);
    float Kerning(const Glyph& a, const Glyph& b) const;
    const Texture* Page(int index) const { return pages_[static_cast<size_t>(index)].get(); }
    int PageCount() const { return static_cast<int>(pages_.size()); }
    // Memory of the pages' pixels.
    size_t PageBytes() const;
    // The largest side a page of this size gets.
    int MaxPageSize() const { return maxPageSize_; }

    // Ids of the pages of atlases that were let go since the last call, for a renderer to drop its copies
    // at once rather than when they have gone unused for a while. Holds the last kReleasedKept.
    static std::vector<uint64_t> TakeReleasedPages();
    static constexpr size_t kReleasedKept = 4096;

private:
    Glyph Make(int glyphIndex);
    // A page twice the side of the last (the first page's size for the first), and at least `minSide`.
    void NewPage(int minSide);

    Font& font_;
    int pixelSize_;
    int firstPageSize_;
    int maxPageSize_;
    int pageSize_ = 0;  // the side of the last page
    Font::LineMetrics metrics_;
    std::map<int, Glyph> glyphs_;
    std::vector<TexturePtr> pages_;
    int penX_ = 0, penY_ = 0, shelfHeight_ = 0;  // shelf packing, from the top-left, rows down
};

}  // namespace engine
