/*
 * Draws a string by decoding it to code points, breaking it into lines and placing one textured
 * quad per visible glyph. Populate picks the pixel size wanted on screen, lets TrackSize record
 * how long that size has held, and asks LayoutSizeFor which size to lay out at. Layout rebuilds
 * the cached quads only when one of its inputs changed, and Populate scales and shifts them to the
 * screen. PreferredSize shares the same cache with wrapping switched off, so measuring can force
 * the next draw to lay out again.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Decodes UTF-8; a broken sequence gives U+FFFD and moves on by one byte.
std::vector<int> Decode(const std::string& s) {
    std::vector<int> out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        auto c = static_cast<unsigned char>(s[i]);
        // The high bits of the first byte give the sequence length. Zero marks a byte that cannot
        // start one, such as a stray continuation byte.
        int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (len == 0 || i + static_cast<size_t>(len) > s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps the payload bits of the first byte, and each later byte adds six. E2 82
        // AC gives 2, then 0x82, then 0x20AC.
        int cp = len == 1 ? c : (c & (0xFF >> (len + 1)));
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            auto n = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((n & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (n & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(len);
    }
    return out;
}

struct Line {
    size_t begin;
    size_t end;  // one past the last code point drawn
    float width;
};

}  // namespace

Text::Text() {
    SetRaycastTarget(false);
}

Text::Text(std::string s, float fontSize) : string_(std::move(s)), fontSize_(fontSize) {
    SetRaycastTarget(false);
}

Font* Text::ResolveFont() const {
    return fontPath_.empty() ? Font::System(style_) : Font::Load(fontPath_);
}

int Text::PixelSize(float pixelScale) const {
    float px = std::round(fontSize_ * pixelScale);
    // Written as a negated comparison so that NaN also ends up as 1.
    if (!(px >= 1.f)) return 1;
    return static_cast<int>(std::min(px, 512.f));
}

void Text::TrackSize(int wanted) {
    const uint64_t frame = world().time().frameCount;
    if (heldFrames_ < 0) {
        heldFrames_ = kSettleFrames;  // the first layout is exact: text that never moves is sharp at once
    } else if (wanted != wantedSize_) {
        heldFrames_ = 0;
    } else if (frame != countedFrame_) {
        // Counted once per frame number, so several draws within one frame do not make a size
        // settle sooner.
        heldFrames_ = std::min(heldFrames_ + 1, kSettleFrames);
    }
    wantedSize_ = wanted;
    countedFrame_ = frame;
}

int Text::LayoutSizeFor(int wanted) const {
    // A settled or small size is used exactly. While a larger one keeps changing, it is rounded up
    // to kExactUpTo times a power of two, so an animated scale reuses a few atlases instead of
    // asking for one per size.
    if (heldFrames_ < 0 || heldFrames_ >= kSettleFrames || wanted <= kExactUpTo) return wanted;
    int size = kExactUpTo;
    while (size < wanted)
        size *= 2;
    return size;
}

Vec2 Text::PreferredSize() {
    Font* font = ResolveFont();
    if (!font) return {};
    RectFrame frame = rectTransform().Frame();
    float scale = frame.PixelScale();
    if (scale <= 0.f) return {};
    const int wanted = PixelSize(scale);
    const int size = LayoutSizeFor(wanted);
    const float k = static_cast<float>(wanted) / static_cast<float>(size);
    bool wrap = wrap_;
    // Layout reads wrap_ directly, so it is switched off for this call and restored after.
    // Explicit line breaks still count. The huge rectangle does not matter, since only the extent
    // is used.
    wrap_ = false;
    Layout(*font, size, {1e9f, 1e9f});
    wrap_ = wrap;
    // The factor k takes the extent from the layout size to the wanted size, and the division by
    // scale takes pixels back to the rect's units.
    return cache_.extent * k / scale;
}

const std::vector<Text::Quad>& Text::Layout(Font& font, int pixelSize, Vec2 rectSize) {
    Cache& c = cache_;
    // Any member that affects the layout must be compared here and stored below, or a change to it
    // would keep showing old quads.
    if (c.valid && c.font == &font && c.pixelSize == pixelSize && c.rectSize == rectSize &&
        c.alignment == alignment_ && c.wrap == wrap_ && c.lineSpacing == lineSpacing_ &&
        c.string == string_) {
        return c.quads;
    }
    c.valid = true;
    c.font = &font;
    c.pixelSize = pixelSize;
    c.rectSize = rectSize;
    c.alignment = alignment_;
    c.wrap = wrap_;
    c.lineSpacing = lineSpacing_;
    c.string = string_;
    c.quads.clear();
    c.extent = {};

    // Kept in the cache because the quads hold page numbers of this atlas, which Populate looks up
    // when drawing.
    c.atlas = font.SharedAtlas(pixelSize);
    GlyphAtlas& atlas = *c.atlas;
    std::vector<int> cps = Decode(string_);
    std::vector<const Glyph*> glyphs(cps.size());
    for (size_t i = 0; i < cps.size(); ++i)
        glyphs[i] = cps[i] == '\n' ? nullptr : &atlas.Get(cps[i]);
    // Must not be called for a newline, whose glyph is null. The next glyph is checked, so there
    // is no kerning across a line break.
    auto advance = [&](size_t i) {
        float a = glyphs[i]->advance;
        if (i + 1 < glyphs.size() && glyphs[i + 1]) a += atlas.Kerning(*glyphs[i], *glyphs[i + 1]);
        return a;
    };

    // Break into lines.
    std::vector<Line> lines;
    size_t start = 0;
    // The comparison includes the end, so an empty string gives one empty line and "a\n" gives
    // two. That also keeps lines.size() - 1 from wrapping around below.
    while (start <= cps.size()) {
        size_t end = start;
        float width = 0.f;
        size_t lastSpace = SIZE_MAX;
        float widthAtSpace = 0.f;
        bool broke = false;
        while (end < cps.size() && cps[end] != '\n') {
            float a = advance(end);
            // Requiring end > start puts at least one character on each wrapped line, so the loop
            // advances even in a box narrower than a glyph.
            if (wrap_ && width + a > rectSize.x && end > start) {
                if (cps[end] == ' ') {
                    lines.push_back({start, end, width});
                    start = end + 1;
                } else if (lastSpace != SIZE_MAX) {
                    // The line ends before the last space and scanning resumes after it. With
                    // advances of 10 and a width of 50, "aaa bbb" overflows at the second b,
                    // giving "aaa" with width 30 and restarting at the first b.
                    lines.push_back({start, lastSpace, widthAtSpace});
                    start = lastSpace + 1;
                } else {
                    lines.push_back({start, end, width});  // one word wider than the box: cut it
                    start = end;
                }
                broke = true;
                break;
            }
            if (cps[end] == ' ') {
                lastSpace = end;
                widthAtSpace = width;
            }
            width += a;
            ++end;
        }
        if (broke) continue;
        lines.push_back({start, end, width});
        start = end + 1;  // past the '\n' (or past the end)
    }

    const Font::LineMetrics& m = atlas.Metrics();
    float lineHeight = std::round(m.LineHeight() * lineSpacing_);
    // The last line adds its ascent and descent instead of a full line height. Three lines at
    // height 18, ascent 12 and descent -3 make 36 + 15 = 51.
    float blockHeight = lineHeight * static_cast<float>(lines.size() - 1) + (m.ascent - m.descent);
    Vec2 a = AnchorPoint(alignment_);
    // The first baseline, measured up from the rectangle's bottom.
    float blockTop = blockHeight + a.y * (rectSize.y - blockHeight);
    // For a block of 51 in a rectangle of 100 with a.y at 0.5, the top is 75.5 and the baseline
    // 63.5, rounded to 64.
    float baseline = std::round(blockTop - m.ascent);

    for (const Line& line : lines) {
        float x = std::round((rectSize.x - line.width) * a.x);
        c.extent.x = std::max(c.extent.x, line.width);
        for (size_t i = line.begin; i < line.end; ++i) {
            const Glyph& g = *glyphs[i];
            // Glyphs without width, such as a blank, add no quad but still move the pen.
            if (g.width > 0.f) {
                Rect pos{std::round(x + g.left), baseline + g.top - g.height, g.width, g.height};
                c.quads.push_back({pos, g.uv, g.page});
            }
            x += advance(i);
        }
        baseline -= lineHeight;
    }
    c.extent.y = blockHeight;
    // Quads of one page together, so a text whose glyphs sit on two pages makes two batches, not one per
    // glyph. Glyphs of one text overlap by a pixel at most, so their order does not show.
    std::stable_sort(c.quads.begin(), c.quads.end(), [](const Quad& x, const Quad& y) { return x.page < y.page; });
    return c.quads;
}

void Text::Populate(DrawList2D& out, const RectFrame& frame) {
    Color color = DrawColor();
    if (string_.empty() || color.a <= 0.f) return;
    Font* font = ResolveFont();
    if (!font) return;
    float scale = frame.PixelScale();
    if (scale <= 0.f) return;
    Rect r = frame.ScreenRect();
    const int wanted = PixelSize(scale);
    // Has to run before LayoutSizeFor, which reads the frame count updated here.
    TrackSize(wanted);
    const int size = LayoutSizeFor(wanted);
    // Laid out at `size` in a rectangle scaled to match, then scaled to the wanted size: alignment and
    // wrapping come out as they would at the wanted size.
    const float k = static_cast<float>(wanted) / static_cast<float>(size);
    const auto& quads = Layout(*font, size, size == wanted ? r.Size() : r.Size() / k);
    // When k is 1, a whole-pixel origin keeps the rounded glyph x positions on whole pixels.
    Vec2 origin{std::round(r.x), std::round(r.y)};
    for (const Quad& q : quads) {
        Rect p{q.position.x * k + origin.x, q.position.y * k + origin.y, q.position.width * k,
               q.position.height * k};
        out.AddRect(p, q.uv, color, cache_.atlas->Page(q.page), MaterialForDrawing());
    }
}

}  // namespace engine
