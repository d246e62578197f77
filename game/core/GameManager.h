#pragma once
// The spine of a level run, one per city scene. When the scene starts it caps the frame rate, finds the map
// centre, creates the wave template of the selected city and level, and keeps two live counters of enemies.
// Each time the wave machinery finishes a spawn step, and whenever a boss dies, CheckSpawns decides what
// comes next: nothing yet, the boss, or the end of the level (which unlocks the next level and opens the
// HUD's end window).
//
// The two live counters stay public to read, and change only through the counter methods below: whoever
// creates a counted enemy (asteroids, spike wheels) counts it before the enemy exists, and the enemy's
// counted explosion uncounts it; a dead boss, or a jump straight to the boss, clears both. Missiles, bonuses,
// power-up objects and the Sentinel's own wheels are not counted. A counter never falls below 0: an
// explosion that nobody counted (a wheel of the Sentinel's among counted ones) must not hide a counted enemy
// that comes after it.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/core/Campaign.h"

namespace skyrail {

class AsteroidSpawner;
class EnemySpawner;

class GameManager : public engine::Component {
public:
    static constexpr int kLevelsInFirstCity = Campaign::FirstLevelOfCity(1);

    // The two live counters of enemies on the scene.
    enum class Counter { ASTEROIDS = 0, OTHER_ENEMIES = 1 };

    // The manager of the current scene: set on creation.
    static inline engine::Ref<GameManager> instance;

    engine::Ref<engine::GameObject> tempObjFPS;  // frame-rate meter display, shown when the run starts
    bool gameRunning = false;                    // false once the end window has opened
    engine::Ref<engine::GameObject> mapCenter;   // the object tagged "MapCenter": the centre of the rail
    engine::Ref<AsteroidSpawner> asteroidSpawner;
    float mapRadius = 60.f;      // radius of the rail
    int asteroidsOnScene = 0;    // asteroids alive now; changed through the counter methods
    int otherEnemysOnScene = 0;  // spike wheels alive now; changed through the counter methods
    bool canGetShield = true;    // true while no bonus shield is active
    bool spawnsTest = false;     // editor test switch: the wave template is not loaded
    std::string spawnTest;       // editor test field

    // The resource path of the wave template of a city and a level ("City_00/Spawns_7"); levels of the
    // second city count from its own first level (Campaign).
    static std::string WaveTemplatePath(int city, int level);
    // The city a level is played in: 0 for levels 0 to 29, 1 from 30 on. The level decides the city.
    static int CityOfLevel(int level) { return Campaign::CityOfLevel(level); }

    // One more enemy of that counter, about to be created.
    void CountEnemy(Counter counter);
    // One counted enemy fewer: it exploded, or it could not be created after all. Never below 0.
    void UncountEnemy(Counter counter);
    // No enemy counted any more: the boss died, or the waves jumped straight to the boss.
    void ClearEnemyCounters();

    // Decides what follows when the counters may have reached zero: nothing while an enemy is alive; else the
    // boss if one is due; else, unless a boss is still alive (bossDead false), the level is complete.
    void CheckSpawns(bool bossDead);

    // The object created from the wave template; empty before the first frame or when it was not loaded.
    engine::GameObject* WaveObject() const { return tempObj.Get(); }
    EnemySpawner* GetEnemySpawner() const;
    // The boss that was created, if it still exists.
    engine::GameObject* Boss() const { return bossObjTemp.Get(); }
    bool BossDue() const { return spawnBoss; }
    bool BossSpawned() const { return bossSpawned; }
    // A survivor run: the waves never end and CheckSpawns completes nothing.
    bool Endless() const { return endless_; }

    // When the manager is created: it becomes the scene's manager.
    void Awake() override;
    // On the first frame: resets the counters, starts the run, caps the frame rate, finds the map centre,
    // shows the frame-rate meter and loads the wave template.
    void Start() override;

private:
    int& CounterField(Counter counter);
    void LoadWaveTemplate();
    void LevelComplete();

    engine::Ref<EnemySpawner> enemySpawner;
    bool spawnBoss = false;
    bool bossSpawned = false;
    engine::Ref<engine::GameObject> bossObjTemp;
    engine::Ref<engine::GameObject> tempObj;
    bool endless_ = false;
};

}  // namespace skyrail
