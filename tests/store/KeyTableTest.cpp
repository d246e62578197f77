// The key table walked key by key: how the store merges each key with a file that another copy of the game
// wrote. Progress (the unlocked level and city, the first-run and gift flags, best scores, cleared levels,
// seen intros) only rises: a second copy that saves a lower value, or a stale one, never lowers it. The
// power-up stock adds up; every other key is the last value saved.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>

#include "ScratchDir.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/SqliteStore.h"
#include "game/core/SettingsManager.h"

namespace {

using engine::SqliteStore;
using Merge = engine::KeyValueStore::KeyRule::Merge;
using skyrail::SettingsManager;

// What every key of the table is; a key added to the table without a line here fails the walk.
const std::map<std::string_view, Merge>& Expected() {
    using S = SettingsManager;
    static const std::map<std::string_view, Merge> expected = {
        {S::kFirstTimeOnMenuObsolete, Merge::Plain},
        {S::kFirstTimeOnMenu, Merge::Rising},
        {S::kJumpToBoss, Merge::Plain},
        {S::kSaveScore, Merge::Plain},
        {S::kWindowRate, Merge::Plain},
        {S::kSoundVolume, Merge::Plain},
        {S::kMusicVolume, Merge::Plain},
        {S::kSfxVolume, Merge::Plain},
        {S::kQuality, Merge::Plain},
        {S::kController, Merge::Plain},
        {S::kUnlockedLevels, Merge::Rising},
        {S::kUnlockedCitys, Merge::Rising},
        {S::kSelectedLevel, Merge::Plain},
        {S::kSelectedCity, Merge::Plain},
        {S::kGameMode, Merge::Plain},
        {S::kSelectedColor, Merge::Plain},
        {S::kPowerUpCountPrefix, Merge::Count},
        {S::kChallengeScorePrefix, Merge::Rising},
        {S::kIndexOnMenu, Merge::Plain},
        {S::kGift, Merge::Rising},
        {S::kLevelClearedPrefix, Merge::Rising},
        {S::kIntroSeenPrefix, Merge::Rising},
        {S::kFrameRate, Merge::Plain},
        {S::kWindowWidth, Merge::Plain},
        {S::kWindowHeight, Merge::Plain},
        {S::kWindowX, Merge::Plain},
        {S::kWindowY, Merge::Plain},
        {S::kWindowFullscreen, Merge::Plain},
        {S::kKeyLeft, Merge::Plain},
        {S::kKeyRight, Merge::Plain},
        {S::kKeyPowerUp1, Merge::Plain},
        {S::kKeyPowerUp2, Merge::Plain},
        {S::kKeyPowerUp3, Merge::Plain},
        {S::kKeyPowerUp4, Merge::Plain},
        {S::kKeyPowerUp5, Merge::Plain},
        {S::kKeyPause, Merge::Plain},
        {S::kHintsShown, Merge::Plain},
        {S::kSurvivorBoardPrefix, Merge::Plain},
        {S::kPlayerName, Merge::Plain},
    };
    return expected;
}

// A key as the game writes it: a family's prefix with an id ("challengeScore_7"), else the key itself.
std::string Stored(std::string_view key) {
    using S = SettingsManager;
    for (std::string_view prefix :
         {S::kPowerUpCountPrefix, S::kChallengeScorePrefix, S::kLevelClearedPrefix, S::kIntroSeenPrefix,
          S::kSurvivorBoardPrefix}) {
        if (key == prefix) return std::string(key) + (key == S::kPowerUpCountPrefix ? "01_powerup" : "7");
    }
    return std::string(key);
}

const char* Name(Merge merge) {
    switch (merge) {
        case Merge::Plain: return "plain";
        case Merge::Rising: return "rising";
        case Merge::Count: return "count";
    }
    return "?";
}

TEST(KeyTable, EveryKeyMergesAsItsKindOfValueNeeds) {
    for (std::string_view key : SettingsManager::kAllKeys) {
        const std::string stored = Stored(key);
        SCOPED_TRACE(stored);
        const auto expected = Expected().find(key);
        ASSERT_NE(expected, Expected().end()) << "a key of the table that this walk does not know";
        const Merge merge = SettingsManager::KeyRule(stored).merge;
        EXPECT_STREQ(Name(merge), Name(expected->second));
        EXPECT_EQ(SettingsManager::OnlyRises(stored), merge == Merge::Rising);
    }
    EXPECT_EQ(std::size(SettingsManager::kAllKeys), Expected().size()) << "a key listed twice in the table";
}

// Two copies on one data folder, each with the game's key rules: the first saves 1 under every rising key;
// the second, which read the folder before that, then saves 0 under each. The next start reads 1 for all.
TEST(KeyTable, ARisingKeyKeepsTheHigherOfTwoCopiesSaves) {
    store_test::ScratchDir scratch;
    const std::string dir = scratch.Sub("data");
    SqliteStore first(dir);
    SqliteStore second(dir);
    first.SetKeyRules(&SettingsManager::KeyRule);
    second.SetKeyRules(&SettingsManager::KeyRule);
    int rising = 0;
    for (std::string_view key : SettingsManager::kAllKeys) {
        if (SettingsManager::KeyRule(Stored(key)).merge != Merge::Rising) continue;
        first.SetInt(Stored(key), 1);
        second.SetInt(Stored(key), 0);
        ++rising;
    }
    ASSERT_GT(rising, 0);
    first.Flush();
    second.Flush();
    SqliteStore next(dir);
    for (std::string_view key : SettingsManager::kAllKeys) {
        if (SettingsManager::KeyRule(Stored(key)).merge != Merge::Rising) continue;
        EXPECT_EQ(next.GetInt(Stored(key), -1), 1) << Stored(key);
    }
    // A plain key is the last value saved, lower or not.
    first.SetInt(std::string(SettingsManager::kSelectedLevel), 5);
    first.Flush();
    second.SetInt(std::string(SettingsManager::kSelectedLevel), 2);
    second.Flush();
    EXPECT_EQ(SqliteStore(dir).GetInt(std::string(SettingsManager::kSelectedLevel), -1), 2);
}

}  // namespace
