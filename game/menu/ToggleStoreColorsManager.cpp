/*
 * Awake takes over the shared instance; OnDestroy clears it only while it is still its own.
 */
#include "game/menu/ToggleStoreColorsManager.h"

namespace skyrail {

void ToggleStoreColorsManager::Awake() {
    instance_ = this;
}

void ToggleStoreColorsManager::OnDestroy() {
    if (instance_.Get() == this) instance_.Reset();
}

}  // namespace skyrail
