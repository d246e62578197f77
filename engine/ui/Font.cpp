/*
 * Finds and reads TrueType files, checks their tables and outlines, and turns glyphs into metrics,
 * kerning and alpha bitmaps through stb_truetype. A path goes through Load, which reads the bytes
 * once and hands them to FromBytes; there CheckFace must accept them before stb_truetype sees
 * them, and only then is a Font made. Loaded fonts and failed paths are remembered for the whole
 * run in two function-local statics, so each path is tried once. Each Font also keeps one glyph
 * atlas per pixel size and drops those no text holds when they take too much memory.
 */
#include "engine/ui/Font.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <functional>
#include <set>

#include "engine/core/Log.h"
#include "engine/ui/GlyphAtlas.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

namespace engine {

// What a Font holds of its file. After stbtt_InitFont, info points into data's buffer, so data
// must not be resized or replaced while the face lives.
struct Font::Face {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    int numGlyphs = 0;
    // The character map the lookups use (offset into data and its end), as the file's own reader picks it.
    std::size_t cmap = 0;
    std::size_t cmapEnd = 0;
};

namespace {

// Reads of a font file that are checked against its size: a read past the end gives `ok` false.
struct Bytes {
    // The reads are big-endian, so the bytes 01 02 read as 258. A failed read returns 0 and leaves
    // ok false for good, which lets a caller do several reads and test ok once afterwards.
    const std::vector<unsigned char>& data;
    bool ok = true;
    uint32_t U8(std::size_t at) {
        if (at >= data.size()) return Bad();
        return data[at];
    }
    uint32_t U16(std::size_t at) {
        // Comparing the remaining size, not at + 2, keeps a huge offset from wrapping round and
        // passing the test.
        if (at > data.size() || data.size() - at < 2) return Bad();
        return (uint32_t{data[at]} << 8) | data[at + 1];
    }
    uint32_t U32(std::size_t at) {
        if (at > data.size() || data.size() - at < 4) return Bad();
        return (uint32_t{data[at]} << 24) | (uint32_t{data[at + 1]} << 16) | (uint32_t{data[at + 2]} << 8) |
               data[at + 3];
    }
    uint32_t Bad() {
        ok = false;
        return 0;
    }
};

// A table's place, counted in bytes from the start of the file; CheckTables stores one only when
// it lies wholly inside the file.
struct Table {
    std::size_t offset = 0;
    std::size_t length = 0;
};

// The glyph a code point maps to in a character map subtable, with every read checked; 0 when none.
int MapCodepoint(const std::vector<unsigned char>& data, std::size_t map, std::size_t end, int codepoint) {
    // Handles subtable formats 0, 4, 6, 12 and 13; another format maps everything to 0. The result
    // may still be past the font's last glyph, which GlyphIndex corrects.
    Bytes b{data};
    if (codepoint < 0 || map + 2 > end) return 0;
    const auto cp = static_cast<uint32_t>(codepoint);
    // Tests that n bytes at a position lie before the end of the cmap table, a tighter limit than
    // the end of the file that Bytes checks.
    const auto in = [&](std::size_t at, std::size_t n) { return at <= end && end - at >= n; };
    switch (b.U16(map)) {
        case 0: {
            if (cp >= 256 || !in(map + 6 + cp, 1)) return 0;
            return static_cast<int>(b.U8(map + 6 + cp));
        }
        case 6: {
            // One unbroken run of code points with a glyph each: with first 32 and count 95 it
            // covers 32 to 126, and code point 65 reads entry 33, at map + 10 + 66.
            const uint32_t first = b.U16(map + 6);
            const uint32_t count = b.U16(map + 8);
            if (cp < first || cp >= first + count || !in(map + 10 + 2 * (cp - first), 2)) return 0;
            return static_cast<int>(b.U16(map + 10 + 2 * (cp - first)));
        }
        case 4: {
            if (cp > 0xffff) return 0;
            // The field holds twice the segment count. Four arrays of 2-byte entries follow (ends,
            // starts, deltas, ranges) with a 2-byte gap after the ends, hence the 8 * segments + 2
            // bytes tested below.
            const std::size_t segments = b.U16(map + 6) / 2;
            const std::size_t ends = map + 14;
            const std::size_t starts = ends + 2 * segments + 2;
            const std::size_t deltas = starts + 2 * segments;
            const std::size_t ranges = deltas + 2 * segments;
            if (!b.ok || !in(ends, 8 * segments + 2)) return 0;
            // The first segment that ends at or after the code point (the ends rise).
            std::size_t lo = 0, hi = segments;
            while (lo < hi) {
                const std::size_t mid = (lo + hi) / 2;
                if (b.U16(ends + 2 * mid) < cp) {
                    lo = mid + 1;
                } else {
                    hi = mid;
                }
            }
            // The code point lies above every segment; the test on start below catches one that
            // falls in a gap between two segments.
            if (lo == segments) return 0;
            const uint32_t start = b.U16(starts + 2 * lo);
            if (cp < start) return 0;
            const uint32_t delta = b.U16(deltas + 2 * lo);
            const uint32_t range = b.U16(ranges + 2 * lo);
            // With no range the glyph is the code point plus delta, modulo 65536, which lets delta
            // act as a negative number: code point 65 with delta 65500 gives 65565, and so glyph
            // 29.
            if (range == 0) return static_cast<int>((cp + delta) & 0xffff);
            // A range is a byte distance from its own entry in the ranges array, not from the
            // start of the map, so the entry's position is part of the sum.
            const std::size_t at = ranges + 2 * lo + range + 2 * (cp - start);
            if (!in(at, 2)) return 0;
            const uint32_t glyph = b.U16(at);
            // A 0 in the glyph array means no glyph and must stay 0; adding delta would turn it
            // into some unrelated glyph.
            return glyph == 0 ? 0 : static_cast<int>((glyph + delta) & 0xffff);
        }
        case 12:
        case 13: {
            // Both formats list groups of first, last and glyph. In format 12 the glyph rises
            // along the group, in 13 the whole group shares it: for a group 100 to 110 with glyph
            // 50, code point 103 gives 53 in format 12 and 50 in 13.
            const bool ranged = b.U16(map) == 12;
            const std::size_t groups = b.U32(map + 12);
            if (!b.ok || !in(map + 16, 12 * groups)) return 0;
            std::size_t lo = 0, hi = groups;
            while (lo < hi) {
                const std::size_t mid = (lo + hi) / 2;
                const std::size_t g = map + 16 + 12 * mid;
                const uint32_t first = b.U32(g);
                const uint32_t last = b.U32(g + 4);
                if (cp < first) {
                    hi = mid;
                } else if (cp > last) {
                    lo = mid + 1;
                } else {
                    const uint32_t glyph = b.U32(g + 8);
                    // Added in 64 bits so that a large glyph number cannot wrap to a small one; a
                    // result over 65535 counts as no glyph, since the glyph count is a 16-bit
                    // number.
                    const uint64_t result = ranged ? uint64_t{glyph} + (cp - first) : glyph;
                    return result > 0xffff ? 0 : static_cast<int>(result);
                }
            }
            return 0;
        }
        default:
            return 0;
    }
}

// Fills tables from the file's directory and returns why the file is refused, or an empty string.
// The texts continue a sentence that begins with the font's name, as Load logs it. When a tag is
// repeated, emplace keeps its first entry.
std::string CheckTables(const std::vector<unsigned char>& data, std::map<std::string, Table>& tables) {
    Bytes b{data};
    const uint32_t version = b.U32(0);
    if (!b.ok) return "is too short to be a font";
    if (version == 0x4F54544F) return "holds PostScript outlines, and only TrueType outlines are drawn";
    if (version == 0x74746366) return "is a font collection, not a single font";
    if (version != 0x00010000 && version != 0x74727565) return "is not a TrueType font";
    const uint32_t count = b.U16(4);
    // The directory is a 12-byte header and 16 bytes for each table, so 10 tables need 172 bytes.
    // The loop below takes the address of data[at] directly and relies on this test.
    if (!b.ok || data.size() < 12 + 16 * std::size_t{count}) return "is cut short in its table directory";
    for (uint32_t i = 0; i < count; ++i) {
        const std::size_t at = 12 + 16 * std::size_t{i};
        const std::string tag(reinterpret_cast<const char*>(&data[at]), 4);
        const std::size_t offset = b.U32(at + 8);
        const std::size_t length = b.U32(at + 12);
        if (offset > data.size() || data.size() - offset < length) {
            return "is cut short or damaged: its table '" + Log::Printable(tag) + "' lies past the end of the file";
        }
        tables.emplace(tag, Table{offset, length});
    }
    for (const char* required : {"cmap", "head", "hhea", "hmtx", "loca", "glyf", "maxp"}) {
        if (!tables.contains(required)) return std::string("has no '") + required + "' table";
    }
    return {};
}

// The outline of one glyph lies inside its own bytes; a composite names its parts in `parts`.
bool CheckGlyph(const std::vector<unsigned char>& data, std::size_t start, std::size_t end, int numGlyphs,
                std::vector<int>& parts) {
    // The caller must pass an end inside the file, because the flag bytes below are read straight
    // from data after a test against end only. Nothing here looks into the parts of a composite;
    // CheckFace does that once all glyphs are read.
    Bytes b{data};
    const auto in = [&](std::size_t at, std::size_t n) { return at <= end && end - at >= n; };
    if (!in(start, 10)) return false;
    const auto contours = static_cast<int16_t>(b.U16(start));
    if (contours > 0) {
        const std::size_t endPts = start + 10;
        // The last point number of each contour, then the 2-byte length of the instructions.
        if (!in(endPts, 2 * std::size_t(contours) + 2)) return false;
        uint32_t previous = 0;
        for (int c = 0; c < contours; ++c) {
            const uint32_t e = b.U16(endPts + 2 * std::size_t(c));
            // The numbers must rise strictly. The last one gives the point count: ends 3 and 7
            // make two contours and 8 points.
            if (c > 0 && e <= previous) return false;
            previous = e;
        }
        const std::size_t points = previous + 1;
        const std::size_t instructions = b.U16(endPts + 2 * std::size_t(contours));
        std::size_t at = endPts + 2 * std::size_t(contours) + 2 + instructions;
        if (!in(at, 0)) return false;
        std::vector<uint8_t> flags;
        flags.reserve(points);
        while (flags.size() < points) {
            if (!in(at, 1)) return false;
            const uint8_t flag = data[at++];
            std::size_t repeat = 1;
            // Bit 8 says that the next byte repeats this flag: a count of 3 stands for four points
            // in all. Flags beyond the point count are dropped.
            if (flag & 8) {
                if (!in(at, 1)) return false;
                repeat += data[at++];
            }
            for (std::size_t r = 0; r < repeat && flags.size() < points; ++r)
                flags.push_back(flag);
        }
        // Adds up the bytes the coordinates take. For x, bit 2 means one byte; without it bit 16
        // means none and otherwise two; bits 4 and 32 do the same for y. A point with flag 6 takes
        // 2 bytes, with flag 0 it takes 4, with flag 48 none.
        std::size_t coordinates = 0;
        for (uint8_t flag : flags) {
            coordinates += (flag & 2) ? 1 : (flag & 16) ? 0 : 2;
            coordinates += (flag & 4) ? 1 : (flag & 32) ? 0 : 2;
        }
        return in(at, coordinates);
    }
    if (contours < 0) {
        std::size_t at = start + 10;
        for (;;) {
            if (!in(at, 4)) return false;
            const uint32_t flags = b.U16(at);
            const auto glyph = static_cast<int>(b.U16(at + 2));
            at += 4;
            // Parts placed by matching points are not drawn by the rasteriser: such a file is refused.
            if (!(flags & 2) || glyph >= numGlyphs) return false;
            parts.push_back(glyph);
            // The size of a part depends on its flags: two offsets of one or two bytes each, then
            // a transform of 0, 2, 4 or 8 bytes. Flags 43 make 4 + 4 + 2 = 10 bytes with another
            // part to follow (bit 32); flags 2 make 6 bytes and end the list.
            at += (flags & 1) ? 4 : 2;
            at += (flags & 8) ? 2 : (flags & 64) ? 4 : (flags & 128) ? 8 : 0;
            if (!in(at, 0)) return false;
            if (!(flags & 32)) return true;
        }
    }
    // No contours: nothing to draw and nothing more to check.
    return true;
}

// Checks that everything the rasteriser reads of a TrueType file lies inside it (its tables, the glyph
// index, metrics, kerning pairs and every glyph's outline, composite glyphs without loops) and that its
// numbers are sane. The rasteriser trusts the file; a truncated or damaged one must not reach it. Returns
// why the file cannot be used, or empty.
std::string CheckFace(const std::vector<unsigned char>& data, int& glyphCount, std::size_t& cmapAt,
                      std::size_t& cmapEnd) {
    // cmapAt must come in as 0, which stands for no map found. It may be set even when the file is
    // refused in the end.
    std::map<std::string, Table> tables;
    if (std::string why = CheckTables(data, tables); !why.empty()) return why;
    Bytes b{data};
    // CheckTables has made sure that these seven exist, so the lookups add no empty entries; kern
    // is optional and is looked up with find.
    const Table head = tables["head"], hhea = tables["hhea"], hmtx = tables["hmtx"], loca = tables["loca"],
                glyf = tables["glyf"], maxp = tables["maxp"], cmap = tables["cmap"];
    if (head.length < 54 || hhea.length < 36 || maxp.length < 6) return "has a damaged head, hhea or maxp table";
    const uint32_t unitsPerEm = b.U16(head.offset + 18);
    const uint32_t locFormat = b.U16(head.offset + 50);
    const auto numGlyphs = static_cast<int>(b.U16(maxp.offset + 4));
    const uint32_t longMetrics = b.U16(hhea.offset + 34);
    if (unitsPerEm < 16 || unitsPerEm > 16384) return "has a damaged head table (units per em)";
    if (locFormat > 1) return "has a damaged head table (glyph index format)";
    if (numGlyphs < 1) return "has no glyphs";
    // The first longMetrics glyphs take 4 bytes and the rest 2: 100 glyphs with 3 long ones need
    // 12 + 194 = 206. The count is compared with numGlyphs first, as the subtraction would wrap
    // otherwise.
    if (longMetrics < 1 || longMetrics > static_cast<uint32_t>(numGlyphs) ||
        hmtx.length < 4 * std::size_t{longMetrics} + 2 * (std::size_t(numGlyphs) - longMetrics))
        return "has a damaged hmtx table";
    const std::size_t entry = locFormat == 0 ? 2 : 4;
    // One entry more than there are glyphs, because a glyph ends where the next one starts.
    if (loca.length < entry * (std::size_t(numGlyphs) + 1)) return "has a damaged loca table";
    // Every glyph's outline, and the parts of composite glyphs.
    std::vector<std::vector<int>> parts(static_cast<std::size_t>(numGlyphs));
    for (int g = 0; g < numGlyphs; ++g) {
        const std::size_t at = loca.offset + entry * std::size_t(g);
        // The short format stores half the offset: an entry of 50 means byte 100 of glyf.
        const std::size_t g1 = locFormat == 0 ? 2 * std::size_t{b.U16(at)} : b.U32(at);
        const std::size_t g2 = locFormat == 0 ? 2 * std::size_t{b.U16(at + 2)} : b.U32(at + 4);
        // An empty glyph, such as a space, has no outline to check.
        if (g1 == g2) continue;
        if (g2 < g1 || g2 > glyf.length || g1 + glyf.offset > static_cast<std::size_t>(INT32_MAX))
            return "has a damaged glyph index (loca)";
        if (!CheckGlyph(data, glyf.offset + g1, glyf.offset + g2, numGlyphs, parts[std::size_t(g)]))
            return "has a damaged outline for glyph " + std::to_string(g);
    }
    // Composite glyphs must not contain themselves, and nest a few levels at most.
    std::vector<int> depth(parts.size(), -1);  // -2 while being looked at
    // Levels of parts below a glyph: 0 for a plain outline, 1 for one built of plain outlines.
    // Results are kept in depth, so shared parts are worked out once. Meeting a glyph still marked
    // -2 means a loop and gives 1000, which the cap keeps from growing and which fails the limit
    // of 8 below.
    std::function<int(int)> depthOf = [&](int g) -> int {
        auto& d = depth[std::size_t(g)];
        if (d == -2) return 1000;
        if (d >= 0) return d;
        d = -2;
        int deepest = 0;
        for (int part : parts[std::size_t(g)])
            deepest = std::max(deepest, 1 + depthOf(part));
        d = std::min(deepest, 1000);
        return d;
    };
    for (int g = 0; g < numGlyphs; ++g) {
        if (depthOf(g) > 8) return "has composite glyphs that nest too deep or contain themselves";
    }
    // The kerning pairs the rasteriser's reader binary-searches.
    if (auto kern = tables.find("kern"); kern != tables.end()) {
        const Table k = kern->second;
        // The reader takes pairs only from a first subtable of this kind and otherwise reports no
        // kerning, so other kinds need no size check. Pairs take 6 bytes each after 18 bytes of
        // headers: 100 pairs need 618.
        if (k.length >= 10 && b.U16(k.offset + 2) >= 1 && b.U16(k.offset + 8) == 1) {
            const std::size_t pairs = b.U16(k.offset + 10);
            if (k.length < 18 + 6 * pairs) return "has a damaged kern table";
        } else if (k.length < 10) {
            return "has a damaged kern table";
        }
    }
    // The character map the file's reader would use: the last Unicode one.
    const uint32_t maps = b.U16(cmap.offset + 2);
    if (!b.ok || cmap.length < 4 + 8 * std::size_t{maps}) return "has a damaged cmap table";
    for (uint32_t i = 0; i < maps; ++i) {
        const std::size_t record = cmap.offset + 4 + 8 * std::size_t{i};
        const uint32_t platform = b.U16(record);
        const uint32_t encoding = b.U16(record + 2);
        // There is no break on a match: a later record replaces an earlier one, as in
        // stb_truetype's own choice.
        if (platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10))) {
            cmapAt = cmap.offset + b.U32(record + 4);
        }
    }
    cmapEnd = cmap.offset + cmap.length;
    if (cmapAt == 0 || cmapAt + 2 > cmapEnd) return "has no Unicode character map";
    glyphCount = numGlyphs;
    // Catches a read past the end of the file in any step above that did not test ok itself.
    return b.ok ? std::string() : "is damaged";
}

