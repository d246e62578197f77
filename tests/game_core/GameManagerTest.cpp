/*
 * Runs the game manager in a headless world through the life of a level: the first frame that
 * picks and creates the wave template, the enemy counters that hold the level open, the boss, and
 * the end that raises the stored progress. The fixture registers bare scenes and small wave
 * templates, and StartLevel stores the selection before it steps, since the first frame acts on
 * it. The tests then set the counters and call CheckSpawns by hand, passing true once the boss has
 * died. They read the outcome from the HUD's currentWindow and from SettingsManager, both of which
 * the manager changes when a level ends.
 */
#include <gtest/gtest.h>

#include <string>

#include "GameCoreWorld.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "game/core/GameManager.h"
#include "game/core/LoadingManager.h"
#include "game/core/SettingsManager.h"
#include "game/enemies/AsteroidSpawner.h"
#include "game/enemies/EnemySpawner.h"
#include "game/hud/HudManager.h"

using skyrail::GameManager;
using skyrail::SettingsManager;

namespace {

// The level passed in is the campaign-wide number, while the path carries the place within the
// city. The second city starts at 30, so level 34 becomes 34 - 30 = 4 and level 79 becomes 49.
TEST(GameManagerPaths, WaveTemplatesAreNamedByCityAndLevelWithinTheCity) {
    struct Case {
        int city;
        int level;
        const char* path;
    };
    for (Case k : {Case{0, 0, "City_00/Spawns_0"}, Case{0, 7, "City_00/Spawns_7"},
                   Case{0, 29, "City_00/Spawns_29"}, Case{1, 30, "City_01/Spawns_0"},
                   Case{1, 34, "City_01/Spawns_4"}, Case{1, 79, "City_01/Spawns_49"}}) {
        EXPECT_EQ(GameManager::WaveTemplatePath(k.city, k.level), k.path);
    }
}

// Level 3 of the first city is the one ready-made level here, with an enemy spawner and a boss. A
// test that needs another shape registers its own path before the manager's first frame.
class GameManagerRun : public game_core_test::GameCoreWorld {
protected:
    GameManagerRun() {
        // The manager leaves a level that cannot end by way of the Loading scene, so that scene
        // has to exist even though nothing in it matters here.
        world.RegisterScene("Loading", [](engine::World&) {});
        world.RegisterScene("City_00", [](engine::World&) {});
        world.RegisterTemplate("Boss", [](engine::GameObject& root) { root.SetTag("Boss"); });
        RegisterWaves("City_00/Spawns_3", true, true);
    }

    // Without an enemy spawner the builder returns early, so withBoss has no effect then. The
    // lambda copies its flags and the world pointer because it can run after this call has
    // returned.
    void RegisterWaves(const std::string& path, bool withEnemySpawner, bool withBoss) {
        engine::World* w = &world;
        world.RegisterTemplate(path, [w, withEnemySpawner, withBoss](engine::GameObject& root) {
            root.AddComponent<skyrail::AsteroidSpawner>();
            if (!withEnemySpawner) return;
            auto& enemies = root.AddComponent<skyrail::EnemySpawner>();
            // The boss is loaded as a template and not created, so BossCount stays at 0 until the
            // manager brings it into the scene.
            if (withBoss) enemies.bossObj = w->LoadTemplate("Boss");
        });
    }

    // A level scene: the map centre, the HUD and the game manager, with the given level selected.
    GameManager& StartLevel(int city, int level) {
        // The selection has to be stored before the Step below, which runs the manager's first
        // frame and chooses the wave template from it.
        SettingsManager::SetSelectedCity(city);
        SettingsManager::SetSelectedLevel(level);
        engine::GameObject& centre = world.CreateObject("centre");
        centre.SetTag("MapCenter");
        centre.transform().SetPosition({1.f, 2.f, 3.f});
        hud = &world.CreateObject("hud").AddComponent<skyrail::HudManager>();
        GameManager& manager = world.CreateObject("game").AddComponent<GameManager>();
        Step();
        return manager;
    }

    int BossCount() const { return static_cast<int>(world.FindAllWithTag("Boss").size()); }

