/*
 * Builds a spike-wheel group from its entries and due value, moving the vector out and throwing
 * when the optional holds none.
 */
#include "game/enemies/EnemySpawnList.h"

#include <utility>

#include "game/enemies/ArgumentMissing.h"

namespace skyrail {

EnemySpawnList::EnemySpawnList(std::optional<std::vector<EnemySpawn>> enemySpawnList_, int indexSpawn_)
    : indexSpawn(indexSpawn_) {
    if (!enemySpawnList_) throw ArgumentMissing("enemySpawnList");
    enemySpawnList = std::move(*enemySpawnList_);
}

}  // namespace skyrail
