/*
 * Copies the games service's entries into the rows of text whenever the object is enabled, and
 * sums their best scores for the total line.
 */
#include "game/menu/LeaderboardWindow.h"

#include <string>

#include "engine/ui/Text.h"
#include "game/core/Campaign.h"
#include "game/core/SettingsManager.h"
#include "game/hud/GamesService.h"

namespace skyrail {

void LeaderboardWindow::OnEnable() {
    Refresh();
}

void LeaderboardWindow::Refresh() {
    if (textUsername) textUsername->SetString(SettingsManager::PlayerName(GamesService::UserName()));
    const int unlocked = SettingsManager::UnlockedLevels();
    long long total = 0;
    for (const GamesService::LeaderboardEntry& entry : GamesService::Leaderboard()) {
        // Added before the row check, so a level that has no row still counts in the total.
        total += entry.bestScore;
        // A negative level would turn into a huge index here, and the test below drops it just
        // like one past the end.
        const auto slot = static_cast<size_t>(entry.level);
        if (slot >= rows.size()) continue;
        const Row& row = rows[slot];
        // Levels count from 0: with UnlockedLevels() at 3, levels 0 to 3, shown as Level 1 to
        // Level 4, get playedColor.
        const engine::Color color = entry.level <= unlocked ? playedColor : lockedColor;
        if (row.level) {
            const int city = Campaign::CityOfLevel(entry.level);
            row.level->SetString("City " + std::to_string(city + 1) + " \xC2\xB7 Level " +
                                 std::to_string(entry.level + 1));
            row.level->SetColor(color);
        }
        if (row.score) {
            row.score->SetString(entry.bestScore > 0 ? std::to_string(entry.bestScore) : "\xE2\x80\x94");
            row.score->SetColor(color);
        }
    }
    if (textTotal) textTotal->SetString("Total " + std::to_string(total));
}

}  // namespace skyrail
