#pragma once
// A line or a block of text in its element's rectangle, in the system font (DejaVu Sans, regular or bold)
// or a font file of its own. The font size is in canvas units; glyphs are rasterised at the size they show
// on screen. Lines break at '\n', and at spaces to fit the width when wrapping is on; text that does not
// fit runs over the rectangle. Text does not catch the pointer unless told to.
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

private:
    struct Quad {
        Rect position;  // pixels, from the rectangle's (rounded) lower-left corner
        Rect uv;
        int page;
    };
    // Lays the text out for a pixel size and a rectangle size, reusing the last layout when nothing changed.
    const std::vector<Quad>& Layout(Font& font, int pixelSize, Vec2 rectSize);
    int PixelSize(float pixelScale) const;

    std::string string_;
    float fontSize_ = 24.f;
    FontStyle style_ = FontStyle::Regular;
    std::string fontPath_;
    Anchor alignment_ = Anchor::Center;
    bool wrap_ = false;
    float lineSpacing_ = 1.f;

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
        GlyphAtlas* atlas = nullptr;
    } cache_;
};

}  // namespace engine
