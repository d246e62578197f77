#pragma once
// The spike-wheel spawner of a level's wave template, on the same object as the AsteroidSpawner. It answers
// every wave step (AsteroidSpawner::onSpawnChanged) with the next group of spike wheels when the wave counter
// has reached the group's value, and then asks the game manager whether the level is over. It also holds the
// boss that the game manager brings in once the level's enemies are gone.
//
// The last group of the list never comes: it is the end marker. Once the usable groups are used up they start
// again from the first while the wave spawner's `repeat` is 1 or more.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "game/enemies/EnemySpawnList.h"
#include "game/enemies/SpikeWheel.h"

namespace engine {
class GameObject;
}

namespace skyrail {

class AsteroidSpawner;

class EnemySpawner : public engine::Component {
public:
    // The chain of a SPIKE_WHEEL_JUMPING entry: a leader and three followers, each waiting this long
    // (seconds) before its entry.
    static constexpr float kLeaderWait = 0.5f;
    static constexpr float kFollowerWaits[3] = {3.f, 6.f, 9.f};

    // The wave spawner on the same object, found on the first frame; its `repeat` is read.
    engine::Ref<AsteroidSpawner> asteroidSpawner;
    std::vector<EnemySpawnList> enemySpawnerList;  // the groups, in the order in which they come
    // The boss of the level; none for a level that ends without one.
    engine::TemplateRef bossObj = nullptr;
    // The level ends with a boss that a restart may jump to.
    bool spawnBoss = false;
    int currentIndex = 0;  // the next group to come

    // On the first frame: finds the wave spawner and starts listening to its steps.
    void Start() override;
    // When it is destroyed: stops listening, so that a reloaded level never reaches this spawner.
    void OnDestroy() override;

private:
    void Spawn(int index);
    void SpawnGroup(const EnemySpawnList& group);
    // Creates one wheel, gives it its kind and angle and starts it; null (and uncounted) when the template
    // carries no SpikeWheel.
    SpikeWheel* CreateWheel(engine::TemplateRef obj, SpikeWheel::MovementType movementType, int angle,
                            float timeToMove, SpikeWheel* leader);

    engine::Subscription spawnChanged_;
};

}  // namespace skyrail
