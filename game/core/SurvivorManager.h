#pragma once
// A survivor run: waves without end in one city, until the robot dies. It sits on the run's wave object
// beside the AsteroidSpawner and the EnemySpawner and keeps them fed: one wave always waits in the list,
// drawn (SurvivorWaves) at the time the wave before it started, with its bonus mark and its spike wheels.
// The waiting wave starts as the levels' waves do, when few enough asteroids are left, and also once its
// pace's gap has gone by without a wave, whatever is still alive: the crowd grows with the time survived
// even for a robot that shoots slowly.
//
// Every few minutes the city's boss comes as a wave of its own: the waiting wave holds back until the sky is
// clear, the boss comes (and the robot's health is made whole for the fight), and the waves go on once it is
// beaten. Each three minutes survived add a power-up
// to the stock. The clock runs while the robot is alive and the run goes on.
//
// The run's city and seed are chosen before the scene loads (the menu, or the command line); the game
// manager creates the city's survivor template instead of a level's waves.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/enemies/SurvivorWaves.h"

namespace skyrail {

class AsteroidSpawner;
class EnemySpawner;

class SurvivorManager : public engine::Component {
public:
    // The run to play next: its city (0 or 1) and the seed of its waves.
    static inline int runCity = 0;
    static inline uint64_t runSeed = 0;

    // The manager of the running survivor run; empty outside one.
    static inline engine::Ref<SurvivorManager> instance;

    // Chooses the next run: its city and a fresh seed from the game's random source.
    static void NewRun(int city);
    // Whether the game is in a survivor run (the scene loader's game type).
    static bool Active();
    // The survivor template of a city ("Survivor/City_00") and the scene it plays in ("City_00").
    static std::string TemplatePath(int city);
    static std::string SceneName(int city);
    // "4:07", "12:30", "1:02:03": a time survived as the HUD and the board show it (whole seconds, cut).
    static std::string Clock(float seconds);

    float secondsSurvived = 0.f;  // while the robot was alive and the run went on
    int wavesDrawn = 0;
    int bossesBeaten = 0;
    int powerUpsEarned = 0;  // added to the stock in this run
    int lastPowerUp = -1;    // the index of the last one earned, -1 before the first

    int wheelsSent = 0;  // spike wheels sent with this run's waves
    // Whether the boss is on the scene now, or due as soon as the sky is clear.
    bool BossFighting() const { return static_cast<bool>(boss_); }
    bool BossDue() const { return bossDue_; }
    float NextBossAt() const { return nextBossAt_; }
    const SurvivorWaves& Waves() const { return waves_; }

    // When the run's wave object is created: the manager of the run; takes the spawners beside it and lays
    // the first wave in the list.
    void Awake() override;
    // Every frame: runs the clock, earns power-ups, brings the boss, keeps a wave waiting and starts it when
    // its gap has gone by.
    void Update() override;
    // When the run's scene ends.
    void OnDestroy() override;

private:
    void DrawNextWave();
    void EarnPowerUps();
    bool UpdateBoss();

    SurvivorWaves waves_{0, 0};
    engine::Ref<AsteroidSpawner> asteroids_;
    engine::Ref<EnemySpawner> enemies_;
    engine::Ref<engine::GameObject> boss_;
    bool bossDue_ = false;
    float nextBossAt_ = SurvivorWaves::kBossEverySeconds;
    float lastWaveAt_ = 0.f;
    int lastSeenWave_ = 0;
    float lastWheelAt_ = -1e9f;
    int calmLeft_ = 0;
    bool waitingCalm_ = false;  // the waiting wave is one of the calm ones after a chain
    bool bossOnScene_ = false;  // the boss came and has not been seen gone yet
};

}  // namespace skyrail
