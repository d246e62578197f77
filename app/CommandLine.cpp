/*
 * Turns the program's arguments into an Options value or a single error message, and builds the
 * help and version texts. ParseCommandLine walks the arguments once, left to right, and returns at
 * the first bad one. Checks on combinations run only after the loop, on the final values, so the
 * order of the options does not matter to them. Numbers go through ParseNumber, whose refusals
 * NumberError puts into words. An option that was not given keeps its default in Options, and the
 * combination checks read −1 or an empty string there as "not given".
 */
#include "app/CommandLine.h"

#include <charconv>
#include <limits>
#include <string_view>

#include "engine/core/Log.h"
#include "game/core/Campaign.h"

namespace app {

namespace {

// The two refusals are kept apart because NumberError words them differently.
enum class Number { OK, NOT_A_NUMBER, OUT_OF_RANGE };

// A whole number in [low, high]. Digits that do not fit the type, or a value outside the range, are out of
// range; anything that is not a whole number at all is not a number.
template <class T>
Number ParseNumber(std::string_view text, T low, T high, T& out) {
    // This has to come before front(), which is undefined on an empty view.
    if (text.empty()) return Number::NOT_A_NUMBER;
    const bool negative = text.front() == '-';
    // Only unsigned types, here the seed, take this branch. For a signed type from_chars reads the
    // minus itself, and the range check further down refuses what is too low.
    if constexpr (std::numeric_limits<T>::is_signed == false) {
        // from_chars refuses a sign for an unsigned type; a negative whole number is still a number.
        if (negative) {
            // Reads the digits after the minus only to learn whether they form a number; the
            // magnitude itself is thrown away. "-5" is out of range, while "-5x" and "--5" are not
            // numbers because from_chars stops before the end.
            uint64_t magnitude = 0;
            auto [end, ec] = std::from_chars(text.data() + 1, text.data() + text.size(), magnitude);
            // A lone "-" leaves nothing to read, so end already equals the end of the text; the
            // size test is what rejects it.
            const bool digits = end == text.data() + text.size() && text.size() > 1;
            return digits && (ec == std::errc() || ec == std::errc::result_out_of_range)
                       ? Number::OUT_OF_RANGE
                       : Number::NOT_A_NUMBER;
        }
    }
    // Parsed into a local so that a refused number leaves the caller's option as it was.
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: "12x" stops at the x, and "+5" and " 5" stop at once, since
    // from_chars takes neither a plus nor leading spaces. When digits overflow the type,
    // from_chars still moves past all of them, so "99999999999" for an int gets by here and is
    // refused as out of range below.
    if (end != text.data() + text.size() || (ec != std::errc() && ec != std::errc::result_out_of_range))
        return Number::NOT_A_NUMBER;
    // On overflow from_chars leaves value untouched, here 0, which would pass the bounds of
    // --frames; the error code therefore has to be tested as well as the bounds.
    if (ec == std::errc::result_out_of_range || value < low || value > high) return Number::OUT_OF_RANGE;
    out = value;
    return Number::OK;
}

// An argument as an error message quotes it: escaped, and cut short when long.
std::string Shown(std::string_view text) {
    return engine::Log::Printable(text, 80);
}

// The message for a number that was refused: `what` says what was wanted, `range` its bounds.
std::string NumberError(std::string_view option, std::string_view text, Number why, std::string_view what,
                        std::string_view range) {
    // Call this only for a refused number: whatever is not OUT_OF_RANGE gets the second wording.
    // "--campaign 0" gives "--campaign 0 is out of range: a whole number of level runs from 1 to
    // 2147483647", while "--campaign x" gives "--campaign needs a whole number of level runs from
    // 1 to 2147483647, not "x"".
    if (why == Number::OUT_OF_RANGE) {
        return std::string(option) + " " + Shown(text) + " is out of range: " + std::string(what) +
               " from " + std::string(range);
    }
    return std::string(option) + " needs " + std::string(what) + " from " + std::string(range) + ", not \"" +
           Shown(text) + "\"";
}

}  // namespace

// The names are string literals, so the caller never frees them. EXPERT leaves the switch for the
// final return, which gives every path a result, and there is no default label, so a compiler can
// warn when a new skill is not handled.
const char* BotSkillName(BotSkill skill) {
    switch (skill) {
        case BotSkill::NOVICE:
            return "novice";
        case BotSkill::AVERAGE:
            return "average";
        case BotSkill::EXPERT:
            break;
    }
    return "expert";
}

// Only the highest level is taken from Campaign. The other ranges, the defaults and the exit
// statuses are written out by hand, so a change to the parser or to the kExit constants has to be
// made in this text too.
std::string Usage() {
    return "Usage: skyrail [options]\n"
           "  --headless         run without a window or sound device, unpaced, 1/30 s per frame\n"
           "  --frames N         stop after N frames\n"
           "  --screenshot PATH  write the last frame as a PNG (windowed runs only)\n"
           "  --data-dir DIR     keep settings and progress in DIR instead of the user's data folder\n"
           "  --seed N           seed the random source for a repeatable run\n"
           "  --scene NAME       start in the named scene (\"demo\" is the engine's test scene)\n"
           "  --level N          start straight into level N (0 to " +
           std::to_string(skyrail::Campaign::kLastLevel) + ")\n"
           "  --mode MODE        challenge (the levels, the default) or survivor: straight into a run of\n"
           "                     waves without end that lasts until the robot dies (--seed decides them)\n"
           "  --city C           the city of a survivor run: 0 (the first, the default) or 1 (the second)\n"
           "  --bot              the built-in player plays and reports each level run as a JSON line:\n"
           "                     with --level that level alone, else on through the menu, level after\n"
           "                     level, until the last level is cleared\n"
           "  --bot-skill SKILL  how well it plays: novice, average or expert (the default)\n"
           "  --campaign K       with --bot: stop after K level runs (a failed run and its retry are two);\n"
           "                     with --level N the first of them is level N\n"
           "  --fps N            30 or 60 frames a second: headless and bot frames of 1/N s (else 1/30 s),\n"
           "                     and the window's pace (else the rate chosen in the options)\n"
           "  --replay FILE      play a recorded run back (the data folder's replays/ keeps the last 20 runs\n"
           "                     and the best run of every level): in a window, Space pauses, Right steps,\n"
           "                     1, 2 and 4 set the speed, Escape ends; with --headless it prints the run's\n"
           "                     JSON line with \"replay\": \"match\", or \"desync\" and the first frame that differs\n"
           "  --version          show the version\n"
           "  --help             show this help\n"
           "Exit status: 0 done, 1 the window, renderer or screenshot failed, 2 a bad command line,\n"
           "3 the bot's run had not ended after 20 minutes of game time, or it found no way on through\n"
           "the menu, 4 a level's wave file could not be loaded, 5 the replay file could not be played (not a\n"
           "replay, cut short or damaged; nothing was played), 6 a headless replay left the recorded run.\n";
}

// An fps of 0 means --fps was not given, so the test also keeps the division away from zero. With
// 60 a frame lasts 1/60 s.
float FixedFrameTime(const Options& options) {
    return options.fps > 0 ? 1.f / static_cast<float>(options.fps) : 1.f / 30.f;
}

std::string VersionLine() {
    return std::string("skyrail ") + SKYRAIL_VERSION;
}

// Look at error before using options: after a failure they hold whatever was read up to that
// point. An option given twice keeps its last value. --help and --version only set a flag, so a
// bad argument after them is still an error.
ParseResult ParseCommandLine(int argc, const char* const* argv) {
    ParseResult r;
    Options& o = r.options;
    // argv[0] is the program's name, so the options start at 1.
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // Fetches the value of the current option and moves i onto it, so the loop's own ++i then
        // goes past it. The next argument is taken as it stands, even when it starts with a dash;
        // that is how "--seed -5" reaches ParseNumber and is reported as out of range.
        auto value = [&](std::string_view& out) {
            if (i + 1 >= argc) {
                r.error = std::string(arg) + " needs a value";  // a known option: short
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string_view v;
        if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--version") {
            o.version = true;
        } else if (arg == "--bot") {
            o.bot = true;
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--frames") {
            if (!value(v)) return r;
            // The lower bound of 0 keeps −1, "until the game quits", out of reach of the command
            // line. 0 itself is accepted, and RunHeadless then ends without running a frame.
            if (Number n = ParseNumber(v, 0, std::numeric_limits<int>::max(), o.frames); n != Number::OK) {
                r.error = NumberError(arg, v, n, "a whole number of frames", "0 to 2147483647");
                return r;
            }
        } else if (arg == "--screenshot") {
            if (!value(v)) return r;
            // An empty path would look the same as no --screenshot at all in the checks below, so
            // it is refused here. The same holds for --replay and --scene.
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
            // Options keeps the seed as an optional, because every value including 0 is a valid
            // seed. It is parsed into a plain number first and stored only when good; "--seed 0"
            // thus still counts as given when --replay checks for it.
            uint64_t seed = 0;
            if (Number n = ParseNumber(v, uint64_t{0}, std::numeric_limits<uint64_t>::max(), seed);
                n != Number::OK) {
                r.error = NumberError(arg, v, n, "a whole number", "0 to 18446744073709551615");
                return r;
            }
            o.seed = seed;
        } else if (arg == "--level") {
            if (!value(v)) return r;
            // Level 0 is a real level, so later code tests level >= 0, not level > 0, to see
            // whether one was given.
            if (Number n = ParseNumber(v, 0, skyrail::Campaign::kLastLevel, o.level); n != Number::OK) {
                r.error = NumberError(arg, v, n, "a level number", "0 to " + std::to_string(skyrail::Campaign::kLastLevel));
                return r;
            }
        } else if (arg == "--mode") {
            if (!value(v)) return r;
            if (v == "challenge") {
                o.mode = GameMode::CHALLENGE;
            } else if (v == "survivor") {
                o.mode = GameMode::SURVIVOR;
            } else {
                r.error = "--mode needs challenge or survivor, not \"" + Shown(v) + "\"";
                return r;
            }
        } else if (arg == "--city") {
            if (!value(v)) return r;
            // City 0 and no city at all stay distinct (0 and −1), so "--city 0" without --mode
            // survivor is still refused below.
            if (Number n = ParseNumber(v, 0, skyrail::Campaign::kLastCity, o.city); n != Number::OK) {
                r.error = NumberError(arg, v, n, "a city number", "0 to 1");
                return r;
            }
        } else if (arg == "--campaign") {
            if (!value(v)) return r;
            // Starting at 1 lets the checks below and PlaysThroughMenus read campaign > 0 as
            // "given".
            if (Number n = ParseNumber(v, 1, std::numeric_limits<int>::max(), o.campaign); n != Number::OK) {
                r.error = NumberError(arg, v, n, "a whole number of level runs", "1 to 2147483647");
                return r;
            }
        } else if (arg == "--bot-skill") {
            if (!value(v)) return r;
            if (v == "novice") {
                o.botSkill = BotSkill::NOVICE;
            } else if (v == "average") {
                o.botSkill = BotSkill::AVERAGE;
            } else if (v == "expert") {
                o.botSkill = BotSkill::EXPERT;
            } else {
                r.error = "--bot-skill needs novice, average or expert, not \"" + Shown(v) + "\"";
                return r;
            }
        } else if (arg == "--fps") {
            if (!value(v)) return r;
            // Compared as text, so "030" or "60.0" is refused, and the assignment below has only
            // two cases left.
            if (v != "30" && v != "60") {
                r.error = "--fps needs 30 or 60 frames a second, not \"" + Shown(v) + "\"";
                return r;
            }
            o.fps = v == "30" ? 30 : 60;
        } else if (arg == "--replay") {
            if (!value(v)) return r;
            if (v.empty()) {
                r.error = "--replay needs a replay file";
                return r;
            }
            o.replay = std::string(v);
        } else if (arg == "--scene") {
            if (!value(v)) return r;
            if (v.empty()) {
                r.error = "--scene needs a scene name";
                return r;
            }
            o.scene = std::string(v);
        } else {
            // A bare word that is not the value of an option ends up here too: there are no
            // positional arguments.
            r.error = "unknown option \"" + Shown(arg) + "\"";
            return r;
        }
    }
    // The chain reports the first conflict it finds, even when there are several. A new option
    // that clashes with others needs its test here, not in the loop, where a later argument could
    // still change the outcome.
    const bool survivor = o.mode == GameMode::SURVIVOR;
    if (o.city >= 0 && !survivor) {
        r.error = "--city needs --mode survivor: a level's number already says its city";
    } else if (survivor && o.level >= 0) {
        r.error = "--mode survivor and --level cannot be used together: a survivor run has no levels";
    } else if (survivor && !o.scene.empty()) {
        r.error = "--mode survivor and --scene cannot be used together: the run plays in its city's scene";
    } else if (survivor && o.campaign > 0) {
        r.error = "--mode survivor and --campaign cannot be used together: a survivor run is one run";
    } else if (!o.replay.empty() &&
               (o.bot || survivor || o.level >= 0 || !o.scene.empty() || o.campaign > 0 || o.seed)) {
        // The recording says what was played, by whom and from which seed.
        r.error = "--replay plays the recorded run as it was: it cannot be used with --bot, --mode, --city, "
                  "--level, --scene, --campaign or --seed";
    } else if (o.level >= 0 && !o.scene.empty()) {
        // Both say where the game starts. This pair is refused with or without --bot.
        r.error = "--level and --scene cannot be used together";
    } else if (o.campaign > 0 && !o.bot) {
        // Nobody would play the runs.
        r.error = "--campaign needs --bot: the built-in player plays the runs it counts";
    } else if (o.campaign > 0 && !o.scene.empty()) {
        // --campaign together with --level passes: the level is then the first run of the
        // campaign.
        r.error = "--campaign and --scene cannot be used together: a campaign starts in the menu or a level";
    } else if (o.headless && !o.screenshot.empty()) {
        // A headless run draws nothing, so there would be no picture to write.
        r.error = "--screenshot needs a window: a --headless run draws nothing to write";
    }
    return r;
}

}  // namespace app
