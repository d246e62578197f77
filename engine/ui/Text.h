#pragma once
// A line or a block of text in its element's rectangle, in the system font (DejaVu Sans, regular or bold)
// or a font file of its own. The font size is in canvas units; glyphs are rasterised at the size they show
// on screen. Lines break at '\n', and at spaces to fit the width when wrapping is on; text that does not
// fit runs over the rectangle. Text does not catch the pointer unless told to.
//
// Text whose size on screen is changing (a window scaling in, a counter that swells and shrinks) would
// otherwise need glyphs at every pixel size it passes through. While it changes, it draws glyphs of the next
// power-of-two size scaled down to the size it shows at; once the size has held for kSettleFrames frames it
// is laid out at its exact size again, so text at rest stays sharp.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"
#include "engine/ui/Anchor.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Text : public Graphic {
public:
    Text();
    explicit Text(std::string s, float fontSize = 24.f);

    // The text, UTF-8. (Named String because Text is the class.)
    const std::string& String() const { return string_; }
    Text& SetString(std::string s) {
        string_ = std::move(s);
        return *this;
    }
    float FontSize() const { return fontSize_; }
    Text& SetFontSize(float size) {
        fontSize_ = size;
        return *this;
    }
    FontStyle Style() const { return style_; }
    Text& SetStyle(FontStyle s) {
        style_ = s;
        return *this;
    }
    // A font file instead of the system font; empty for the system font.
    const std::string& FontPath() const { return fontPath_; }
    Text& SetFontPath(std::string path) {
        fontPath_ = std::move(path);
        return *this;
    }
    // Where the block of lines sits in the rectangle (Center by default).
    Anchor Alignment() const { return alignment_; }
    Text& SetAlignment(Anchor a) {
        alignment_ = a;
        return *this;
    }
    bool Wrap() const { return wrap_; }
    Text& SetWrap(bool wrap) {
        wrap_ = wrap;
        return *this;
    }
    // Line height as a multiple of the font's.
    float LineSpacing() const { return lineSpacing_; }
    Text& SetLineSpacing(float s) {
        lineSpacing_ = s;
        return *this;
    }

    // The size the text needs without wrapping, canvas units; zero without a font.
    Vec2 PreferredSize();
    // The font this text draws with, or null when it is missing.
    Font* ResolveFont() const;

    void Populate(DrawList2D& out, const RectFrame& frame) override;

    // Frames a new pixel size must hold before the text is laid out at it exactly.
    static constexpr int kSettleFrames = 15;
    // At or below this pixel size text always draws at its exact size (its glyphs are small).
    static constexpr int kExactUpTo = 16;
    // The pixel size the glyphs were last laid out at (0 before the first layout).
    int LayoutPixelSize() const { return cache_.valid ? cache_.pixelSize : 0; }

private:
    struct Quad {
        Rect position;  // pixels, from the rectangle's (rounded) lower-left corner
        Rect uv;
        int page;
    };
    // Lays the text out for a pixel size and a rectangle size, reusing the last layout when nothing changed.
    const std::vector<Quad>& Layout(Font& font, int pixelSize, Vec2 rectSize);
    int PixelSize(float pixelScale) const;
    // Counts the frames the wanted pixel size has held (once per world frame).
    void TrackSize(int wanted);
    // The pixel size to lay out at for the wanted one: itself, or while it is changing a cached size.
    int LayoutSizeFor(int wanted) const;

    std::string string_;
    float fontSize_ = 24.f;
    FontStyle style_ = FontStyle::Regular;
    std::string fontPath_;
    Anchor alignment_ = Anchor::Center;
    bool wrap_ = false;
    float lineSpacing_ = 1.f;

    int heldFrames_ = -1;  // frames the wanted size has held, up to kSettleFrames; -1 before the first draw
    int wantedSize_ = 0;
    uint64_t countedFrame_ = 0;

    struct Cache {
        std::string string;
        const Font* font = nullptr;
        int pixelSize = 0;
        Vec2 rectSize;
        Anchor alignment = Anchor::Center;
        bool wrap = false;
        float lineSpacing = 1.f;
        bool valid = false;
        std::vector<Quad> quads;
        Vec2 extent;  // width of the widest line and height of the block, pixels
        std::shared_ptr<GlyphAtlas> atlas;  // keeps the atlas (and its pages) while the text draws with it
    } cache_;
};

}  // namespace engine
