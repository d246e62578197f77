/*
 * Picks SQLite as the store behind the interface; the caller owns the result.
 */
#include "engine/store/OpenStore.h"

#include "engine/store/SqliteStore.h"

namespace engine {

std::unique_ptr<KeyValueStore> OpenStore(const std::string& dataDir) {
    return std::make_unique<SqliteStore>(dataDir);
}

}  // namespace engine
