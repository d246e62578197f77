#pragma once
// The skyrail command line.
#include <cstdint>
#include <optional>
#include <string>

namespace app {

struct Options {
    bool headless = false;
    int frames = -1;  // -1: until the game quits
    std::string screenshot;
    std::string dataDir;
    std::optional<uint64_t> seed;
    std::string scene;  // a scene to start in instead of the menu
    int level = -1;     // 0..79: start straight into this level
    bool bot = false;   // the built-in player takes the controls
    bool help = false;
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the line was understood
};

ParseResult ParseCommandLine(int argc, const char* const* argv);
std::string Usage();

}  // namespace app
