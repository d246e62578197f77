#pragma once
// The skyrail command line.
#include <cstdint>
#include <optional>
#include <string>

namespace app {

// What a run plays: the levels, or a survivor run of waves without end in one city.
enum class GameMode { CHALLENGE, SURVIVOR };

// How well the built-in player plays.
enum class BotSkill { NOVICE, AVERAGE, EXPERT };
const char* BotSkillName(BotSkill skill);

struct Options {
    bool headless = false;
    int frames = -1;  // -1: until the game quits
    std::string screenshot;
    std::string dataDir;
    std::optional<uint64_t> seed;
    std::string scene;  // a scene to start in instead of the menu
    int level = -1;     // 0..79: start straight into this level
    GameMode mode = GameMode::CHALLENGE;  // --mode survivor: straight into a survivor run
    int city = -1;      // with --mode survivor: its city, 0 or 1 (0 when not given)
    bool bot = false;   // the built-in player takes the controls
    int campaign = -1;  // with the bot: this many level runs through the menu; -1 until the game ends
    BotSkill botSkill = BotSkill::EXPERT;
    int fps = 0;  // 30 or 60: frames a second (headless and bot frames of 1/fps s, or the window's pace);
                  // 0: headless and bot frames of 1/30 s, the window at the stored rate
    std::string replay;  // a recorded run to play back instead of playing
    bool help = false;
    bool version = false;
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the line was understood
};

ParseResult ParseCommandLine(int argc, const char* const* argv);
// The game time of one headless or bot frame: 1/30 s, or 1/fps s with --fps.
float FixedFrameTime(const Options& options);
std::string Usage();
// "skyrail 0.1": the name and version of this build.
std::string VersionLine();

// The exit statuses of the program.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;  // the window, renderer or screenshot could not be made
inline constexpr int kExitUsage = 2;    // the command line was not understood
inline constexpr int kExitTimeout = 3;  // the bot's run had not ended within its time limit, or the bot
                                        // found no way on through the menu
inline constexpr int kExitContent = 4;  // the game's content is broken: a level's wave file could not be loaded
inline constexpr int kExitReplay = 5;   // the replay file could not be played: not a replay, cut short or damaged
inline constexpr int kExitDesync = 6;   // a headless replay left the recorded run (it reports the frame)

}  // namespace app
