/*
 * Turns a finished level into power-up stock. LevelCompleted goes on only if the level is in range
 * and its stored flag is still 0, takes the units from ForFirstClear, adds them to the stored
 * counts and sets the flag last. A second call for the same level therefore returns an empty
 * result and adds nothing.
 */
#include "game/powerups/PowerUpRewards.h"

#include "engine/store/KeyValueStore.h"
#include "game/core/Campaign.h"
#include "game/core/SettingsManager.h"
#include "game/powerups/PowerUpManager.h"

namespace skyrail {

bool PowerUpRewards::Earned::Any() const {
    for (int n : units) {
        if (n > 0) return true;
    }
    return false;
}

std::string PowerUpRewards::Earned::Text() const {
    std::string text;
    for (int i = 0; i < kKinds; ++i) {
        if (units[static_cast<size_t>(i)] <= 0) continue;
        // The gap goes in only once something has been written, so skipped kinds leave no stray
        // spaces before or between entries.
        if (!text.empty()) text += "  ";
        text += "+" + std::to_string(units[static_cast<size_t>(i)]) + " " + PowerUpManager::PowerUpName(i);
    }
    return text;
}

bool PowerUpRewards::IsBossLevel(int level) {
    return Campaign::IsBossLevel(level);
}

PowerUpRewards::Earned PowerUpRewards::ForFirstClear(int level) {
    Earned earned;
    if (level < 0 || level > SettingsManager::kLastLevel) return earned;
    if (IsBossLevel(level)) {
        earned.units.fill(1);
    } else {
        // Level 12 gives 12 % 5 = 2, so one unit of index 2. The range check above keeps the
        // remainder from being negative.
        earned.units[static_cast<size_t>(level % kKinds)] = 1;
    }
    return earned;
}

PowerUpRewards::Earned PowerUpRewards::LevelCompleted(int level) {
    if (level < 0 || level > SettingsManager::kLastLevel || SettingsManager::GetLevelCleared(level) != 0)
        return {};
    Earned earned = ForFirstClear(level);
    for (int i = 0; i < kKinds; ++i) {
        const std::string id = PowerUpManager::PowerUpId(i);
        if (int n = earned.units[static_cast<size_t>(i)]; n > 0)
            SettingsManager::SetPowerUpCount(id, SettingsManager::GetPowerUpCount(id) + n);
    }
    // The flag's setter flushes, so the stock reaches the disk with it.
    SettingsManager::SetLevelCleared(level, 1);
    return earned;
}

}  // namespace skyrail
