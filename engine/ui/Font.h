#pragma once
// A TrueType font file and its glyph atlases, one per pixel size. Text is rasterised at the size it shows
// on screen, so it stays crisp; each size's atlas is kept for reuse.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GlyphAtlas;

enum class FontStyle { Regular, Bold };

class Font {
public:
    struct LineMetrics {
        float ascent = 0.f;   // above the baseline, pixels
        float descent = 0.f;  // below the baseline, pixels (negative)
        float lineGap = 0.f;
        float LineHeight() const { return ascent - descent + lineGap; }
    };
    // A glyph's coverage, rows from the top down; (left, top) is its top-left corner from the pen, y up.
    struct Bitmap {
        int width = 0;
        int height = 0;
        int left = 0;
        int top = 0;
        std::vector<uint8_t> alpha;
    };

    // The system font (DejaVu Sans, regular or bold). Null, after one warning, when its file is missing.
    static Font* System(FontStyle style);
    static const char* SystemPath(FontStyle style);
    // A font file, loaded once per path. Null, after one warning, when it is missing or not a font.
    static Font* Load(const std::string& path);

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& Path() const { return path_; }
    // Sizes are em sizes in pixels.
    LineMetrics Metrics(int pixelSize) const;
    // The font's glyph for a code point; 0 when the font has none.
    int GlyphIndex(int codepoint) const;
    float Advance(int glyphIndex, int pixelSize) const;
    float Kerning(int glyphA, int glyphB, int pixelSize) const;
    Bitmap Rasterise(int glyphIndex, int pixelSize) const;
    // The atlas of glyphs at this pixel size, made on first use.
    GlyphAtlas& Atlas(int pixelSize);

private:
    struct Face;
    Font(std::string path, std::unique_ptr<Face> face);
    float Scale(int pixelSize) const;

    std::string path_;
    std::unique_ptr<Face> face_;
    std::map<int, std::unique_ptr<GlyphAtlas>> atlases_;
};

}  // namespace engine
