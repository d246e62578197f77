#pragma once
// Records every level run of a session as it plays: from the loading scene of a run to the next loading
// scene or the menu, each frame's time and input, with a checksum of the game's state every second. A
// finished run goes to the shelf of kept replays; one under way when the game crashes is written by the
// crash handler from memory.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "app/replay/ReplayFile.h"
#include "app/replay/ReplayShelf.h"

namespace engine {
class World;
}

namespace app::replay {

class SessionStore;

class Recorder {
public:
    struct Driver {
        int botSkill = -1;            // BotSkill when the bot plays, -1 for a person
        float fixedFrameTime = 0.f;   // the bot's frame time
        uint64_t seed = 0;
    };

    Recorder(engine::World& world, SessionStore& store, const std::string& dataDir, Driver driver);
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // Right before the world's step: the frame as it will be stepped.
    void BeforeStep(float seconds);
    // Right after it: a checksum when one is due, and the start or end of a run.
    void AfterStep();
    // The session ends: a run under way is kept as it stands.
    void Close();
    // Ends the run under way now (the player asked to watch it) and keeps it; returns the path of the last
    // run kept.
    std::string FinishRun();

    // The path of the last run kept, empty before the first.
    const std::string& LastKept() const { return lastKept_; }
    ReplayShelf& Shelf() { return shelf_; }
    bool Recording() const { return writer_ != nullptr; }

    // For the crash handler: writes the run under way to an open file with async-signal-safe calls only.
    // False when no run is under way.
    static bool WriteCrashCopy(int fd) noexcept;
    // The level and frame of the run under way, -1 when none (for the crash report).
    static int CrashLevel() noexcept;
    static int CrashFrame() noexcept;

private:
    void Begin();
    void End(Ending ending);

    engine::World& world_;
    SessionStore& store_;
    ReplayShelf shelf_;
    Driver driver_;
    std::unique_ptr<Writer> writer_;
    std::array<uint32_t, 4> mark_{};  // the random source after the last step
    std::string lastScene_;
    std::string lastKept_;
    int score_ = 0;
    Outcome outcome_ = Outcome::None;
    std::string boardRun_;  // the name a board place gave the run under way; empty for none
};

}  // namespace app::replay
