// A survivor run in the real first city, with nobody at the controls: the waves come without end, the boss
// comes as a wave of its own, power-ups join the stock with the time survived, and only the robot's death
// ends the run, which then goes on the board.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "GameCoreWorld.h"
#include "content/Content.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/bosses/SentinelBossManager.h"
#include "game/core/GameManager.h"
#include "game/core/LoadingManager.h"
#include "game/core/SettingsManager.h"
#include "game/core/SurvivorBoard.h"
#include "game/core/SurvivorManager.h"
#include "game/enemies/AsteroidSpawner.h"
#include "game/hud/EndWindow.h"
#include "game/hud/HudManager.h"
#include "game/player/Player.h"
#include "game/powerups/PowerUpManager.h"

using skyrail::GameManager;
using skyrail::Player;
using skyrail::SettingsManager;
using skyrail::SurvivorManager;
using skyrail::SurvivorWaves;

namespace {

class SurvivorRun : public game_core_test::GameCoreWorld {
protected:
    SurvivorRun() {
        content::RegisterAll(world);
        SurvivorManager::runCity = 0;
        SurvivorManager::runSeed = 21;
        skyrail::LoadingManager::gameType = skyrail::LoadingManager::GameType::SURVIVOR;
        world.LoadSceneNow("City_00");
    }
    ~SurvivorRun() override { skyrail::LoadingManager::gameType = skyrail::LoadingManager::GameType::MENU; }

    // Steps until `done` (at most `frames` frames); false if it never came.
    bool StepUntil(const std::function<bool()>& done, int frames) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }
    SurvivorManager& Run() { return *SurvivorManager::instance.Get(); }
    skyrail::AsteroidSpawner& Spawner() { return *GameManager::instance->asteroidSpawner.Get(); }
};

TEST_F(SurvivorRun, OnlyTheRobotsDeathEndsItAndTheRunGoesOnTheBoard) {
    ASSERT_TRUE(StepUntil([] { return Player::alive; }, 30 * 30));
    ASSERT_TRUE(SurvivorManager::instance);
    EXPECT_TRUE(GameManager::instance->Endless());
    // Nobody shoots: the asteroids reach the city until the robot is worn down, however long that takes.
    ASSERT_TRUE(StepUntil([] { return skyrail::HudManager::instance->EndLayoutOpen(); }, 30 * 60 * 10));
    EXPECT_FALSE(Player::alive);
    EXPECT_EQ(SettingsManager::UnlockedLevels(), 0);  // no level was completed on the way
    const float survived = Run().secondsSurvived;
    EXPECT_GT(survived, 10.f);
    EXPECT_GT(Run().wavesDrawn, 3);
    Step(60);
    EXPECT_EQ(Run().secondsSurvived, survived);  // the clock stopped with the robot

    const skyrail::SurvivorBoard board = skyrail::SurvivorBoard::Load(0);
    ASSERT_EQ(board.entries.size(), 1u);
    EXPECT_EQ(board.entries[0].seconds, static_cast<int>(survived));
    const skyrail::EndWindow* window = world.FindComponent<skyrail::EndWindow>();
    ASSERT_TRUE(window && window->textTitle && window->textReason);
    EXPECT_EQ(window->textTitle->String(), "Survived " + SurvivorManager::Clock(survived));
    EXPECT_EQ(window->textReason->String(), "1st place on the City 1 board");
    EXPECT_FALSE(window->nextObj->ActiveSelf());

    // RESTART plays another run in the same city, with waves of its own.
    const uint64_t seed = SurvivorManager::runSeed;
    skyrail::HudManager::instance->Restart();
    ASSERT_TRUE(StepUntil([this] { return world.ActiveSceneName() == "Loading"; }, 600));
    EXPECT_EQ(skyrail::LoadingManager::gameType, skyrail::LoadingManager::GameType::SURVIVOR);
    ASSERT_TRUE(StepUntil([this] { return world.ActiveSceneName() == "City_00"; }, 120));
    EXPECT_NE(SurvivorManager::runSeed, seed);
}

TEST_F(SurvivorRun, TheBossComesOnceTheSkyIsClearAndPowerUpsComeWithTime) {
    ASSERT_TRUE(StepUntil([] { return Player::alive; }, 30 * 30));
    Player& robot = *Player::instance.Get();
    auto immortal = [&robot] { robot.currentHealth = 100.f; };
    const int energy = SettingsManager::GetPowerUpCount(skyrail::PowerUpManager::PowerUpId(0));
    // Just before the first power-up and the boss.
    Run().secondsSurvived = SurvivorWaves::kPowerUpEverySeconds - 0.5f;
    ASSERT_TRUE(StepUntil(
        [&] {
            immortal();
            return Run().powerUpsEarned == 1;
        },
        60));
    EXPECT_EQ(SettingsManager::GetPowerUpCount(skyrail::PowerUpManager::PowerUpId(0)), energy + 1);
    // The HUD says so for a moment, and then nothing of the note is left on the screen, its shadow neither.
    auto noteShown = [this] {
        int shown = 0;
        for (const engine::Text* text : world.FindComponents<engine::Text>())
            shown += text->String() == "+1 Energy";
        return shown;
    };
    Step(3);
    EXPECT_EQ(noteShown(), 2);  // the note and its shadow
    ASSERT_TRUE(StepUntil(
        [&] {
            immortal();
            return noteShown() == 0;
        },
        30 * 5));

    Run().secondsSurvived = SurvivorWaves::kBossEverySeconds - 0.1f;
    ASSERT_TRUE(StepUntil(
        [&] {
            immortal();
            return Run().BossDue();
        },
        30));
    // The waiting wave holds back while asteroids are still falling; none starts until the boss has come.
    const int wavesAtHold = Spawner().currentWave;
    ASSERT_TRUE(StepUntil(
        [&] {
            if (Run().BossFighting()) return true;
            immortal();
            return false;
        },
        30 * 90));
    EXPECT_EQ(Spawner().currentWave, wavesAtHold);
    EXPECT_EQ(GameManager::instance->asteroidsOnScene, 0);
    EXPECT_EQ(robot.currentHealth, robot.maxHealth);  // made whole for the fight
    Step();
    ASSERT_TRUE(skyrail::SentinelBossManager::instance);
    // Its last waves brought shields for it.
    bool shield = false;
    for (const skyrail::Bonus& mark : Spawner().bonus)
        shield =
            shield || (mark.index >= wavesAtHold - 2 && mark.bonusType == skyrail::Bonus::BonusType::SHIELD);
    EXPECT_TRUE(shield);

    // Beaten, and the waves go on.
    skyrail::SentinelBossManager::instance->Destroy();
    ASSERT_TRUE(StepUntil(
        [&] {
            immortal();
            return Spawner().currentWave > wavesAtHold;
        },
        30 * 30));
    EXPECT_EQ(Run().bossesBeaten, 1);
    EXPECT_FALSE(Run().BossDue());
    EXPECT_GT(Run().NextBossAt(), Run().secondsSurvived);
}

}  // namespace
