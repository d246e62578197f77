/*
 * Builds a wave from its threshold and asteroids, moving the vector out of the optional, whose
 * empty state means a missing list.
 */
#include "game/enemies/AsteroidSpawnList.h"

#include <utility>

#include "game/enemies/ArgumentMissing.h"

namespace skyrail {

AsteroidSpawnList::AsteroidSpawnList(float countToNext, std::optional<std::vector<AsteroidSpawn>> enemySpawn_)
    : enemyOnScene(countToNext) {
    if (!enemySpawn_) throw ArgumentMissing("enemySpawn");
    enemySpawn = std::move(*enemySpawn_);
}

}  // namespace skyrail
