#pragma once
// The games service as Skyrail has it: a local one. The player is the local account of the computer, named
// after the system's user (USER, else LOGNAME, else "Player"), and is always signed in. Its leaderboard is
// the stored best score of every level.
#include <string>
#include <vector>

namespace skyrail {

class GamesService {
public:
    // The name used when the system gives none.
    static constexpr const char* kDefaultUserName = "Player";

    // One line of the leaderboard: a level and its stored best score (0 when it has none).
    struct LeaderboardEntry {
        int level = 0;
        int bestScore = 0;
        bool operator==(const LeaderboardEntry&) const = default;
    };

    // Whether the local user is signed in: always, the account is the computer's own.
    static bool IsSignedIn();
    // The local user's name: the USER environment variable, else LOGNAME, else "Player" (empty values count
    // as unset).
    static std::string UserName();
    // Every level from 0 to the last one, in order, with its stored best score.
    static std::vector<LeaderboardEntry> Leaderboard();
};

}  // namespace skyrail
