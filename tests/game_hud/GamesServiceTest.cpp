/*
 * Checks the account name the game reports and the leaderboard it builds from stored scores. The
 * name cases set USER and LOGNAME for the length of a test and compare the name that comes back.
 * The board case writes two scores through the settings and reads them back as entries indexed by
 * level.
 */
#include "game/hud/GamesService.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "HudWorld.h"
#include "tests/support/ScopedEnv.h"

using skyrail::GamesService;
using skyrail::SettingsManager;

namespace game_hud_test {
namespace {

using test_support::ScopedEnv;

struct NameCase {
    std::optional<std::string> user;
    std::optional<std::string> logname;
    std::string expected;
};

class UserNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(UserNames, TheLocalAccountNamesThePlayer) {
    const NameCase& c = GetParam();
    ScopedEnv user("USER", c.user);
    ScopedEnv logname("LOGNAME", c.logname);
    EXPECT_EQ(GamesService::UserName(), c.expected);
    EXPECT_TRUE(GamesService::IsSignedIn());
}

// An empty variable counts like a missing one: USER gives way to LOGNAME, and with neither usable
// the name is "Player".
INSTANTIATE_TEST_SUITE_P(Hud, UserNames,
                         ::testing::Values(NameCase{"ana", "bob", "ana"},
                                           NameCase{std::nullopt, "bob", "bob"}, NameCase{"", "bob", "bob"},
                                           NameCase{std::nullopt, std::nullopt, "Player"},
                                           NameCase{"", "", "Player"}));

using Leaderboard = HudWorld;

TEST_F(Leaderboard, ListsTheStoredBestOfEveryLevel) {
    SettingsManager::SetChallengeScore("3", 1500);
    SettingsManager::SetChallengeScore("41", 92000);
    const auto board = GamesService::Leaderboard();
    ASSERT_EQ(board.size(), 80u);
    for (size_t i = 0; i < board.size(); ++i) {
        const int level = static_cast<int>(i);
        // Levels without a stored score must still have an entry at their own index, with a best
        // of 0.
        const int best = level == 3 ? 1500 : (level == 41 ? 92000 : 0);
        EXPECT_EQ(board[i], (GamesService::LeaderboardEntry{level, best})) << "level " << level;
    }
}

TEST_F(Leaderboard, TheHudShowsTheLocalName) {
    ScopedEnv user("USER", "skyrider");
    MakeStartedHud();
    EXPECT_EQ(hud->textUsername->String(), "skyrider");
}

}  // namespace
}  // namespace game_hud_test