    // Points at the HUD of the latest StartLevel and does not own it. It stays null in tests that
    // never call StartLevel, and must not be used after its object is destroyed.
    skyrail::HudManager* hud = nullptr;
};

TEST_F(GameManagerRun, TheFirstFrameStartsTheRunAndCreatesTheWaveTemplate) {
    SettingsManager::SetSelectedCity(1);
    SettingsManager::SetSelectedLevel(34);
    RegisterWaves("City_01/Spawns_4", true, false);
    engine::GameObject& meter = world.CreateObject("fps");
    meter.SetActive(false);
    GameManager& manager = world.CreateObject("game").AddComponent<GameManager>();
    // Leftover counts of 4 and 2 and a hidden meter are put in place before the first frame, so
    // the checks after Step show that the frame itself resets the counts and shows the meter.
    manager.tempObjFPS = &meter;
    manager.asteroidsOnScene = 4;
    manager.otherEnemysOnScene = 2;
    EXPECT_EQ(GameManager::instance.Get(), &manager);  // from creation on
    EXPECT_FALSE(manager.gameRunning);

    // The centre appears after the manager, so finding it below shows that the lookup belongs to
    // the first frame and not to the manager's creation.
    engine::GameObject& centre = world.CreateObject("centre");
    centre.SetTag("MapCenter");
    Step();
    EXPECT_TRUE(manager.gameRunning);
    EXPECT_EQ(manager.asteroidsOnScene, 0);
    EXPECT_EQ(manager.otherEnemysOnScene, 0);
    EXPECT_EQ(world.time().targetFrameRate, 60);  // the desktop's default rate
    EXPECT_EQ(manager.mapCenter.Get(), &centre);
    EXPECT_TRUE(meter.ActiveSelf());
    ASSERT_NE(manager.WaveObject(), nullptr);
    // The created object is named after the last part of the template path.
    EXPECT_EQ(manager.WaveObject()->Name(), "Spawns_4");
    EXPECT_EQ(manager.asteroidSpawner.Get(), manager.WaveObject()->GetComponent<skyrail::AsteroidSpawner>());
    EXPECT_NE(manager.GetEnemySpawner(), nullptr);
    // This template was registered without a boss, so BossDue says only that the boss step is
    // still ahead, not that a boss exists.
    EXPECT_TRUE(manager.BossDue());  // an enemy spawner means the level may end with a boss
    EXPECT_FLOAT_EQ(manager.mapRadius, 60.f);
    EXPECT_TRUE(manager.canGetShield);
}

// The level decides the city of its waves, whatever city is stored beside it (the menu may have stored a
// city that it showed locked): the level's unlock and best score go with the waves that were played.
TEST_F(GameManagerRun, TheSelectedLevelDecidesTheCityOfItsWaves) {
    struct Case {
        int storedCity;
        int level;
        const char* path;
    };
    // The first two rows store a city that disagrees with the level: 10 is below 30 and stays in
    // the first city, 34 goes to the second as place 4. The last two rows are pairs that agree.
    for (Case c : {Case{1, 10, "City_00/Spawns_10"}, Case{0, 34, "City_01/Spawns_4"},
                   Case{1, 34, "City_01/Spawns_4"}, Case{0, 3, "City_00/Spawns_3"}}) {
        SCOPED_TRACE(c.path);
        // City_00/Spawns_3 is already registered by the fixture, so its row relies on a later
        // registration replacing the earlier one. The Waves tag tells the two apart.
        world.RegisterTemplate(c.path, [](engine::GameObject& root) {
            root.AddComponent<skyrail::AsteroidSpawner>();
            root.AddComponent<skyrail::EnemySpawner>();
            root.SetTag("Waves");
        });
        GameManager& manager = StartLevel(c.storedCity, c.level);
        ASSERT_NE(manager.WaveObject(), nullptr);
        EXPECT_EQ(manager.WaveObject()->Tag(), "Waves");
        EXPECT_TRUE(manager.gameRunning);
        // The next row builds another level in the same world, so the waves, manager, HUD and
        // centre all go first, with a frame in between before new ones appear.
        world.Destroy(manager.WaveObject());
        world.Destroy(&manager.gameObject());
        world.Destroy(&hud->gameObject());
        world.Destroy(world.FindWithTag("MapCenter"));
        Step();
    }
}

// The switch has to be set before the first Step, because that frame is where the template would
// be created. The run still starts, only without waves or an asteroid spawner.
TEST_F(GameManagerRun, TheEditorTestSwitchLoadsNoTemplate) {
    GameManager& manager = world.CreateObject("game").AddComponent<GameManager>();
    manager.spawnsTest = true;
    Step();
    EXPECT_TRUE(manager.gameRunning);
    EXPECT_EQ(manager.WaveObject(), nullptr);
    EXPECT_FALSE(manager.asteroidSpawner);
}

// Level 12 has no template at all and level 5 has one with asteroids only. In both cases the first
// frame logs the reason and asks for the menu instead of starting a run that never reaches its end
// window.
TEST_F(GameManagerRun, ALevelThatCannotEndGoesBackToTheMenu) {
    RegisterWaves("City_00/Spawns_5", false, false);
    struct Case {
        int level;
        const char* says;
    };
    for (Case k : {Case{12, "no wave template \"City_00/Spawns_12\""},
                   Case{5, "\"City_00/Spawns_5\" has no EnemySpawner"}}) {
        SCOPED_TRACE(k.level);
        // The row before ended in the Loading scene, so each row enters the city again. The game
        // type is set to CHALLENGE so that the change to MENU can be seen.
        world.LoadSceneNow("City_00");
        skyrail::LoadingManager::gameType = skyrail::LoadingManager::GameType::CHALLENGE;
        engine::LogCapture log;
        SettingsManager::SetSelectedLevel(k.level);
        // The scene change during Step destroys the manager, so a Ref is held: it turns empty,
        // where a plain pointer would dangle.
        engine::Ref<GameManager> manager = &world.CreateObject("game").AddComponent<GameManager>();
        Step();
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, k.says));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "going back to the menu"));
        EXPECT_EQ(skyrail::LoadingManager::gameType, skyrail::LoadingManager::GameType::MENU);
        EXPECT_EQ(world.ActiveSceneName(), "Loading");
        EXPECT_FALSE(manager);  // the level scene was left
    }
}

