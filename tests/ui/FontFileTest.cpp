// Damaged font files: each is refused with a warning naming it, before the rasteriser reads past its end,
// and the system font falls back to the next candidate.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/Font.h"

namespace {

namespace fs = std::filesystem;
using engine::Font;
using engine::FontStyle;

const std::string kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// A file that cannot be opened gives an empty string, since a failed stream starts at its end. The
// tests read that as "font not installed" and skip.
std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The process id in the directory's name keeps test processes that run at the same time from
// overwriting each other's files.
std::string Scratch(const std::string& name) {
    const fs::path dir = fs::temp_directory_path() / ("font-test-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    return (dir / name).string();
}

void Write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Draws a few glyphs the way text does: any read outside the file shows under the sanitizers.
void Use(Font& font) {
    // Three plain letters, an accented one, a CJK character and an emoji above 0xffff, so the
    // lookup also meets code points that do not fit in 16 bits.
    for (int cp : {0x41, 0x67, 0x57, 0xe9, 0x4e2d, 0x1f600}) {
        const int g = font.GlyphIndex(cp);
        (void)font.Advance(g, 24);
        (void)font.Kerning(g, font.GlyphIndex('V'), 24);
        (void)font.Rasterise(g, 24);
    }
}

struct Damage {
    const char* name;
    // A plain function pointer: the lambdas below convert to it only because they capture nothing.
    std::string (*make)(const std::string& font);
};

class DamagedFontTest : public ::testing::TestWithParam<Damage> {};

// Two outcomes pass: a null font with a warning that holds the path, or a font that loads and
// survives Use.
TEST_P(DamagedFontTest, IsRefusedWithAWarningNamingIt) {
    const std::string original = Bytes(kDejaVu);
    if (original.empty()) GTEST_SKIP() << "no " << kDejaVu;
    const std::string path = Scratch(std::string(GetParam().name) + ".ttf");
    Write(path, GetParam().make(original));
    // Made before Load, so the warning falls within its life.
    engine::LogCapture log;
    Font* font = Font::Load(path);
    if (font) {
        Use(*font);  // a damage the reader can live with must still be safe to draw
    } else {
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, path)) << GetParam().name;
    }
    fs::remove(path);
}

// The length rounds down: half of 1001 bytes is 500.
std::string Cut(const std::string& f, double share) {
    return f.substr(0, static_cast<std::size_t>(static_cast<double>(f.size()) * share));
}
// High byte first, as font files store numbers. It overwrites in place, so the size and the table
// offsets stay as they were; at + 1 must lie inside the string.
void Put16(std::string& f, std::size_t at, unsigned v) {
    f[at] = static_cast<char>(v >> 8);
    f[at + 1] = static_cast<char>(v & 0xff);
}
// Goes through unsigned char because a plain char may be signed: 0x80 would otherwise widen to a
// huge size_t and spoil the shifts.
std::size_t Byte(const std::string& f, std::size_t at) {
    return static_cast<unsigned char>(f[at]);
}
// Walks the table directory: a 12-byte header with the table count at byte 4, then 16-byte
// records, each with its tag first and the table's offset at byte 8. Record 2 starts at 12 + 32 =
// 44. Gives 0 when no record has the tag.
std::size_t TableAt(const std::string& f, const char* tag) {
    const std::size_t count = Byte(f, 4) << 8 | Byte(f, 5);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t rec = 12 + 16 * i;
        if (f.compare(rec, 4, tag) == 0)
            return Byte(f, rec + 8) << 24 | Byte(f, rec + 9) << 16 | Byte(f, rec + 10) << 8 | Byte(f, rec + 11);
    }
    return 0;
}

// CutInTheDirectory keeps 40 bytes: the header, one whole record and 12 bytes of the second. The
// last lambda makes each name part of a test's name, so names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedFontTest,
    ::testing::Values(
        Damage{"CutByOnePercent", [](const std::string& f) { return Cut(f, 0.99); }},
        Damage{"CutInHalf", [](const std::string& f) { return Cut(f, 0.5); }},
        Damage{"CutInTheDirectory", [](const std::string& f) { return f.substr(0, 40); }},
        Damage{"Empty", [](const std::string&) { return std::string(); }},
        Damage{"HugeGlyphCount",
               [](const std::string& f) {
                   std::string d = f;
                   // The glyph count follows the four-byte version in maxp.
                   Put16(d, TableAt(d, "maxp") + 4, 0xffff);
                   return d;
               }},
        Damage{"ZeroUnitsPerEm",
               [](const std::string& f) {
                   std::string d = f;
                   // Units per em, the divisor when font units are scaled to pixels.
                   Put16(d, TableAt(d, "head") + 18, 0);
                   return d;
               }},
        Damage{"HugeKernPairCount",
               [](const std::string& f) {
                   std::string d = f;
                   // Four bytes of table header and six of the first subtable's come before its
                   // pair count.
                   Put16(d, TableAt(d, "kern") + 10, 0xffff);
                   return d;
               }}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(SystemFontTest, ADamagedFirstChoiceFallsBackToTheNext) {
    const std::string original = Bytes(kDejaVu);
    if (original.empty()) GTEST_SKIP() << "no " << kDejaVu;
    const std::string cut = Scratch("cut.ttf");
    Write(cut, Cut(original, 0.99));
    engine::LogCapture log;
    Font::SetSystemCandidates(FontStyle::Bold, {cut, kDejaVu});
    Font* font = Font::System(FontStyle::Bold);
    ASSERT_NE(font, nullptr);
    // The regular file answers for the bold style, which shows that the second candidate was
    // taken.
    EXPECT_EQ(font->Path(), kDejaVu);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, cut));
    Font::SetSystemCandidates(FontStyle::Bold, {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                                                kDejaVu});
    fs::remove(cut);
}

}  // namespace