// Fonts by path, as written: two spellings of one file give two fonts. Entries are never removed,
// so the pointers Load hands out stay valid while the program runs.
std::map<std::string, std::unique_ptr<Font>, std::less<>>& Loaded() {
    static std::map<std::string, std::unique_ptr<Font>, std::less<>> fonts;
    return fonts;
}

// Paths that could not be used. They are not tried again, even if the file appears later, and so
// each warns once.
std::set<std::string, std::less<>>& Failed() {
    static std::set<std::string, std::less<>> failed;
    return failed;
}

}  // namespace

// The paths to try for a style, in order of preference. The regular list falls back on a bold face
// and the bold one on a regular face, so text is drawn in the wrong weight before it is not drawn
// at all.
std::vector<std::string>& Candidates(FontStyle style) {
    static std::vector<std::string> regular{"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                            "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                                            "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf"};
    static std::vector<std::string> bold{"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                                         "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                         "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf"};
    return style == FontStyle::Bold ? bold : regular;
}

// The first choice, whether or not it can be loaded. The list must not be empty, and the pointer
// lasts until SetSystemCandidates replaces the list.
const char* Font::SystemPath(FontStyle style) {
    return Candidates(style).front().c_str();
}

// Takes effect at the next call of System; fonts already loaded stay loaded.
void Font::SetSystemCandidates(FontStyle style, std::vector<std::string> paths) {
    Candidates(style) = std::move(paths);
}

