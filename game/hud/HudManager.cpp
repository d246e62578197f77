#include "game/hud/HudManager.h"

namespace skyrail {

void HudManager::ChangeLayout(int windowIndex) {
    currentWindow = windowIndex;
}

void HudManager::Awake() {
    instance = this;
}

void HudManager::OnDestroy() {
    if (instance == this) instance.Reset();
}

}  // namespace skyrail
