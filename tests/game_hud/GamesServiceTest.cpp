/*
 * Checks how the player's name is taken from the environment and how stored challenge scores
 * become the leaderboard. The name tests change USER and LOGNAME through a scoped guard, so the
 * process has its old values back afterwards. The last test follows the name from the environment
 * into the HUD's label.
 */
#include "game/hud/GamesService.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "HudWorld.h"

using skyrail::GamesService;
using skyrail::SettingsManager;

namespace game_hud_test {
namespace {

// Sets (or unsets) an environment variable for the life of the object, then puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        // Copied before Set runs, because the pointer from getenv may go stale once the variable
        // changes.
        if (const char* old = std::getenv(name)) old_ = old;
        Set(value);
    }
    ~ScopedEnv() { Set(old_); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // nullopt removes the variable while an empty string keeps it defined; the name cases need
    // both.
    void Set(const std::optional<std::string>& value) {
        if (value)
            setenv(name_, value->c_str(), 1);
        else
            unsetenv(name_);
    }
    const char* name_;
    std::optional<std::string> old_;
};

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

// USER wins over LOGNAME, an empty value counts like a missing one, and "Player" is the last
// resort.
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
        // Levels run from 0 to 79, and one without a stored score is still listed, with a best of
        // 0.
        const int best = level == 3 ? 1500 : (level == 41 ? 92000 : 0);
        EXPECT_EQ(board[i], (GamesService::LeaderboardEntry{level, best})) << "level " << level;
    }
}

TEST_F(Leaderboard, TheHudShowsTheLocalName) {
    // Must be set before the HUD starts, since the label is filled then.
    ScopedEnv user("USER", "skyrider");
    MakeStartedHud();
    EXPECT_EQ(hud->textUsername->String(), "skyrider");
}

}  // namespace
}  // namespace game_hud_test
