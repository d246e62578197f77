#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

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
        int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (len == 0 || i + static_cast<size_t>(len) > s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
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
    if (!(px >= 1.f)) return 1;
    return static_cast<int>(std::min(px, 512.f));
}

Vec2 Text::PreferredSize() {
    Font* font = ResolveFont();
    if (!font) return {};
    RectFrame frame = rectTransform().Frame();
    float scale = frame.PixelScale();
    if (scale <= 0.f) return {};
    bool wrap = wrap_;
    wrap_ = false;
    Layout(*font, PixelSize(scale), {1e9f, 1e9f});
    wrap_ = wrap;
    return cache_.extent / scale;
}

const std::vector<Text::Quad>& Text::Layout(Font& font, int pixelSize, Vec2 rectSize) {
    Cache& c = cache_;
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

    GlyphAtlas& atlas = font.Atlas(pixelSize);
    c.atlas = &atlas;
    std::vector<int> cps = Decode(string_);
    std::vector<const Glyph*> glyphs(cps.size());
    for (size_t i = 0; i < cps.size(); ++i)
        glyphs[i] = cps[i] == '\n' ? nullptr : &atlas.Get(cps[i]);
    auto advance = [&](size_t i) {
        float a = glyphs[i]->advance;
        if (i + 1 < glyphs.size() && glyphs[i + 1]) a += atlas.Kerning(*glyphs[i], *glyphs[i + 1]);
        return a;
    };

    // Break into lines.
    std::vector<Line> lines;
    size_t start = 0;
    while (start <= cps.size()) {
        size_t end = start;
        float width = 0.f;
        size_t lastSpace = SIZE_MAX;
        float widthAtSpace = 0.f;
        bool broke = false;
        while (end < cps.size() && cps[end] != '\n') {
            float a = advance(end);
            if (wrap_ && width + a > rectSize.x && end > start) {
                if (cps[end] == ' ') {
                    lines.push_back({start, end, width});
                    start = end + 1;
                } else if (lastSpace != SIZE_MAX) {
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
    float blockHeight = lineHeight * static_cast<float>(lines.size() - 1) + (m.ascent - m.descent);
    Vec2 a = AnchorPoint(alignment_);
    // The first baseline, measured up from the rectangle's bottom.
    float blockTop = blockHeight + a.y * (rectSize.y - blockHeight);
    float baseline = std::round(blockTop - m.ascent);

    for (const Line& line : lines) {
        float x = std::round((rectSize.x - line.width) * a.x);
        c.extent.x = std::max(c.extent.x, line.width);
        for (size_t i = line.begin; i < line.end; ++i) {
            const Glyph& g = *glyphs[i];
            if (g.width > 0.f) {
                Rect pos{std::round(x + g.left), baseline + g.top - g.height, g.width, g.height};
                c.quads.push_back({pos, g.uv, g.page});
            }
            x += advance(i);
        }
        baseline -= lineHeight;
    }
    c.extent.y = blockHeight;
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
    const auto& quads = Layout(*font, PixelSize(scale), r.Size());
    Vec2 origin{std::round(r.x), std::round(r.y)};
    for (const Quad& q : quads) {
        Rect p{q.position.x + origin.x, q.position.y + origin.y, q.position.width, q.position.height};
        out.AddRect(p, q.uv, color, cache_.atlas->Page(q.page), MaterialForDrawing());
    }
}

}  // namespace engine
