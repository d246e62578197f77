// Wave files that could stall or flood start-up: only regular files of a sensible size are read, a deep file
// is refused at once, and every message is short and printable.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "game/enemies/WaveData.h"

namespace {

namespace fs = std::filesystem;
using skyrail::WaveData;

// The make pointer is a plain function pointer, so the lambdas below can't capture and receive the
// path as an argument. The mentions text must occur somewhere in the error message.
struct FileCase {
    const char* name;
    void (*make)(const std::string& path);
    const char* mentions;
};

class UnreadableWaveFileTest : public ::testing::TestWithParam<FileCase> {
protected:
    // The process id keeps test processes that run side by side out of each other's directory.
    // Tests within one process share the name, which works because the destructor removes the
    // directory after each case.
    UnreadableWaveFileTest() : dir_(fs::temp_directory_path() / ("waves-" + std::to_string(::getpid()))) {
        fs::create_directories(dir_);
    }
    // Removing the tree deletes a symbolic link itself and doesn't follow it, so /dev/zero is left
    // alone.
    ~UnreadableWaveFileTest() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_P(UnreadableWaveFileTest, IsRefusedWithoutReadingIt) {
    const std::string path = (dir_ / "Spawns_0.json").string();
    // A failed ASSERT inside make leaves only the lambda, so the test still goes on to Load.
    GetParam().make(path);
    try {
        WaveData::Load(path);
        FAIL() << "loaded";
    } catch (const WaveData::Error& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().mentions), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnreadableWaveFileTest,
    ::testing::Values(
        // Opening a FIFO for reading waits for a writer for ever.
        FileCase{"Fifo", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "not a regular file"},
        // A device never ends.
        FileCase{"LinkToDevZero", [](const std::string& p) { fs::create_symlink("/dev/zero", p); },
                 "not a regular file"},
        FileCase{"Directory", [](const std::string& p) { fs::create_directory(p); }, "not a regular file"},
        FileCase{"FarTooLarge",
                 [](const std::string& p) {
                     std::ofstream out(p);
                     // The padding alone is as long as the limit, so the brackets and keys push
                     // the file over it whatever the limit is. Spaces inside a list are valid
                     // JSON, which leaves the size as the reason for refusal. The stream is
                     // flushed and closed when the lambda returns, before Load opens the path.
                     out << "{\"repeat\": 0, \"waves\": [" << std::string(WaveData::kMaxFileBytes, ' ') << "]}";
                 },
                 "bytes long"}),
    [](const auto& p) { return std::string(p.param.name); });

struct TextCase {
    const char* name;
    std::string text;
    const char* mentions;
};

class HostileWaveTextTest : public ::testing::TestWithParam<TextCase> {};

// Texts that made the loader take tens of seconds or write messages of hundreds of kilobytes with raw bytes.
TEST_P(HostileWaveTextTest, GetsAShortPrintableMessage) {
    try {
        WaveData::Parse(GetParam().text, "waves/City_00/Spawns_0.json");
        FAIL() << "loaded";
    } catch (const WaveData::Error& e) {
        const std::string message = e.what();
        EXPECT_LT(message.size(), 600u) << message.substr(0, 300);
        // Read as unsigned, raw bytes from 0x80 up fall above the printable range. Line breaks and
        // tabs count as failures too.
        for (unsigned char c : message) {
            EXPECT_TRUE(c >= 0x20 && c < 0x7f) << message.substr(0, 300);
            // Stopping at the first bad byte keeps a failing test from reporting every further
            // one.
            if (c < 0x20 || c >= 0x7f) break;
        }
        EXPECT_NE(message.find(GetParam().mentions), std::string::npos) << message.substr(0, 300);
    }
}

// Depth 3 with "[", "1" and "]" gives [[[1]]]. An empty close leaves the text unclosed, as in the
// cases that break off deep inside.
std::string Nested(std::size_t depth, const std::string& open, const std::string& inner, const std::string& close) {
    std::string text;
    text.reserve(depth * (open.size() + close.size()) + inner.size());
    for (std::size_t i = 0; i < depth; ++i)
        text += open;
    text += inner;
    for (std::size_t i = 0; i < depth; ++i)
        text += close;
    return text;
}

// Forty levels of 3000-letter keys stay below the nesting limit, so that case expects the parser's
// "JSON" message, kept short despite some 120 kB of keys. In the last two cases the doubled
// backslash asks for the escape spelled out in printable characters, not for the raw byte.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostileWaveTextTest,
    ::testing::Values(
        TextCase{"AMillionListsAroundANumber", Nested(1000000, "[", "1", "]"), "nested more than"},
        TextCase{"DeepListsNeverClosed", "{\"waves\": " + Nested(200000, "[", "1", ""), "nested more than"},
        TextCase{"DeepObjectsWithLongKeys",
                 "{\"waves\": " + Nested(50000, "{\"" + std::string(60, 'k') + "\": ", "1x", ""), "nested more than"},
        TextCase{"LongKeysShallowThenBroken",
                 "{\"waves\": " + Nested(40, "{\"" + std::string(3000, 'k') + "\": ", "1x", ""), "JSON"},
        TextCase{"BytesThatAreNotUtf8", "{\"waves\": [], \"\xff\xfe\xc3\": 1, \"repeat\": 0}", "\\xff"},
        TextCase{"ATextOfNotUtf8", "{\"repeat\": \"\xc0\xaf\x80\x80 and on\"}", "\\xc0"}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
