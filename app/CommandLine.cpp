#include "app/CommandLine.h"

#include <charconv>
#include <string_view>

namespace app {

namespace {

template <class T>
bool ParseNumber(std::string_view text, T& out) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::string Usage() {
    return "Usage: skyrail [options]\n"
           "  --headless         run without a window or sound device, unpaced, 1/30 s per frame\n"
           "  --frames N         stop after N frames\n"
           "  --screenshot PATH  write the last frame as a PNG (windowed runs)\n"
           "  --data-dir DIR     keep settings and progress in DIR instead of the user's data folder\n"
           "  --seed N           seed the random source for a repeatable run\n"
           "  --scene NAME       start in the named scene (\"demo\" is the engine's test scene)\n"
           "  --level N          start straight into level N (0 to 79)\n"
           "  --bot              the built-in player plays the level and reports it as a JSON line\n"
           "  --help             show this help\n";
}

ParseResult ParseCommandLine(int argc, const char* const* argv) {
    ParseResult r;
    Options& o = r.options;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        auto value = [&](std::string_view& out) {
            if (i + 1 >= argc) {
                r.error = std::string(arg) + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string_view v;
        if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--bot") {
            o.bot = true;
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--frames") {
            if (!value(v)) return r;
            if (!ParseNumber(v, o.frames) || o.frames < 0) {
                r.error = "--frames needs a whole number of frames, 0 or more, not \"" + std::string(v) + "\"";
                return r;
            }
        } else if (arg == "--screenshot") {
            if (!value(v)) return r;
            if (v.empty()) {
                r.error = "--screenshot needs a file path";
                return r;
            }
            o.screenshot = std::string(v);
        } else if (arg == "--data-dir") {
            if (!value(v)) return r;
            if (v.empty()) {
                r.error = "--data-dir needs a directory";
                return r;
            }
            o.dataDir = std::string(v);
        } else if (arg == "--seed") {
            if (!value(v)) return r;
            uint64_t seed = 0;
            if (!ParseNumber(v, seed)) {
                r.error = "--seed needs a whole number, 0 or more, not \"" + std::string(v) + "\"";
                return r;
            }
            o.seed = seed;
        } else if (arg == "--level") {
            if (!value(v)) return r;
            if (!ParseNumber(v, o.level) || o.level < 0 || o.level > 79) {
                r.error = "--level needs a level number from 0 to 79, not \"" + std::string(v) + "\"";
                return r;
            }
        } else if (arg == "--scene") {
            if (!value(v)) return r;
            o.scene = std::string(v);
        } else {
            r.error = "unknown option \"" + std::string(arg) + "\"";
            return r;
        }
    }
    if (o.level >= 0 && !o.scene.empty()) r.error = "--level and --scene cannot be used together";
    return r;
}

}  // namespace app
