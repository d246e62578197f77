#pragma once
// A group of spike wheels, due when the wave counter announced by AsteroidSpawner::onSpawnChanged reaches
// `indexSpawn`.
#include <optional>
#include <vector>

#include "game/enemies/EnemySpawn.h"

namespace skyrail {

struct EnemySpawnList {
    std::vector<EnemySpawn> enemySpawnList;  // the entries, created in order
    int indexSpawn = 0;

    EnemySpawnList() = default;
    // Throws ArgumentMissing("enemySpawnList") without a list (an empty list is a list).
    EnemySpawnList(std::optional<std::vector<EnemySpawn>> enemySpawnList_, int indexSpawn_);
};

}  // namespace skyrail
