#include "engine/ui/GlyphAtlas.h"

#include <algorithm>
#include <string>

namespace engine {

namespace {

// Not destroyed at exit: fonts (and their atlases) may go after it.
std::vector<uint64_t>& Released() {
    static auto* released = new std::vector<uint64_t>();
    return *released;
}

}  // namespace

GlyphAtlas::GlyphAtlas(Font& font, int pixelSize)
    : font_(font), pixelSize_(pixelSize), metrics_(font.Metrics(pixelSize)) {
    // A glyph takes about half an em by three quarters: a side of 2 ems holds about ten (a number, a word:
    // what most sizes ever show), 12 ems about a hundred and fifty.
    maxPageSize_ = 256;
    while (maxPageSize_ < pixelSize * 12 && maxPageSize_ < 4096)
        maxPageSize_ *= 2;
    firstPageSize_ = 128;
    while (firstPageSize_ < pixelSize * 2 && firstPageSize_ < maxPageSize_)
        firstPageSize_ *= 2;
    NewPage(0);
}

GlyphAtlas::~GlyphAtlas() {
    std::vector<uint64_t>& released = Released();
    for (const TexturePtr& page : pages_)
        released.push_back(page->Id());
    // The oldest ids go first, which bounds the list when nobody collects it.
    if (released.size() > kReleasedKept)
        released.erase(released.begin(), released.end() - static_cast<std::ptrdiff_t>(kReleasedKept));
}

std::vector<uint64_t> GlyphAtlas::TakeReleasedPages() {
    std::vector<uint64_t> out;
    out.swap(Released());
    return out;
}

size_t GlyphAtlas::PageBytes() const {
    size_t bytes = 0;
    for (const TexturePtr& page : pages_)
        bytes += page->Pixels().size();
    return bytes;
}

void GlyphAtlas::NewPage(int minSide) {
    pageSize_ = pages_.empty() ? firstPageSize_ : std::min(pageSize_ * 2, maxPageSize_);
    while (pageSize_ < minSide && pageSize_ < maxPageSize_)
        pageSize_ *= 2;
    // White everywhere: only the coverage is kept, one byte a pixel.
    auto page = std::make_shared<Texture>(pageSize_, pageSize_,
                                          "glyphs-" + std::to_string(pixelSize_) + "-" + std::to_string(pages_.size()),
                                          Texture::Format::Coverage);
    page->filter = Texture::Filter::Linear;
    page->wrap = Texture::Wrap::Clamp;
    pages_.push_back(std::move(page));
    penX_ = penY_ = 1;
    shelfHeight_ = 0;
}

const Glyph& GlyphAtlas::Get(int codepoint) {
    auto it = glyphs_.find(codepoint);
    if (it != glyphs_.end()) return it->second;
    int index = font_.GlyphIndex(codepoint);
    // '?' is left out of the fallback, or a font without it would recurse for ever; it then gets
    // glyph 0. The copy is stored under the missing code point, so it takes no page space and is
    // found directly next time.
    if (index == 0 && codepoint != '?') return glyphs_.emplace(codepoint, Get('?')).first->second;
    return glyphs_.emplace(codepoint, Make(index)).first->second;
}

Glyph GlyphAtlas::Make(int glyphIndex) {
    Glyph g;
    g.glyphIndex = glyphIndex;
    g.advance = font_.Advance(glyphIndex, pixelSize_);
    Font::Bitmap b = font_.Rasterise(glyphIndex, pixelSize_);
    if (b.width == 0 || b.height == 0) return g;
    int w = std::min(b.width, maxPageSize_ - 2), h = std::min(b.height, maxPageSize_ - 2);

    // Next shelf, or a new page, when the glyph does not fit (one pixel of space all round).
    if (penX_ + w + 1 > pageSize_) {
        penX_ = 1;
        penY_ += shelfHeight_ + 1;
        shelfHeight_ = 0;
    }
    if (penX_ + w + 1 > pageSize_ || penY_ + h + 1 > pageSize_) NewPage(std::max(w, h) + 2);
    Texture& page = *pages_.back();
    std::vector<uint8_t>& px = page.Pixels();
    for (int row = 0; row < h; ++row) {
        // Rows of the texture go bottom-up; the packer fills from the top.
        int ty = pageSize_ - 1 - (penY_ + row);
        for (int col = 0; col < w; ++col) {
            size_t k = static_cast<size_t>(ty) * static_cast<size_t>(pageSize_) + static_cast<size_t>(penX_ + col);
            px[k] =
                b.alpha[static_cast<size_t>(row) * static_cast<size_t>(b.width) + static_cast<size_t>(col)];
        }
    }
    page.MarkChanged();

    const float size = static_cast<float>(pageSize_);
    float bottomRow = static_cast<float>(pageSize_ - (penY_ + h));
    g.page = PageCount() - 1;
    g.uv = Rect{static_cast<float>(penX_) / size, bottomRow / size, static_cast<float>(w) / size,
                static_cast<float>(h) / size};
    g.left = static_cast<float>(b.left);
    g.top = static_cast<float>(b.top);
    g.width = static_cast<float>(w);
    g.height = static_cast<float>(h);
    penX_ += w + 1;
    shelfHeight_ = std::max(shelfHeight_, h);
    return g;
}

float GlyphAtlas::Kerning(const Glyph& a, const Glyph& b) const {
    return font_.Kerning(a.glyphIndex, b.glyphIndex, pixelSize_);
}

}  // namespace engine
