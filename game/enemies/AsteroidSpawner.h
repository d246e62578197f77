#pragma once
// The wave spawner of a level's wave template. It holds the asteroid waves and the wave counter, decides when
// the next wave starts, creates its asteroids and announces every wave step through onSpawnChanged.
//
// Waves never start on a timer. A wave step runs once on the first frame on which the player is alive, and
// then after every counted destruction of an asteroid or a spike wheel (the enemy lowers its live counter
// first). A step starts at most one wave: the next one, if no more asteroids are alive than its threshold
// (enemyOnScene) allows. When the counter stands at the last wave, that wave cannot start and no asteroid is
// alive, the list starts again from wave 0 while `repeat` allows: a negative threshold on the last wave marks
// that loop point.
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/enemies/AsteroidSpawnList.h"
#include "game/enemies/Bonus.h"

namespace skyrail {

class EnemySpawner;

class AsteroidSpawner : public engine::Component {
public:
    // What onSpawnChanged calls: the wave counter, no result.
    using AsteroidSpawnerAction = engine::Event<int>::Handler;
    // Raised at the end of every wave step with the wave counter.
    static inline engine::Event<int> onSpawnChanged;

    // The spike-wheel spawner on the same object, found on the first frame.
    engine::Ref<EnemySpawner> enemySpawner;
    int repeat = 0;                        // how many more times the wave list may restart from wave 0
    std::vector<AsteroidSpawnList> waves;  // in order
    int currentWave = 0;       // the next wave to start: the waves started since the list (re)started
    std::vector<Bonus> bonus;  // bonus marks, any order; the first mark naming a wave counts
    bool initialize = false;   // the first step has run
    std::array<bool, 2> instanceBonus{};  // the marks of the wave being created: [0] score, [1] shield

    // One wave step: starts the next wave if its threshold allows, or restarts the list, then raises
    // onSpawnChanged. Called by the spawner's own start and by every counted enemy destruction.
    void NextSpawn();
    // Skips the remaining waves and clears both live counters (a restart that resumes at the boss).
    void JumpToBoss();

    // On the first frame: finds the enemy spawner on the same object.
    void Start() override;
    // Every frame until the run has started: on the first frame with the player alive, either jumps to the
    // boss (a restart during a boss fight) or runs the first wave step.
    void Update() override;

private:
    void Instance();
};

}  // namespace skyrail
