// The wave spawner: when waves start, what their asteroids are given, the loop of `repeat`, and the restart
// that resumes at the boss.
#include <gtest/gtest.h>

#include <vector>

#include "EnemiesWorld.h"
#include "engine/core/Log.h"
#include "game/core/SettingsManager.h"
#include "game/enemies/AsteroidSpawner.h"
#include "game/enemies/Bonus.h"

using skyrail::AsteroidSpawn;
using skyrail::AsteroidSpawner;
using skyrail::AsteroidSpawnList;
using skyrail::Bonus;
using skyrail::EnemySpawner;
using skyrail::Player;
using skyrail::SettingsManager;

namespace game_enemies_test {
namespace {

using WaveSpawning = EnemiesWorld;

TEST_F(WaveSpawning, TheFirstWaveWaitsForThePlayerAndStartsOnce) {
    SpawnEvents events;
    // StartLevel leaves the robot not yet alive, unlike PlayLevel in the tests below, where the
    // first wave is already out on return.
    StartLevel([this](AsteroidSpawner& a, EnemySpawner&) { a.waves = {Wave(0.f, 2), Wave(0.f, 1)}; });
    Step(10);  // the intro: the robot is not alive yet
    EXPECT_TRUE(Asteroids().empty());
    EXPECT_TRUE(events.values.empty());
    EXPECT_FALSE(waves->initialize);

    // This flag is what the first wave waits for; the very next frame brings it out.
    Player::alive = true;
    Step();
    EXPECT_EQ(Asteroids().size(), 2u);
    EXPECT_EQ(manager->asteroidsOnScene, 2);
    // The event carries the counter after the step. Wave 0 has started, so the value is 1, the
    // index of the next wave.
    EXPECT_EQ(events.values, std::vector<int>{1});
    EXPECT_TRUE(waves->initialize);

    Step(10);
    EXPECT_EQ(events.values.size(), 1u) << "the start ran again";
    EXPECT_EQ(Asteroids().size(), 2u);
}

TEST_F(WaveSpawning, AWaveStartsAtTheFirstDestructionThatLeavesNoMoreAsteroidsThanItsThreshold) {
    PlayLevel([this](AsteroidSpawner& a, EnemySpawner&) {
        a.waves = {Wave(0.f, 5), Wave(3.f, 1), Wave(3.f, 1)};
    });
    // All five of wave 0 are out and currentWave already points at wave 1, the next to start.
    EXPECT_EQ(manager->asteroidsOnScene, 5);
    EXPECT_EQ(waves->currentWave, 1);

    struct After {
        int alive;
        int currentWave;
    };
    // Shooting down one asteroid after the other.
    const After expected[] = {
        {4, 1},  // 4 alive: wave 1 (threshold 3) waits
        {4, 2},  // 3 alive: wave 1 starts, and only wave 1
        {4, 3},  // 3 alive again, counting wave 1's asteroid: wave 2 starts
        {3, 3},  // no wave is left
    };
    for (size_t i = 0; i < std::size(expected); ++i) {
        ShootDownOne();
        // The manager's count and the asteroids really found in the world are checked side by
        // side, since they must agree after every destruction, also when a new wave has just been
        // added.
        EXPECT_EQ(manager->asteroidsOnScene, expected[i].alive) << "after destruction " << i + 1;
        EXPECT_EQ(static_cast<int>(Asteroids().size()), expected[i].alive) << "after destruction " << i + 1;
        EXPECT_EQ(waves->currentWave, expected[i].currentWave) << "after destruction " << i + 1;
    }
}

TEST_F(WaveSpawning, AsteroidsTakeTheirRecordsAngleDirectionAndSpeedWithZeroMeaningThree) {
    PlayLevel([this](AsteroidSpawner& a, EnemySpawner&) {
        engine::TemplateRef rock = world.LoadTemplate("Rock");
        // After the template a record gives direction, angle and speed, in that order: (rock, -2,
        // 300, 5) must become dir -2, angle 300 and speedBased 5.
        a.waves = {AsteroidSpawnList(
            0.f, std::vector<AsteroidSpawn>{AsteroidSpawn(rock, 1, 200, 0), AsteroidSpawn(rock, -2, 300, 5),
                                            AsteroidSpawn(rock, 0, -40, 1)})};
    });
    struct Expected {
        float angle;
        int dir;
        float speedBased;
    };
    // Only the speed has a special zero: the first record's 0 becomes 3, while the third keeps its
    // 1. A direction of 0 stays 0, and the angle -40 is not wrapped to 320.
    const Expected expected[] = {{200.f, 1, 3.f}, {300.f, -2, 5.f}, {-40.f, 0, 1.f}};
    Step();  // the asteroids' first frame
    auto rocks = Asteroids();
    // The loop below indexes both lists together, so it must not run with different sizes. It also
    // relies on Asteroids() returning them in the order of their records.
    ASSERT_EQ(rocks.size(), std::size(expected));
    for (size_t i = 0; i < rocks.size(); ++i) {
        EXPECT_EQ(rocks[i]->dir, expected[i].dir) << "asteroid " << i;
        EXPECT_FLOAT_EQ(rocks[i]->speedBased, expected[i].speedBased) << "asteroid " << i;
        EXPECT_FLOAT_EQ(rocks[i]->speedY, expected[i].speedBased) << "asteroid " << i;
        EXPECT_EQ(rocks[i]->angle, expected[i].angle)
            << "asteroid " << i << " (it hangs there during its entry)";
    }
}

TEST_F(WaveSpawning, OnlyTheFirstAsteroidOfAMarkedWaveCarriesTheFirstMarkNamingTheWave) {
    PlayLevel([this](AsteroidSpawner& a, EnemySpawner&) {
        a.waves = {Wave(0.f, 2), Wave(2.f, 2), Wave(4.f, 1)};
        // The first argument is the index of the wave that the mark belongs to, so wave 0 has two
        // marks, wave 1 has one and wave 2 none.
        a.bonus = {Bonus(0, Bonus::BonusType::SHIELD), Bonus(0, Bonus::BonusType::SCORE),
                   Bonus(1, Bonus::BonusType::SCORE)};
    });
    struct Marks {
        bool bonus;
        bool shield;
    };
    // A failed ASSERT inside the lambda leaves only the lambda; the test goes on to the next call,
    // and `when` tells which one failed.
    auto expectMarks = [this](std::vector<Marks> expected, const char* when) {
        auto rocks = Asteroids();
        ASSERT_EQ(rocks.size(), expected.size()) << when;
        for (size_t i = 0; i < rocks.size(); ++i) {
            EXPECT_EQ(rocks[i]->bonus, expected[i].bonus) << when << ", asteroid " << i;
            EXPECT_EQ(rocks[i]->shield, expected[i].shield) << when << ", asteroid " << i;
        }
    };
    // Wave 0: the shield mark comes first in the list, so the score mark for the same wave has no effect.
    expectMarks({{false, true}, {false, false}}, "wave 0");
    // Wave 0's two asteroids are the ones shot here, so the list checked afterwards holds wave 1's
    // pair followed by wave 2's single one. It works because ShootDownOne takes the older
    // asteroids first.
    ShootDownOne();  // leaves 1: wave 1 starts
    ShootDownOne();  // leaves 2: wave 2 starts
    // Wave 1's two asteroids, then wave 2's, which has no mark.
    expectMarks({{true, false}, {false, false}, {false, false}}, "waves 1 and 2");
    // Wave 2, the last one started, has no mark, so neither flag may be left over from wave 1.
    EXPECT_EQ(waves->instanceBonus, (std::array<bool, 2>{false, false}));
}

TEST_F(WaveSpawning, ANegativeLastThresholdReplaysTheWavesRepeatMoreTimesAndThenTheLevelEnds) {
    SpawnEvents events;
    PlayLevel([this](AsteroidSpawner& a, EnemySpawner&) {
        a.waves = {Wave(0.f, 2), Wave(0.f, 1), Wave(-1.f, 1)};
        a.repeat = 2;
    });
    int destroyed = 0;
    // The limit of 30 ends the test with a failure if the list should restart without end.
    while (!Asteroids().empty() && destroyed < 30) {
        EXPECT_FALSE(hud->EndLayoutOpen()) << "the level ended after " << destroyed << " asteroids";
        ShootDownOne();
        ++destroyed;
    }
    // One pass has 2 + 1 = 3 asteroids; the first pass and the two repeats make 9. The asteroid
    // written into the marker's record does not count.
    EXPECT_EQ(destroyed, 9) << "waves 0 and 1 are played three times; the loop marker never starts";
    EXPECT_TRUE(hud->EndLayoutOpen());
    EXPECT_EQ(waves->repeat, 0);
    // A restart raises the event twice: once from the nested step that starts wave 0 again, once from the
    // step that restarted the list.
    EXPECT_EQ(events.values, (std::vector<int>{1, 1, 2, 1, 1, 1, 2, 1, 1, 1, 2, 2}));
}

TEST_F(WaveSpawning, TheListStartsAgainOnlyOnceEveryAsteroidIsGone) {
    PlayLevel([this](AsteroidSpawner& a, EnemySpawner&) {
        // Wave 1's threshold of 1 lets it start while one asteroid of wave 0 is alive, so the
        // counter reaches the marker with two asteroids still out.
        a.waves = {Wave(0.f, 2), Wave(1.f, 1), Wave(-1.f, 1)};
        a.repeat = 1;
    });
    ShootDownOne();  // leaves 1: wave 1 starts beside it, the counter reaches the loop marker
    EXPECT_EQ(waves->currentWave, 2);
    ShootDownOne();  // one is still alive: no restart yet
    EXPECT_EQ(waves->currentWave, 2);
    EXPECT_EQ(waves->repeat, 1);
    ShootDownOne();  // the last one: wave 0 again
    // The restart goes through 0 and starts wave 0 in the same step, so the counter already reads
    // 1 again.
    EXPECT_EQ(waves->currentWave, 1);
    EXPECT_EQ(waves->repeat, 0);
    EXPECT_EQ(Asteroids().size(), 2u);
}

TEST_F(WaveSpawning, RepeatDoesNotReplayWavesWhoseLastThresholdIsZeroOrMore) {
    PlayLevel([this](AsteroidSpawner& a, EnemySpawner&) {
        // Both thresholds are 0, so the list has no loop marker at its end.
        a.waves = {Wave(0.f, 1), Wave(0.f, 1)};
        a.repeat = 3;
    });
    ShootDownOne();
    ShootDownOne();
    EXPECT_TRUE(Asteroids().empty());
    // The counter stands at the list's size, 2, and repeat keeps its 3: without the marker it is
    // neither used up nor does it hold back the end of the level.
    EXPECT_EQ(waves->currentWave, 2);
    EXPECT_EQ(waves->repeat, 3);
    EXPECT_TRUE(hud->EndLayoutOpen());
}

TEST_F(WaveSpawning, ARestartDuringABossFightResumesAtTheBossWithTheSavedScore) {
    // Both values have to be stored before PlayLevel, because the jump is decided while the level
    // starts.
    SettingsManager::SetJumpToBoss(1);
    SettingsManager::SetSaveScore(1234);
    SpawnEvents events;
    PlayLevel([this](AsteroidSpawner& a, EnemySpawner& e) {
        a.waves = {Wave(0.f, 3), Wave(0.f, 2)};
        a.repeat = 2;
        e.spawnBoss = true;
        e.bossObj = world.LoadTemplate("Boss");
    });
    EXPECT_TRUE(Asteroids().empty());
    EXPECT_EQ(player->currentScore, 1234);
    EXPECT_EQ(Count("Boss"), 1);
    // The stored jump is used up, so the next start would play the waves from the beginning.
    EXPECT_EQ(SettingsManager::JumpToBoss(), 0);
    // The counter is at the end of the two waves and the repeats are cleared; with either left
    // over, waves could still come during the boss fight.
    EXPECT_EQ(waves->currentWave, 2);
    EXPECT_EQ(waves->repeat, 0);
    EXPECT_TRUE(events.values.empty()) << "no wave step ran";
    // More frames must not bring in a second boss.
    Step(5);
    EXPECT_EQ(Count("Boss"), 1);
}

TEST_F(WaveSpawning, TheStoredJumpIsIgnoredAndKeptWhenTheLevelHasNoBossToJumpTo) {
    SettingsManager::SetJumpToBoss(1);
    SettingsManager::SetSaveScore(1234);
    PlayLevel([this](AsteroidSpawner& a, EnemySpawner& e) {
        a.waves = {Wave(0.f, 3)};
        // The boss template alone is not enough: the jump also needs spawnBoss.
        e.bossObj = world.LoadTemplate("Boss");  // spawnBoss not set
    });
    EXPECT_EQ(Asteroids().size(), 3u);
    // The saved score belongs to the jump, so without the jump the level starts from 0 and the
    // stored flag stays at 1.
    EXPECT_EQ(player->currentScore, 0);
    EXPECT_EQ(SettingsManager::JumpToBoss(), 1);
    EXPECT_EQ(Count("Boss"), 0);
}

TEST_F(WaveSpawning, JumpToBossSkipsTheWavesAndClearsBothCounters) {
    StartLevel([this](AsteroidSpawner& a, EnemySpawner&) {
        a.waves = {Wave(0.f, 1), Wave(0.f, 1), Wave(0.f, 1)};
        a.repeat = 4;
    });
    // The counts are set by hand, with no enemies behind them, so that the zeros checked below can
    // come only from JumpToBoss.
    manager->asteroidsOnScene = 2;
    manager->otherEnemysOnScene = 3;
    waves->JumpToBoss();
    EXPECT_EQ(waves->currentWave, 3);
    EXPECT_EQ(waves->repeat, 0);
    EXPECT_EQ(manager->asteroidsOnScene, 0);
    EXPECT_EQ(manager->otherEnemysOnScene, 0);
    // Asking for the next wave after the jump must find the list finished and spawn nothing.
    waves->NextSpawn();
    EXPECT_TRUE(Asteroids().empty());
}

TEST_F(WaveSpawning, ATemplateWithoutAnAsteroidIsReportedAndNotCountedSoTheLevelCanStillEnd) {
    // The tag is there so that Count can tell whether an instance of this template was left in the
    // world.
    world.RegisterTemplate("NotARock", [](engine::GameObject& root) { root.SetTag("Junk"); });
    // The capture has to exist before the level starts, since the error is logged when wave 0 is
    // spawned.
    engine::LogCapture log;
    PlayLevel([this](AsteroidSpawner& a, EnemySpawner&) {
        a.waves = {AsteroidSpawnList(
            0.f, std::vector<AsteroidSpawn>{AsteroidSpawn(world.LoadTemplate("NotARock"), 1, 250, 0)})};
    });
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"NotARock\" of wave 0 has no SimpleAsteroid"));
    // Had the failed spawn been counted, the count could not come back to 0, as there is no
    // asteroid to shoot down. The instance is removed, and with nothing left to wait for the level
    // ends.
    EXPECT_EQ(manager->asteroidsOnScene, 0);
    EXPECT_EQ(Count("Junk"), 0);
    EXPECT_TRUE(hud->EndLayoutOpen());
}

}  // namespace
}  // namespace game_enemies_test
