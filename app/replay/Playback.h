#pragma once
// Plays a recorded run back in a world: lays the recorded start (the scene, the mode, the random source,
// the screen), then frame after frame feeds the recorded input and frame time and steps the world, and
// compares the game's state with the recording's checksums.
#include <optional>
#include <string>

#include "app/replay/ReplayFile.h"

namespace engine {
class World;
}

namespace app::replay {

class Playback {
public:
    // The replay must outlive the playback. The world's store must already hold the recorded settings.
    Playback(engine::World& world, const Replay& replay);

    // Whether the world has the scene the run started in (a replay of another game's content has not).
    static bool CanStart(engine::World& world, const Replay& replay);
    // Loads the start scene and lays the recorded start. Call once, before the first Step.
    void Start();

    bool Done() const { return next_ >= replay_.frames.size(); }
    // Feeds the next frame, steps the world and checks the state when the recording has a checksum there.
    void Step();
    // Frames stepped so far.
    int Frame() const { return static_cast<int>(next_); }
    int Frames() const { return static_cast<int>(replay_.frames.size()); }
    // The first frame (from 0) after which the state differed from the recording's.
    std::optional<int> DesyncFrame() const { return desync_; }
    // Whether the recording came from another build.
    bool OtherBuild() const;
    const Replay& replay() const { return replay_; }

private:
    engine::World& world_;
    const Replay& replay_;
    size_t next_ = 0;
    size_t nextChecksum_ = 0;
    std::optional<int> desync_;
};

}  // namespace app::replay
