/*
 * Answers account and score queries from environment variables and the stored settings, keeping no
 * state between calls.
 */
#include "game/hud/GamesService.h"

#include <cstdlib>
#include <string>

#include "game/core/SettingsManager.h"

namespace skyrail {

namespace {

// The variable's value, or empty when it is unset.
std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    // A std::string must not be built from the null that getenv gives for an unset variable.
    return value ? std::string(value) : std::string();
}

}  // namespace

bool GamesService::IsSignedIn() {
    return true;
}

std::string GamesService::UserName() {
    for (const char* variable : {"USER", "LOGNAME"}) {
        std::string name = Environment(variable);
        if (!name.empty()) return name;
    }
    return kDefaultUserName;
}

std::vector<GamesService::LeaderboardEntry> GamesService::Leaderboard() {
    std::vector<LeaderboardEntry> entries;
    entries.reserve(SettingsManager::kLastLevel + 1);
    // Scores are looked up by the level number as decimal text, the key EndWindow stores them
    // under.
    for (int level = 0; level <= SettingsManager::kLastLevel; ++level)
        entries.push_back({level, SettingsManager::GetChallengeScore(std::to_string(level))});
    return entries;
}

}  // namespace skyrail
