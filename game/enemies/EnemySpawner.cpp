#include "game/enemies/EnemySpawner.h"

#include "engine/core/World.h"
#include "game/core/GameManager.h"
#include "game/enemies/AsteroidSpawner.h"

namespace skyrail {

namespace {
// The values of SpikeWheel::MovementType that the groups give their wheels.
constexpr int kSimple = 0;
constexpr int kJumping = 1;
constexpr int kJumpingMimic = 2;
}  // namespace

void EnemySpawner::Start() {
    asteroidSpawner = GetComponent<AsteroidSpawner>();
    spawnChanged_ = AsteroidSpawner::onSpawnChanged.Subscribe([this](int index) { Spawn(index); });
}

void EnemySpawner::OnDestroy() {
    spawnChanged_.Reset();
}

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
        if (!entry.obj) continue;
        switch (entry.enemyType) {
            case EnemySpawn::EnemyType::SPIKE_WHEEL_SIMPLE:
                if (manager) manager->otherEnemysOnScene += 1;
                CreateWheel(entry.obj, kSimple, entry.angle, kLeaderWait, nullptr);
                break;
            case EnemySpawn::EnemyType::SPIKE_WHEEL_JUMPING: {
                if (manager) manager->otherEnemysOnScene += 1;
                engine::GameObject* before =
                    &CreateWheel(entry.obj, kJumping, entry.angle, kLeaderWait, nullptr);
                for (float wait : kFollowerWaits) {
                    if (manager) manager->otherEnemysOnScene += 1;
                    before = &CreateWheel(entry.obj, kJumpingMimic, entry.angle, wait, before);
                }
                break;
            }
            case EnemySpawn::EnemyType::DEFAULT:
                break;
        }
    }
}

engine::GameObject& EnemySpawner::CreateWheel(engine::TemplateRef obj, int movementType, int angle,
                                              float timeToMove, engine::GameObject* leader) {
    engine::GameObject& wheel = world().Instantiate(obj);
    // needs SpikeWheel (movementType, angle, Init) from game/enemies: once the wheel exists, this is
    //     SpikeWheel& w = *wheel.GetComponent<SpikeWheel>();
    //     w.movementType = static_cast<SpikeWheel::MovementType>(movementType);
    //     w.angle = static_cast<float>(angle);
    //     w.Init(timeToMove, leader ? leader->GetComponent<SpikeWheel>() : nullptr);
    (void)movementType;
    (void)angle;
    (void)timeToMove;
    (void)leader;
    return wheel;
}

}  // namespace skyrail