// Safe to call often: Load answers from its two records after the first try, and the error is
// logged once for each style.
Font* Font::System(FontStyle style) {
    static std::set<int> warned;
    const auto& candidates = Candidates(style);
    for (const std::string& path : candidates) {
        if (Font* font = Load(path)) return font;
    }
    if (warned.insert(static_cast<int>(style)).second) {
        std::string tried;
        for (const std::string& path : candidates)
            tried += (tried.empty() ? "" : ", ") + path;
        Log::Error("No usable system font was found (tried " + tried +
                   "); text is not drawn. Installing the fonts-dejavu-core package mends this.");
    }
    return nullptr;
}

Font* Font::Load(const std::string& path) {
    auto& fonts = Loaded();
    if (auto it = fonts.find(path); it != fonts.end()) return it->second.get();
    if (Failed().count(path)) return nullptr;

    // Every failure goes through here, so that the path is remembered and the warning is given
    // exactly once.
    auto fail = [&](const std::string& why) -> Font* {
        Failed().insert(path);
        Log::Warning("Font \"" + Log::Printable(path, 200) + "\" " + why + "; it is not used.");
        return nullptr;
    };
    auto face = std::make_unique<Face>();
    {
        // O_NONBLOCK keeps the open from hanging on a named pipe that has no writer; fstat then
        // refuses whatever is not a regular file.
        const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) return fail(std::string("cannot be opened (") + std::strerror(errno) + ")");
        struct stat info {};
        const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
        const bool fits = regular && info.st_size <= static_cast<off_t>(kMaxFileBytes);
        if (fits) {
            face->data.resize(static_cast<std::size_t>(info.st_size));
            std::size_t got = 0;
            // A read may return fewer bytes than asked for or be interrupted by a signal. If the
            // file ends early or a read fails, the data is cut to what arrived and the checks in
            // FromBytes judge that.
            while (got < face->data.size()) {
                const ssize_t n = ::read(fd, face->data.data() + got, face->data.size() - got);
                if (n < 0 && errno == EINTR) continue;
                if (n <= 0) break;
                got += static_cast<std::size_t>(n);
            }
            face->data.resize(got);
        }
        ::close(fd);
        if (!regular) return fail("is not a regular file");
        if (!fits) return fail("is larger than a font may be");
    }
    std::string why;
    std::unique_ptr<Font> font = FromBytes(std::move(face->data), path, why);
    if (!font) return fail(why);
    Font* raw = font.get();
    fonts.emplace(path, std::move(font));
    return raw;
}

