#pragma once
// A replay watched in the middle of a session: the best run of a level from the level selection, the run
// just played from the end window, or the attract mode's run behind the menu's title. It plays in a world of
// its own, beside the session's, which waits as it was (its music goes on, quieter) and takes over again at
// once when the playback ends: at Escape (or, in the attract mode, at any key, click or touch), or a moment
// after the run's end window opened. The replay's world reads and writes an in-memory store laid with the
// run's recorded values: nothing it does reaches the player's store.
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "app/replay/ReplayFile.h"
#include "engine/core/Object.h"

namespace engine {
class World;
}

namespace app {
class Bot;
}

namespace app::replay {

class Playback;

class SessionPlayback {
public:
    explicit SessionPlayback(engine::World& session);
    ~SessionPlayback();
    SessionPlayback(const SessionPlayback&) = delete;
    SessionPlayback& operator=(const SessionPlayback&) = delete;

    // Plays a kept replay; false (and nothing changed) when it cannot be read. `attract`: behind the title
    // band with "Press any key", the music quieter.
    bool Start(const std::string& path, bool attract);
    // The attract mode without a kept run: the bot plays `level` from the session's stored values.
    bool StartBot(int level, uint64_t seed);
    bool Active() const { return world_ != nullptr; }
    // One frame, after the session's input was pumped (the session's world holds the real input): the
    // session's world steps unseen (its sound goes on), the replay's world steps and is drawn. Returns
    // false once the playback has ended and the session's world is back.
    bool Frame(float realSeconds);
    void Stop();

    // Where the game's own statics point: the managers of the world in front, the fade, the store.
    struct Statics;

private:
    bool Open(const std::vector<Setting>& settings, bool attract);
    void AddOverlay(bool attract);
    bool AnyInput() const;

    engine::World& session_;
    std::unique_ptr<engine::World> world_;
    std::optional<Replay> replay_;
    std::unique_ptr<Playback> playback_;
    std::unique_ptr<Bot> bot_;
    std::unique_ptr<Statics> sessionStatics_;
    std::unique_ptr<Statics> replayStatics_;
    bool attract_ = false;
    float sessionFade_ = 1.f;
    float endHold_ = -1.f;  // real seconds since the run's end window opened, -1 before
    float behind_ = 0.f;    // real time not yet played
};

}  // namespace app::replay
