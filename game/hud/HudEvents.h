#pragma once
// The HUD's two announcements, for listeners that need nothing else of it (the enemies, the robot). They are
// HudManager::OnGameFinished and HudManager::OnVolumeUpdatedInGame: the HUD raises them.
#include "engine/core/Event.h"

namespace skyrail {

struct HudEvents {
    // Raised when the end layout opens: the enemies still on the scene explode silently.
    static inline engine::Event<> OnGameFinished;
    // Raised after the options were saved: the robot reads its volumes again.
    static inline engine::Event<> OnVolumeUpdatedInGame;
};

}  // namespace skyrail