// Takes over the bytes and returns a font that the caller owns, outside the record of loaded
// fonts. On failure it returns null with the reason in why; on success why is empty.
std::unique_ptr<Font> Font::FromBytes(std::vector<unsigned char> bytes, const std::string& name, std::string& why) {
    auto face = std::make_unique<Face>();
    face->data = std::move(bytes);
    if (face->data.empty()) {
        why = "is empty";
        return nullptr;
    }
    why = CheckFace(face->data, face->numGlyphs, face->cmap, face->cmapEnd);
    if (!why.empty()) return nullptr;
    if (!stbtt_InitFont(&face->info, face->data.data(), 0)) {
        why = "is not a TrueType font";
        return nullptr;
    }
    // Kerning comes from the kern table, which was checked; the positioning table is not read.
    face->info.gpos = 0;
    return std::unique_ptr<Font>(new Font(name, std::move(face)));
}


Font::Font(std::string path, std::unique_ptr<Face> face) : path_(std::move(path)), face_(std::move(face)) {}

Font::~Font() = default;

// Pixels per font unit, with the em square as pixelSize: at 2048 units per em, size 32 gives 1/64,
// so an advance of 1024 units is 16 pixels.
float Font::Scale(int pixelSize) const {
    return stbtt_ScaleForMappingEmToPixels(&face_->info, static_cast<float>(pixelSize));
}

