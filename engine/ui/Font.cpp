/*
 * Loads TrueType files through stb_truetype, measures and rasterises their glyphs in pixels, and
 * hands out one glyph atlas per pixel size. Loaded fonts sit in a process-wide table that owns
 * them and never drops one, so a returned pointer can be kept while the program runs. Atlases are
 * shared: the font holds one reference and users hold others, and the reference count tells which
 * are idle.
 */
#include "engine/ui/Font.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>

#include "engine/core/Log.h"
#include "engine/ui/GlyphAtlas.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

namespace engine {

// `info` points into the bytes of `data`, so the two live and die together and `data` must not
// change after the font is initialised.
struct Font::Face {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
};

namespace {

std::map<std::string, std::unique_ptr<Font>, std::less<>>& Loaded() {
    static std::map<std::string, std::unique_ptr<Font>, std::less<>> fonts;
    return fonts;
}

std::set<std::string, std::less<>>& Failed() {
    static std::set<std::string, std::less<>> failed;
    return failed;
}

}  // namespace

const char* Font::SystemPath(FontStyle style) {
    return style == FontStyle::Bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
                                    : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

Font* Font::System(FontStyle style) {
    return Load(SystemPath(style));
}

Font* Font::Load(const std::string& path) {
    auto& fonts = Loaded();
    if (auto it = fonts.find(path); it != fonts.end()) return it->second.get();
    // A failed path is not tried again, so a file that appears later is not picked up until the
    // program restarts.
    if (Failed().count(path)) return nullptr;

    auto fail = [&](const std::string& why) -> Font* {
        Failed().insert(path);
        Log::Warning("Font \"" + path + "\" " + why + "; text in this font is not drawn.");
        return nullptr;
    };
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail("cannot be opened (is the fonts-dejavu-core package installed?)");
    auto face = std::make_unique<Face>();
    face->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (face->data.empty()) return fail("is empty");
    // Index 0 picks the first font when the file is a collection; a negative offset means the data
    // is not a font.
    int offset = stbtt_GetFontOffsetForIndex(face->data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&face->info, face->data.data(), offset))
        return fail("is not a TrueType font");
    // The constructor is private, which make_unique could not reach.
    auto font = std::unique_ptr<Font>(new Font(path, std::move(face)));
    Font* raw = font.get();
    fonts.emplace(path, std::move(font));
    return raw;
}

Font::Font(std::string path, std::unique_ptr<Face> face) : path_(std::move(path)), face_(std::move(face)) {}

Font::~Font() = default;

float Font::Scale(int pixelSize) const {
    // Font units to pixels by the em square: with 2048 units per em, size 32 gives 1/64, so an
    // advance of 1024 units is 16 pixels.
    return stbtt_ScaleForMappingEmToPixels(&face_->info, static_cast<float>(pixelSize));
}

Font::LineMetrics Font::Metrics(int pixelSize) const {
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&face_->info, &ascent, &descent, &gap);
    float s = Scale(pixelSize);
    return {static_cast<float>(ascent) * s, static_cast<float>(descent) * s, static_cast<float>(gap) * s};
}

int Font::GlyphIndex(int codepoint) const {
    return stbtt_FindGlyphIndex(&face_->info, codepoint);
}

float Font::Advance(int glyphIndex, int pixelSize) const {
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&face_->info, glyphIndex, &advance, &bearing);
    return static_cast<float>(advance) * Scale(pixelSize);
}

float Font::Kerning(int glyphA, int glyphB, int pixelSize) const {
    return static_cast<float>(stbtt_GetGlyphKernAdvance(&face_->info, glyphA, glyphB)) * Scale(pixelSize);
}

Font::Bitmap Font::Rasterise(int glyphIndex, int pixelSize) const {
    Bitmap b;
    float s = Scale(pixelSize);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // The box has y down from the baseline, so the top is negated to point up: y0 = -12 and y1 = 3
    // give height 15 and top 12.
    stbtt_GetGlyphBitmapBox(&face_->info, glyphIndex, s, s, &x0, &y0, &x1, &y1);
    b.width = x1 - x0;
    b.height = y1 - y0;
    b.left = x0;
    b.top = -y0;
    // Blanks such as the space have an empty box; the zero size tells GlyphAtlas::Make to pack
    // nothing.
    if (b.width <= 0 || b.height <= 0) {
        b.width = b.height = 0;
        return b;
    }
    b.alpha.assign(static_cast<size_t>(b.width) * static_cast<size_t>(b.height), 0);
    stbtt_MakeGlyphBitmap(&face_->info, b.alpha.data(), b.width, b.height, b.width, s, s, glyphIndex);
    return b;
}

GlyphAtlas& Font::Atlas(int pixelSize) {
    // The temporary pointer dies here, but the map's own reference keeps the atlas alive.
    return *SharedAtlas(pixelSize);
}

std::shared_ptr<GlyphAtlas> Font::SharedAtlas(int pixelSize) {
    auto it = atlases_.find(pixelSize);
    const bool made = it == atlases_.end();
    if (made) it = atlases_.emplace(pixelSize, Entry{std::make_shared<GlyphAtlas>(*this, pixelSize), 0}).first;
    // A running count of requests serves as the clock: the larger value was used more recently.
    it->second.lastUsed = ++uses_;
    std::shared_ptr<GlyphAtlas> atlas = it->second.atlas;
    // Memory only grows when an atlas is made, so that is when the idle ones are looked at.
    if (made) DropIdleAtlases(atlas.get());
    return atlas;
}

std::vector<int> Font::AtlasSizes() const {
    std::vector<int> sizes;
    for (const auto& [size, entry] : atlases_)
        sizes.push_back(size);
    return sizes;
}

void Font::DropIdleAtlases(const GlyphAtlas* keep) {
    // Idle: held by the font alone (no text draws with it). Newest first.
    std::vector<std::map<int, Entry>::iterator> idle;
    for (auto it = atlases_.begin(); it != atlases_.end(); ++it) {
        // A count of 1 is the map's own reference, so an atlas that anyone else holds is never
        // dropped.
        if (it->second.atlas.get() != keep && it->second.atlas.use_count() == 1) idle.push_back(it);
    }
    std::sort(idle.begin(), idle.end(), [](auto a, auto b) { return a->second.lastUsed > b->second.lastUsed; });
    size_t bytes = 0;
    for (auto it : idle) {
        // The total includes atlases already dropped, so once it passes the limit all older ones
        // go as well. With idle atlases of 5, 4 and 1 MiB, newest first, and a limit of 8, the
        // first stays and the other two go. Erasing from a map leaves the other stored iterators
        // valid.
        bytes += it->second.atlas->PageBytes();
        if (bytes > kIdleAtlasBytes) atlases_.erase(it);
    }
}

}  // namespace engine
