#pragma once
// The glyphs of one font at one pixel size, rasterised on first use into atlas pages (textures of white
// with the coverage in alpha). Pages are never resized, so a glyph's place and uvs stay valid; a full page
// starts a new one.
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

    int PixelSize() const { return pixelSize_; }
    const Font::LineMetrics& Metrics() const { return metrics_; }
    // The glyph of a code point; a code point the font lacks shows as '?'.
    const Glyph& Get(int codepoint);
    float Kerning(const Glyph& a, const Glyph& b) const;
    const Texture* Page(int index) const { return pages_[static_cast<size_t>(index)].get(); }
    int PageCount() const { return static_cast<int>(pages_.size()); }

private:
    Glyph Make(int glyphIndex);
    void NewPage();

    Font& font_;
    int pixelSize_;
    int pageSize_;
    Font::LineMetrics metrics_;
    std::map<int, Glyph> glyphs_;
    std::vector<TexturePtr> pages_;
    int penX_ = 0, penY_ = 0, shelfHeight_ = 0;  // shelf packing, from the top-left, rows down
};

}  // namespace engine