// Descent is normally negative, as it is measured upwards from the baseline.
Font::LineMetrics Font::Metrics(int pixelSize) const {
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&face_->info, &ascent, &descent, &gap);
    float s = Scale(pixelSize);
    return {static_cast<float>(ascent) * s, static_cast<float>(descent) * s, static_cast<float>(gap) * s};
}

// Glyph 0 is the font's own sign for a missing character. A map may name a glyph the font does not
// have, and that becomes 0 too.
int Font::GlyphIndex(int codepoint) const {
    const int glyph = MapCodepoint(face_->data, face_->cmap, face_->cmapEnd, codepoint);
    return glyph < face_->numGlyphs ? glyph : 0;
}

bool Font::ValidGlyph(int glyphIndex) const {
    return glyphIndex >= 0 && glyphIndex < face_->numGlyphs;
}

float Font::Advance(int glyphIndex, int pixelSize) const {
    if (!ValidGlyph(glyphIndex)) return 0.f;
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&face_->info, glyphIndex, &advance, &bearing);
    return static_cast<float>(advance) * Scale(pixelSize);
}

float Font::Kerning(int glyphA, int glyphB, int pixelSize) const {
    if (!ValidGlyph(glyphA) || !ValidGlyph(glyphB)) return 0.f;
    return static_cast<float>(stbtt_GetGlyphKernAdvance(&face_->info, glyphA, glyphB)) * Scale(pixelSize);
}

