// The stock a player earns: one unit on the first clear of a level, one of each on the first clear of a boss
// level, nothing on a repeated clear.
#include <gtest/gtest.h>

#include <array>

#include "engine/core/World.h"
#include "game/core/SettingsManager.h"
#include "game/powerups/PowerUpManager.h"
#include "game/powerups/PowerUpRewards.h"
#include "tests/support/GameTestWorld.h"

namespace game_powerups_test {
namespace {

using skyrail::PowerUpManager;
using skyrail::PowerUpRewards;
using skyrail::SettingsManager;

// Clears levels through PowerUpRewards::LevelCompleted and checks both what the call returns and
// what SettingsManager then holds. The stored state carries over from call to call within a test:
// a level already cleared earns nothing, so the table below names each level once. Stock() reads
// the five counts in index order, which lets them be compared slot by slot with the units earned.
class Rewards : public test_support::GameTestWorld {
protected:
    std::array<int, 5> Stock() const {
        std::array<int, 5> s{};
        for (int i = 0; i < 5; ++i) s[static_cast<size_t>(i)] = SettingsManager::GetPowerUpCount(PowerUpManager::PowerUpId(i));
        return s;
    }
};

TEST_F(Rewards, FirstClearEarnsByLevel) {
    struct Case {
        int level;
        std::array<int, 5> earned;
        const char* text;
    };
    // Outside the boss levels, the slot that earns is the level modulo 5: 7 gives slot 2, 34 gives
    // slot 4.
    const Case cases[] = {
        {0, {1, 0, 0, 0, 0}, "+1 Energy"},
        {7, {0, 0, 1, 0, 0}, "+1 Pulsar"},
        {13, {0, 0, 0, 1, 0}, "+1 Laser"},
        {34, {0, 0, 0, 0, 1}, "+1 Laser Fan"},
        {9, {1, 1, 1, 1, 1}, "+1 Energy  +1 Sphere  +1 Pulsar  +1 Laser  +1 Laser Fan"},
        {79, {1, 1, 1, 1, 1}, "+1 Energy  +1 Sphere  +1 Pulsar  +1 Laser  +1 Laser Fan"},
        {78, {0, 0, 0, 1, 0}, "+1 Laser"},
    };
    for (const Case& c : cases) {
        // Counts pile up across the cases, so each is measured from its own start: level 0 leaves
        // slot 0 at 1, and level 9 raises it to 2.
        const std::array<int, 5> before = Stock();
        PowerUpRewards::Earned earned = PowerUpRewards::LevelCompleted(c.level);
        EXPECT_EQ(earned.units, c.earned) << c.level;
        EXPECT_EQ(earned.Text(), c.text) << c.level;
        for (size_t i = 0; i < 5; ++i) EXPECT_EQ(Stock()[i], before[i] + c.earned[i]) << c.level;
        EXPECT_EQ(SettingsManager::GetLevelCleared(c.level), 1) << c.level;
    }
}

TEST_F(Rewards, ARepeatedClearEarnsNothing) {
    // Starting from 4 shows that a clear adds to the stock: the first makes it 5, the second
    // leaves it there.
    SettingsManager::SetPowerUpCount("03_powerup", 4);
    EXPECT_TRUE(PowerUpRewards::LevelCompleted(2).Any());
    PowerUpRewards::Earned again = PowerUpRewards::LevelCompleted(2);
    EXPECT_FALSE(again.Any());
    EXPECT_EQ(again.Text(), "");
    EXPECT_EQ(SettingsManager::GetPowerUpCount("03_powerup"), 5);
}

TEST_F(Rewards, LevelsOutsideTheGameEarnNothingAndStoreNothing) {
    // -1 and 80 lie just outside the valid range of 0 to 79.
    for (int level : {-1, 80, 1000}) {
        EXPECT_FALSE(PowerUpRewards::LevelCompleted(level).Any()) << level;
        EXPECT_EQ(SettingsManager::GetLevelCleared(level), 0) << level;
    }
    EXPECT_EQ(Stock(), (std::array<int, 5>{}));
}

TEST_F(Rewards, BossLevelsAreTheLastOfEveryTen) {
    for (int level = 0; level <= 79; ++level)
        EXPECT_EQ(PowerUpRewards::IsBossLevel(level), level % 10 == 9) << level;
}

}  // namespace
}  // namespace game_powerups_test
