#pragma once
// When the bot spends a power-up, and which: on a boss whatever hurts it most, on a dense wave or a chain of
// wheels the ones that sweep the rail (for a thorough player).
#include <array>

#include "app/bot/Skill.h"
#include "app/bot/Snapshot.h"

namespace app::bot {

// What the robot faces when it thinks of a power-up.
struct Situation {
    bool bossOpen = false;   // a boss that shots can hurt now
    int asteroids = 0;       // asteroids on their way down
    int wheels = 0;          // spike wheels on the rail
    int missilesNear = 0;    // boss missiles within a pulsar's reach of the robot
    bool prism = false;      // the boss is the Prism
};
Situation SituationOf(const Snapshot& look);
// The power-up (index 0 to 4) a player would spend now, of those `ready` (in stock, no cooldown); -1 for
// none. `thorough` is a player who also spends them on waves and wheels, not just on a boss.
int ChoosePowerUp(const Situation& now, const std::array<bool, 5>& ready, bool thorough);
// The same for a player of `skill` in the look; `keepsShields` on a boss level before its boss, where an
// expert keeps them for the boss unless the waves have worn the robot down.
int PowerUpToSpend(const Snapshot& look, const Skill& skill, bool keepsShields);

}  // namespace app::bot
