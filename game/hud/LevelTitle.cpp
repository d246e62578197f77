#include "game/hud/LevelTitle.h"

#include <algorithm>

#include "game/core/GameManager.h"
#include "game/core/SettingsManager.h"

namespace skyrail {

std::string LevelTitle::Of(int level) {
    level = std::clamp(level, 0, SettingsManager::kLastLevel);
    const int firstCity = GameManager::kLevelsInFirstCity;
    const bool second = level >= firstCity;
    const int inCity = second ? level - firstCity : level;
    return "City " + std::to_string(second ? 2 : 1) + " \u00b7 Level " + std::to_string(inCity + 1);
}

}  // namespace skyrail
