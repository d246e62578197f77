#pragma once
// The checksum of a level run's state that a recording keeps every second: the robot's score, health and
// place, every enemy, boss and pickup's position, and where the random source stands. A playback that comes
// to another checksum after the same frame has left the run.
#include <cstdint>

namespace engine {
class World;
}

namespace app::replay {

uint64_t StateHash(engine::World& world);

// Frames between two checksums.
inline constexpr int kChecksumFrames = 30;

}  // namespace app::replay