// One empty step brings the boss and a second one brings no other. The level ends only when a call
// says the boss is dead and both counters are at zero.
TEST_F(GameManagerRun, TheBossComesOnceWhenTheEnemiesAreGoneAndItsDeathEndsTheLevel) {
    GameManager& manager = StartLevel(0, 3);
    manager.asteroidsOnScene = 1;
    manager.CheckSpawns(false);
    EXPECT_EQ(BossCount(), 0);

    manager.asteroidsOnScene = 0;
    manager.CheckSpawns(false);
    EXPECT_EQ(BossCount(), 1);
    EXPECT_EQ(manager.Boss(), world.FindWithTag("Boss"));
    EXPECT_TRUE(manager.BossSpawned());
    EXPECT_FALSE(manager.BossDue());

    manager.CheckSpawns(false);  // the boss's own enemies are gone, the boss is not
    EXPECT_EQ(BossCount(), 1);
    EXPECT_EQ(hud->currentWindow, 0);

    manager.asteroidsOnScene = 1;  // an asteroid the boss called in is still alive
    // The boss's death alone does not end the level while an asteroid is counted. It takes another
    // call with true after the counter has dropped.
    manager.CheckSpawns(true);
    EXPECT_EQ(hud->currentWindow, 0);
    EXPECT_EQ(SettingsManager::UnlockedLevels(), 0);

    manager.asteroidsOnScene = 0;
    manager.CheckSpawns(true);
    // Window 3 is the one the HUD opens when a level ends, and clearing level 3 unlocks 3 + 1 = 4.
    EXPECT_EQ(hud->currentWindow, 3);
    EXPECT_EQ(SettingsManager::UnlockedLevels(), 4);
    EXPECT_EQ(BossCount(), 1);
}

// With no bossObj on the spawner there is nothing to bring in, so the first call that finds no
// enemies ends the level at once and unlocks 6 + 1 = 7.
TEST_F(GameManagerRun, ASpawnerWithoutABossEndsTheLevelAtTheFirstEmptyStep) {
    RegisterWaves("City_00/Spawns_6", true, false);
    GameManager& manager = StartLevel(0, 6);
    manager.otherEnemysOnScene = 1;
    manager.CheckSpawns(false);
    EXPECT_EQ(hud->currentWindow, 0);
    // Counters that fell below zero count as no enemy left.
    manager.asteroidsOnScene = -2;
    manager.otherEnemysOnScene = -1;
    manager.CheckSpawns(false);
    EXPECT_EQ(BossCount(), 0);
    EXPECT_EQ(hud->currentWindow, 3);
    EXPECT_EQ(SettingsManager::UnlockedLevels(), 7);
}