// One alpha byte per pixel, rows from the top down without padding. An invalid glyph, a size out
// of range or an empty outline gives a bitmap of width and height 0 and no alpha.
Font::Bitmap Font::Rasterise(int glyphIndex, int pixelSize) const {
    Bitmap b;
    if (!ValidGlyph(glyphIndex) || pixelSize <= 0 || pixelSize > kMaxPixelSize) return b;
    float s = Scale(pixelSize);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&face_->info, glyphIndex, s, s, &x0, &y0, &x1, &y1);
    b.width = x1 - x0;
    b.height = y1 - y0;
    b.left = x0;
    // stb_truetype's y grows downwards from the baseline, so the sign is turned: a box from y0 =
    // -12 to y1 = 3 has height 15 and top 12.
    b.top = -y0;
    // A damaged outline may claim a box of any size: nothing larger than the biggest glyph drawn is made.
    if (b.width <= 0 || b.height <= 0 || b.width > 4 * kMaxPixelSize || b.height > 4 * kMaxPixelSize) {
        b.width = b.height = 0;
        return b;
    }
    b.alpha.assign(static_cast<size_t>(b.width) * static_cast<size_t>(b.height), 0);
    stbtt_MakeGlyphBitmap(&face_->info, b.alpha.data(), b.width, b.height, b.width, s, s, glyphIndex);
    return b;
}

