#pragma once
// A TrueType font file and its glyph atlases, one per pixel size. Text is rasterised at the size it shows
// on screen, so it stays crisp. Atlases a text draws with are kept; of the others, the most recently used
// are kept for reuse up to kIdleAtlasBytes of pages, and the rest let go.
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

    // The system font (DejaVu Sans, regular or bold): the first of the style's candidate files that can be
    // used. A candidate that is missing or damaged gets a warning naming it and the next one is tried; with
    // none usable, one error and null (text is not drawn).
    static Font* System(FontStyle style);
    static const char* SystemPath(FontStyle style);
    // The candidate files of a style, first choice first (tests and other systems may set their own).
    static void SetSystemCandidates(FontStyle style, std::vector<std::string> paths);
    // A font file, loaded once per path. Null, after one warning, when it is missing, not a regular file,
    // not a TrueType font, or damaged: every table, glyph outline and mapping the rasteriser reads is checked
    // to lie inside the file before it is used.
    static Font* Load(const std::string& path);
    // A font from the bytes of a file (named `name`), checked as Load checks it; null with `why` when it
    // cannot be used. Not kept with the loaded fonts.
    static std::unique_ptr<Font> FromBytes(std::vector<unsigned char> bytes, const std::string& name,
                                           std::string& why);
    static constexpr std::size_t kMaxFileBytes = std::size_t{64} << 20;
    // The largest pixel size a glyph is rasterised at.
    static constexpr int kMaxPixelSize = 1024;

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
    // The atlas of glyphs at this pixel size, made on first use. The reference holds until the next atlas
    // is made; keep SharedAtlas's pointer to hold it longer.
    GlyphAtlas& Atlas(int pixelSize);
    std::shared_ptr<GlyphAtlas> SharedAtlas(int pixelSize);
    // Pixel sizes of the atlases the font keeps, smallest first.
    std::vector<int> AtlasSizes() const;

    // Pages of atlases nobody holds that a font keeps for reuse, per font.
    // (Pages hold one byte a pixel: this keeps as many pages as 8 MB did when they held four.)
    static constexpr size_t kIdleAtlasBytes = size_t{2} << 20;

private:
    struct Face;
    Font(std::string path, std::unique_ptr<Face> face);
    float Scale(int pixelSize) const;
    bool ValidGlyph(int glyphIndex) const;
    // Lets go of the least recently used atlases nobody holds beyond kIdleAtlasBytes, except `keep`.
    void DropIdleAtlases(const GlyphAtlas* keep);

    struct Entry {
        std::shared_ptr<GlyphAtlas> atlas;
        uint64_t lastUsed = 0;
    };
    std::string path_;
    std::unique_ptr<Face> face_;
    std::map<int, Entry> atlases_;
    uint64_t uses_ = 0;
};

}  // namespace engine