// Each counter moves by one and only its own field; an explosion that nobody counted (a wheel of the
// Sentinel's, say) leaves a counter at 0 instead of taking it below, where it would hide the next counted
// enemy and let the level end while that enemy is still alive.
TEST_F(GameManagerRun, TheCountersMoveByOneAndAnUncountedExplosionHidesNoLaterEnemy) {
    RegisterWaves("City_00/Spawns_6", true, false);
    GameManager& manager = StartLevel(0, 6);
    struct Case {
        // Pointers to members let both rows run the same steps, each naming the field its counter
        // moves and the one that has to stay untouched.
        GameManager::Counter counter;
        int GameManager::*field;
        int GameManager::*other;
    };
    for (Case c : {Case{GameManager::Counter::ASTEROIDS, &GameManager::asteroidsOnScene,
                        &GameManager::otherEnemysOnScene},
                   Case{GameManager::Counter::OTHER_ENEMIES, &GameManager::otherEnemysOnScene,
                        &GameManager::asteroidsOnScene}}) {
        SCOPED_TRACE(static_cast<int>(c.counter));
        // If this went to -1, the two enemies counted next would give 1, and the first of them to
        // explode would give 0 and end the level with the other still alive.
        manager.UncountEnemy(c.counter);
        EXPECT_EQ(manager.*c.field, 0) << "nothing was counted";
        manager.CountEnemy(c.counter);
        manager.CountEnemy(c.counter);
        EXPECT_EQ(manager.*c.field, 2);
        EXPECT_EQ(manager.*c.other, 0);
        manager.UncountEnemy(c.counter);
        EXPECT_EQ(manager.*c.field, 1);
        manager.CheckSpawns(false);
        EXPECT_EQ(hud->currentWindow, 0) << "a counted enemy is still alive";
        manager.UncountEnemy(c.counter);
        EXPECT_EQ(manager.*c.field, 0);
    }
    manager.CheckSpawns(false);
    EXPECT_EQ(hud->currentWindow, 3);
}

TEST_F(GameManagerRun, CompletingALevelRaisesTheUnlockedLevelWithinItsLimits) {
    struct Case {
        int city;
        int selected;
        int unlockedBefore;
        int unlockedAfter;
        int citysAfter;
    };
    // Clearing 28 unlocks 29, which also opens the second city. Clearing 79 asks for 80, which is
    // refused, so 60 stays 60. Replaying level 3 leaves a higher 10 alone, and 31 opens no city
    // because only 29 does that.
    for (Case k : {Case{0, 28, 0, 29, 1}, Case{1, 79, 79, 79, 0}, Case{1, 79, 60, 60, 0},
                   Case{0, 3, 10, 10, 0}, Case{1, 30, 30, 31, 0}}) {
        SCOPED_TRACE(::testing::Message() << "level " << k.selected << ", unlocked " << k.unlockedBefore);
        // Leaving the level scene takes the previous row's manager and HUD away. The start value
        // then goes straight into the store, so it does not pass through the setter's own rules.
        world.LoadSceneNow("Loading");
        world.Store().DeleteAll();
        world.Store().SetInt("unlockedLevels", k.unlockedBefore);
        RegisterWaves(GameManager::WaveTemplatePath(k.city, k.selected), true, false);
        GameManager& manager = StartLevel(k.city, k.selected);
        manager.CheckSpawns(false);
        EXPECT_EQ(SettingsManager::UnlockedLevels(), k.unlockedAfter);
        EXPECT_EQ(SettingsManager::UnlockedCitys(), k.citysAfter);
        EXPECT_EQ(hud->currentWindow, 3);  // the end window opens whatever the store kept
    }
}

// Level 3 has a boss, so the first call brings it and the second, reporting its death, ends the
// level. With no HUD to open a window on, the progress must still be stored.
TEST_F(GameManagerRun, CompletingALevelWithoutAHudStillUnlocks) {
    SettingsManager::SetSelectedLevel(3);
    GameManager& manager = world.CreateObject("game").AddComponent<GameManager>();
    world.CreateObject("centre").SetTag("MapCenter");
    Step();
    manager.CheckSpawns(false);  // boss
    manager.CheckSpawns(true);
    EXPECT_EQ(SettingsManager::UnlockedLevels(), 4);
}

}  // namespace
