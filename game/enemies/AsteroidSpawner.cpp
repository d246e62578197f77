/*
 * Runs a level's asteroid waves step by step, creating all of a wave's asteroids in one go. Update
 * makes the first step or jumps to the boss; later steps are outside calls to NextSpawn, which
 * lets Instance create the wave. The wave counter, the repeat count and the manager's live
 * asteroid count together decide what a step does.
 */
#include "game/enemies/AsteroidSpawner.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/core/GameManager.h"
#include "game/core/SettingsManager.h"
#include "game/enemies/EnemySpawner.h"
#include "game/enemies/SimpleAsteroid.h"
#include "game/player/Player.h"

namespace skyrail {

namespace {
constexpr int kDefaultSpeed = 3;
}

void AsteroidSpawner::Start() {
    enemySpawner = GetComponent<EnemySpawner>();
    initialize = false;
}

void AsteroidSpawner::Update() {
    if (initialize || !Player::alive) return;
    initialize = true;

    // A restart during a boss fight stored the score and the flag: replay only the boss.
    EnemySpawner* groups = enemySpawner.Get();
    if (groups && groups->spawnBoss && SettingsManager::JumpToBoss() == 1) {
        // Cleared as it is used, so the next start does not skip the waves again.
        SettingsManager::SetJumpToBoss(0);
        if (Player* player = Player::instance.Get()) player->currentScore = SettingsManager::SaveScore();
        JumpToBoss();
        if (GameManager* manager = GameManager::instance.Get()) manager->CheckSpawns(false);
        return;
    }
    NextSpawn();
}

void AsteroidSpawner::JumpToBoss() {
    // One past the last index: neither branch of NextSpawn matches it, so no later step starts a
    // wave.
    currentWave = static_cast<int>(waves.size());
    if (GameManager* manager = GameManager::instance.Get()) manager->ClearEnemyCounters();
    repeat = 0;
}

void AsteroidSpawner::NextSpawn() {
    GameManager* manager = GameManager::instance.Get();
    const int alive = manager ? manager->asteroidsOnScene : 0;
    const int count = static_cast<int>(waves.size());
    // With a threshold of 2 the wave starts while 2 asteroids are alive but waits while there are
    // 3.
    if (currentWave >= 0 && currentWave < count &&
        waves[static_cast<size_t>(currentWave)].enemyOnScene >= static_cast<float>(alive)) {
        Instance();
    } else if (currentWave == count - 1 && alive <= 0 && repeat >= 1) {
        // Each restart uses up one repeat before the nested step, so the recursion ends even when
        // wave 0 cannot start either.
        repeat -= 1;
        currentWave = 0;
        NextSpawn();
    }
    onSpawnChanged.Raise(currentWave);
}

void AsteroidSpawner::Instance() {
    instanceBonus = {false, false};
    for (const Bonus& mark : bonus) {
        if (mark.index == currentWave) {
            instanceBonus[static_cast<size_t>(mark.bonusType)] = true;
            break;
        }
    }

    GameManager* manager = GameManager::instance.Get();
    // A copy: creating asteroids runs their creation hooks, which must not be able to pull the list away.
    const std::vector<AsteroidSpawn> spawns = waves[static_cast<size_t>(currentWave)].enemySpawn;
    for (size_t i = 0; i < spawns.size(); ++i) {
        const AsteroidSpawn& spawn = spawns[i];
        if (!spawn.obj) {
            engine::Log::Error("Wave " + std::to_string(currentWave) + ", asteroid " + std::to_string(i) +
                               " has no template; it is left out.");
            continue;
        }
        // Counted before it is created, so creation hooks already find it in the live count.
        if (manager) manager->CountEnemy(GameManager::Counter::ASTEROIDS);
        engine::GameObject& created = world().Instantiate(spawn.obj);
        SimpleAsteroid* asteroid = created.GetComponent<SimpleAsteroid>();
        if (!asteroid) {
            // Counted but never destroyed as an asteroid, it would hold the level open for ever.
            engine::Log::Error("The template \"" + spawn.obj->path + "\" of wave " +
                               std::to_string(currentWave) +
                               " has no SimpleAsteroid; the object is removed and not counted.");
            if (manager) manager->UncountEnemy(GameManager::Counter::ASTEROIDS);
            world().Destroy(&created);
            continue;
        }
        asteroid->angle = static_cast<float>(spawn.angle);
        asteroid->speedBased = static_cast<float>(spawn.speed == 0 ? kDefaultSpeed : spawn.speed);
        asteroid->dir = spawn.dir;
        // Bonuses belong to entry 0 of the list, whatever the wave's size.
        asteroid->bonus = i == 0 && instanceBonus[0];
        asteroid->shield = i == 0 && instanceBonus[1];
    }
    // Moves on even if entries were left out or the list was empty, so a wave is not started twice
    // in one pass.
    currentWave += 1;
}

}  // namespace skyrail
