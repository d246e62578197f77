#include "game/core/GameManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/core/LoadingManager.h"
#include "game/core/SettingsManager.h"
#include "game/core/Tags.h"
#include "game/core/SurvivorManager.h"
#include "game/enemies/AsteroidSpawner.h"
#include "game/enemies/EnemySpawner.h"
#include "game/hud/HudManager.h"

namespace skyrail {

std::string GameManager::WaveTemplatePath(int city, int level) {
    return Campaign::WaveTemplatePath(city, Campaign::LevelInCity(level));
}

EnemySpawner* GameManager::GetEnemySpawner() const {
    return enemySpawner.Get();
}

void GameManager::Awake() {
    instance = this;
}

int& GameManager::CounterField(Counter counter) {
    return counter == Counter::ASTEROIDS ? asteroidsOnScene : otherEnemysOnScene;
}

void GameManager::CountEnemy(Counter counter) {
    CounterField(counter) += 1;
}

void GameManager::UncountEnemy(Counter counter) {
    int& count = CounterField(counter);
    if (count > 0) count -= 1;
}

void GameManager::ClearEnemyCounters() {
    asteroidsOnScene = 0;
    otherEnemysOnScene = 0;
}

void GameManager::Start() {
    ClearEnemyCounters();
    gameRunning = true;
    // The player's frame rate (60 unless chosen otherwise; 0 leaves the pace to the display's vsync). The
    // game plays the same at any of them.
    world().time().targetFrameRate = SettingsManager::FrameRate();
    mapCenter = world().FindWithTag(Tags::kMapCenter);
    if (!mapCenter)
        engine::Log::Warning("The level has no object tagged \"MapCenter\"; the rail has no centre.");
    if (tempObjFPS) tempObjFPS->SetActive(true);
    if (!spawnsTest) LoadWaveTemplate();
}

void GameManager::LoadWaveTemplate() {
    // The waves are the selected level's, in that level's city, whatever city the selection screen showed
    // last.
    const int level = SettingsManager::SelectedLevel();
    // A survivor run plays its city's endless waves instead.
    endless_ = SurvivorManager::Active();
    std::string path = endless_ ? SurvivorManager::TemplatePath(SurvivorManager::runCity)
                                : WaveTemplatePath(CityOfLevel(level), level);
    engine::TemplateRef waves = world().LoadTemplate(path);
    std::string problem;
    if (!waves) {
        problem = "there is no wave template \"" + path + "\"";
    } else {
        engine::GameObject& object = world().Instantiate(waves);
        tempObj = &object;
        asteroidSpawner = object.GetComponent<AsteroidSpawner>();
        enemySpawner = object.GetComponent<EnemySpawner>();
        spawnBoss = static_cast<bool>(enemySpawner);
        // Without both spawners no step ever reaches CheckSpawns, so the level could never end.
        if (!asteroidSpawner)
            problem = "the wave template \"" + path + "\" has no AsteroidSpawner";
        else if (!enemySpawner)
            problem = "the wave template \"" + path + "\" has no EnemySpawner";
    }
    if (problem.empty()) return;
    engine::Log::Error("This level cannot be played: " + problem + "; going back to the menu.");
    gameRunning = false;
    LoadingManager::LoadScene(world(), LoadingManager::GameType::MENU);
}

void GameManager::CheckSpawns(bool bossDead) {
    // A survivor run has no end but the robot's death; its own manager brings its bosses.
    if (endless_) return;
    if (asteroidsOnScene > 0 || otherEnemysOnScene > 0) return;
    EnemySpawner* spawner = enemySpawner.Get();
    if (spawnBoss && spawner && spawner->bossObj) {
        spawnBoss = false;
        bossSpawned = true;
        bossObjTemp = &world().Instantiate(spawner->bossObj);
        return;
    }
    if (bossSpawned && !bossDead) return;
    LevelComplete();
}

void GameManager::LevelComplete() {
    SettingsManager::SetUnlockedLevels(SettingsManager::SelectedLevel() + 1);
    if (HudManager::instance) HudManager::instance->ChangeLayout(HudManager::Window::END);
}

}  // namespace skyrail
