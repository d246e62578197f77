/*
 * Writes the stored power-up counts into text labels, on creation and at each Refresh.
 */
#include "game/powerups/PowerUpsCount.h"

#include <string>

#include "engine/ui/Text.h"
#include "game/core/SettingsManager.h"
#include "game/powerups/PowerUpManager.h"

namespace skyrail {

void PowerUpsCount::Awake() {
    Refresh();
}

void PowerUpsCount::Refresh() {
    for (size_t i = 0; i < listTexts.size(); ++i) {
        // An unset label leaves a gap without shifting the others, as the index picks the kind.
        if (!listTexts[i]) continue;
        int count = SettingsManager::GetPowerUpCount(PowerUpManager::PowerUpId(static_cast<int>(i)));
        listTexts[i]->SetString(std::to_string(count));
    }
}

}  // namespace skyrail
