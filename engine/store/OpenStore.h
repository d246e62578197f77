#pragma once
// The app's way to get its store: saved to dataDir/store.db, or in memory with a warning when that cannot be.
#include <memory>
#include <string>

#include "engine/store/KeyValueStore.h"

namespace engine {

// Opens the store in dataDir (the app passes --data-dir, or DefaultDataDirectory()). Never fails: a damaged
// file is moved aside and an unusable directory gives a memory-only store, each with a warning in the log.
std::unique_ptr<KeyValueStore> OpenStore(const std::string& dataDir);

}  // namespace engine
