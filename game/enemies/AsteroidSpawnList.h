#pragma once
// One wave: its asteroids, all created in the same step, and the threshold that lets it start.
#include <optional>
#include <vector>

#include "game/enemies/AsteroidSpawn.h"

namespace skyrail {

struct AsteroidSpawnList {
    // The wave may start only while at most this many asteroids are alive. A negative value on the last wave
    // never lets it start: it marks where the list starts again from wave 0 (AsteroidSpawner::repeat).
    float enemyOnScene;
    std::vector<AsteroidSpawn> enemySpawn;  // in creation order

    // Throws ArgumentMissing("enemySpawn") without a list (an empty list is a list).
    AsteroidSpawnList(float countToNext, std::optional<std::vector<AsteroidSpawn>> enemySpawn_);
};

}  // namespace skyrail
