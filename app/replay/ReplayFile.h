#pragma once
// A recorded level run: what drove it (the build, the seed, the level and mode, the stored settings it read,
// and per frame the frame time and the input) and a checksum of the game's state every second, to tell
// whether a playback stays with the run.
//
// The file: "SKYREPLY", a format byte, the header (its length, its bytes, their CRC-32), then a stream of
// records: a frame that differs from the one before it (flags, then only what changed: the frame time, the
// bytes of the input that changed, the random draws made outside the game's step, the screen), a run of up
// to 128 frames equal to the one before (one byte), a checksum after a frame, and the closing record with the
// run's ending, its frame count and score, and "END!". A file without the closing record is cut short.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/store/StoreValue.h"

namespace app::replay {

inline constexpr unsigned char kFormat = 1;
// The file name ending of a replay.
inline constexpr const char* kExtension = ".skyreplay";

struct Setting {
    std::string key;
    engine::StoreValue value;
};

struct Header {
    std::string build;  // the version line of the build that recorded it
    uint64_t seed = 0;
    int level = -1;     // the selected level when the run began
    int mode = 0;       // the game type the run was loaded for
    std::string startScene;
    int botSkill = -1;  // the bot's skill (BotSkill) when it played, -1 for a person
    float fixedFrameTime = 0.f;  // the bot's frame time, 0 for a person's measured frames
    int screenWidth = 0;
    int screenHeight = 0;
    int quality = 0;
    std::array<uint32_t, 4> random{};
    std::vector<Setting> settings;  // the stored values the run started from, by key
    int runCity = 0;                // a survivor run's city and the seed of its waves
    uint64_t runSeed = 0;
};

struct Frame {
    float seconds = 0.f;                // real time the frame took
    std::vector<unsigned char> input;   // the input state it was fed (engine::Input::FedState)
    uint32_t outsideDraws = 0;          // random numbers drawn between the last frame and this one, outside it
    int screenWidth = 0;
    int screenHeight = 0;
    int quality = 0;
};

struct Checksum {
    int frame = 0;  // after this frame (counted from 0)
    uint64_t hash = 0;
};

enum class Ending : unsigned char { Finished = 0, Quit = 1, Crash = 2 };
enum class Outcome : unsigned char { None = 0, Complete = 1, Failed = 2 };

struct Summary {
    Ending ending = Ending::Finished;
    int frames = 0;
    int score = 0;
    Outcome outcome = Outcome::None;
};

struct Replay {
    Header header;
    std::vector<Frame> frames;
    std::vector<Checksum> checksums;
    Summary summary;
    // Where in the file each frame's first changed input byte is, -1 for a frame without one (for tools
    // that look into a file).
    std::vector<long long> inputOffsets;
};

// Writes a run as it goes, in memory.
class Writer {
public:
    explicit Writer(const Header& header);
    // Stored values that the run read later than its start and that its header must carry too.
    void AddSettings(const std::vector<Setting>& settings);
    const Header& header() const { return header_; }
    void AddFrame(const Frame& frame);
    // A checksum of the state after the last frame added.
    void AddChecksum(uint64_t hash);
    int Frames() const { return frames_; }
    // The whole file with the closing record.
    std::vector<unsigned char> Finish(const Summary& summary) const;
    // The same for a crash handler, straight to an open file with write(2) only: no allocation, no lock.
    bool WriteCrashCopy(int fd, int score) const noexcept;

private:
    void FlushRun();
    void WriteHead();
    Header header_;
    std::vector<unsigned char> head_;   // the file up to the first frame
    std::vector<unsigned char> bytes_;  // the frames so far
    Frame last_;
    bool haveLast_ = false;
    int run_ = 0;  // frames equal to the last, not yet written
    int frames_ = 0;
};

struct ReadResult {
    std::optional<Replay> replay;
    std::string error;  // what is wrong with the file, for the player
};

// `name` is how messages call the file.
ReadResult Read(const std::vector<unsigned char>& bytes, const std::string& name);
ReadResult ReadFile(const std::string& path);
// Only the closing record of a file (to compare kept runs without reading them whole).
std::optional<Summary> ReadSummary(const std::string& path);
// Writes through a temporary file and a rename, so that a file is either the old or the new one.
bool WriteFileAtomically(const std::string& path, const std::vector<unsigned char>& bytes, std::string* error);

}  // namespace app::replay