// The reference does not keep the atlas alive: a later request for a new size may drop it as idle.
// Whoever keeps an atlas needs SharedAtlas.
GlyphAtlas& Font::Atlas(int pixelSize) {
    return *SharedAtlas(pixelSize);
}

std::shared_ptr<GlyphAtlas> Font::SharedAtlas(int pixelSize) {
    auto it = atlases_.find(pixelSize);
    const bool made = it == atlases_.end();
    if (made) it = atlases_.emplace(pixelSize, Entry{std::make_shared<GlyphAtlas>(*this, pixelSize), 0}).first;
    // A counter, not a clock: each request gets a higher number, so no two atlases tie in the sort
    // by age.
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

// Keeps the most recently used idle atlases while their pages together fit in kIdleAtlasBytes;
// atlases in use and the one just made do not count.
void Font::DropIdleAtlases(const GlyphAtlas* keep) {
    // Idle: held by the font alone (no text draws with it). Newest first.
    std::vector<std::map<int, Entry>::iterator> idle;
    for (auto it = atlases_.begin(); it != atlases_.end(); ++it) {
        if (it->second.atlas.get() != keep && it->second.atlas.use_count() == 1) idle.push_back(it);
    }
    std::sort(idle.begin(), idle.end(), [](auto a, auto b) { return a->second.lastUsed > b->second.lastUsed; });
    size_t bytes = 0;
    for (auto it : idle) {
        bytes += it->second.atlas->PageBytes();
        // The sum also grows for dropped atlases, so once it is over the limit all older ones go
        // too: with a limit of 10 and sizes 6, 5 and 1, only the first stays. Erasing from a map
        // leaves the other iterators valid.
        if (bytes > kIdleAtlasBytes) atlases_.erase(it);
    }
}

}  // namespace engine
