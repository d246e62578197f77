/*
 * Turns wave steps into spike wheels. Start subscribes Spawn to the wave event; Spawn compares the
 * announced value with the group at `currentIndex`, has SpawnGroup create its wheels, moves the
 * index on and then lets the game manager check the level. SpawnGroup raises OTHER_ENEMIES before
 * each CreateWheel call, and CreateWheel takes that count back when the template has no
 * SpikeWheel, so counting and creating must stay paired.
 */
#include "game/enemies/EnemySpawner.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/core/GameManager.h"
#include "game/enemies/AsteroidSpawner.h"

namespace skyrail {

void EnemySpawner::Start() {
    asteroidSpawner = GetComponent<AsteroidSpawner>();
    // The callback holds a bare `this` while the event is static and outlives the spawner, so
    // OnDestroy has to drop the subscription.
    spawnChanged_ = AsteroidSpawner::onSpawnChanged.Subscribe([this](int index) { Spawn(index); });
}

void EnemySpawner::OnDestroy() {
    spawnChanged_.Reset();
}

// Brings at most one group a step, and only on an exact match, so a group still waiting for its
// value holds back those behind it. With three groups `usable` is 2: groups 0 and 1 come, group 2
// does not. An empty list gives -1 and nothing matches.
void EnemySpawner::Spawn(int index) {
    const int usable = static_cast<int>(enemySpawnerList.size()) - 1;  // the last group is the end marker
    if (currentIndex < usable && enemySpawnerList[static_cast<size_t>(currentIndex)].indexSpawn == index) {
        // A copy: creating wheels runs their creation hooks, which must not be able to pull the list away.
        const EnemySpawnList group = enemySpawnerList[static_cast<size_t>(currentIndex)];
        SpawnGroup(group);
        currentIndex += 1;
    }
    if (currentIndex >= usable && asteroidSpawner && asteroidSpawner->repeat >= 1) currentIndex = 0;
    if (GameManager* manager = GameManager::instance.Get()) manager->CheckSpawns(false);
}

void EnemySpawner::SpawnGroup(const EnemySpawnList& group) {
    GameManager* manager = GameManager::instance.Get();
    for (const EnemySpawn& entry : group.enemySpawnList) {
        // Skipped before the count goes up, or the level would wait for a wheel that was never
        // created.
        if (!entry.obj) continue;
        switch (entry.enemyType) {
            case EnemySpawn::EnemyType::SPIKE_WHEEL_SIMPLE:
                if (manager) manager->CountEnemy(GameManager::Counter::OTHER_ENEMIES);
                CreateWheel(entry.obj, SpikeWheel::MovementType::SIMPLE, entry.angle, kLeaderWait, nullptr);
                break;
            case EnemySpawn::EnemyType::SPIKE_WHEEL_JUMPING: {
                if (manager) manager->CountEnemy(GameManager::Counter::OTHER_ENEMIES);
                SpikeWheel* before = CreateWheel(entry.obj, SpikeWheel::MovementType::JUMPING, entry.angle,
                                                 kLeaderWait, nullptr);
                // Each follower is given the wheel created just before it, not the first one, as
                // its leader.
                for (float wait : kFollowerWaits) {
                    if (manager) manager->CountEnemy(GameManager::Counter::OTHER_ENEMIES);
                    before = CreateWheel(entry.obj, SpikeWheel::MovementType::JUMPING_MIMIC, entry.angle,
                                         wait, before);
                }
                break;
            }
            case EnemySpawn::EnemyType::DEFAULT:
                break;
        }
    }
}

SpikeWheel* EnemySpawner::CreateWheel(engine::TemplateRef obj, SpikeWheel::MovementType movementType,
                                      int angle, float timeToMove, SpikeWheel* leader) {
    engine::GameObject& object = world().Instantiate(obj);
    SpikeWheel* wheel = object.GetComponent<SpikeWheel>();
    if (!wheel) {
        // Counted already: a wheel that cannot explode would keep the level from ever ending.
        engine::Log::Error("The spike-wheel template \"" + obj->path +
                           "\" carries no SpikeWheel; it is removed and not counted.");
        if (GameManager* manager = GameManager::instance.Get()) manager->UncountEnemy(GameManager::Counter::OTHER_ENEMIES);
        world().Destroy(&object);
        return nullptr;
    }
    wheel->movementType = movementType;
    wheel->angle = static_cast<float>(angle);
    wheel->Init(timeToMove, leader);
    return wheel;
}

}  // namespace skyrail
