/*
 * Replays a recorded run by putting the world into the recorded start and then stepping it with
 * the recorded input, random draws and frame times. Two cursors move forward together, one over
 * the frames and one over the sparser checksums. A difference in state is noted but does not stop
 * the playback.
 */
#include "app/replay/Playback.h"

#include "app/CommandLine.h"
#include "app/replay/StateHash.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "game/core/LoadingManager.h"
#include "game/core/SurvivorManager.h"

namespace app::replay {

Playback::Playback(engine::World& world, const Replay& replay) : world_(world), replay_(replay) {}

bool Playback::CanStart(engine::World& world, const Replay& replay) {
    return world.HasScene(replay.header.startScene);
}

bool Playback::OtherBuild() const {
    return replay_.header.build != VersionLine();
}

void Playback::Start() {
    const Header& h = replay_.header;
    if (h.screenWidth > 0 && h.screenHeight > 0) {
        world_.screen().width = h.screenWidth;
        world_.screen().height = h.screenHeight;
    }
    world_.SetQualityLevel(h.quality);
    skyrail::LoadingManager::gameType = static_cast<skyrail::LoadingManager::GameType>(h.mode);
    skyrail::SurvivorManager::runCity = h.runCity;
    skyrail::SurvivorManager::runSeed = h.runSeed;
    world_.LoadSceneNow(h.startScene);
    // The recording noted the random source once its start scene stood.
    engine::Random::SetState(h.random);
}

void Playback::Step() {
    if (Done()) return;
    const replay::Frame& f = replay_.frames[next_];
    engine::Input& input = world_.input();
    input.SetFedState(f.input.data(), f.input.size());
    // Numbers drawn between the recorded frames are drawn and thrown away here, before the step,
    // so that the step starts from the same random state.
    for (uint32_t i = 0; i < f.outsideDraws; ++i) engine::Random::Next();
    if (f.screenWidth > 0 && f.screenHeight > 0) {
        world_.screen().width = f.screenWidth;
        world_.screen().height = f.screenHeight;
    }
    world_.SetQualityLevel(f.quality);
    world_.Step(f.seconds);
    const int frame = static_cast<int>(next_);
    ++next_;
    while (nextChecksum_ < replay_.checksums.size() && replay_.checksums[nextChecksum_].frame < frame)
        ++nextChecksum_;
    if (nextChecksum_ < replay_.checksums.size() && replay_.checksums[nextChecksum_].frame == frame) {
        // The first difference is the one kept; after it the state is no longer hashed, though the
        // checksum cursor still moves on.
        if (!desync_ && StateHash(world_) != replay_.checksums[nextChecksum_].hash) desync_ = frame;
        ++nextChecksum_;
    }
}

}  // namespace app::replay
