#include "game/core/SurvivorManager.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/LoadingManager.h"
#include "game/core/SettingsManager.h"
#include "game/enemies/AsteroidSpawner.h"
#include "game/enemies/EnemySpawner.h"
#include "game/player/Player.h"
#include "game/powerups/PowerUpManager.h"

namespace skyrail {

namespace {
// A threshold that no crowd reaches: the wave waits, held back for the boss.
constexpr float kHeld = -1.f;
// A threshold that any crowd meets: the wave comes now.
constexpr float kNow = std::numeric_limits<float>::max();
}  // namespace

void SurvivorManager::NewRun(int city) {
    runCity = city == 1 ? 1 : 0;
    runSeed = (static_cast<uint64_t>(static_cast<uint32_t>(engine::Random::Range(0, 1 << 30))) << 30) ^
              static_cast<uint64_t>(static_cast<uint32_t>(engine::Random::Range(0, 1 << 30)));
}

bool SurvivorManager::Active() {
    return LoadingManager::gameType == LoadingManager::GameType::SURVIVOR;
}

std::string SurvivorManager::TemplatePath(int city) {
    return "Survivor/City_0" + std::to_string(city == 1 ? 1 : 0);
}

std::string SurvivorManager::SceneName(int city) {
    return city == 1 ? "City_01" : "City_00";
}

std::string SurvivorManager::Clock(float seconds) {
    const long long whole = seconds > 0.f ? static_cast<long long>(seconds) : 0;
    char text[32];
    if (whole >= 3600) {
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", whole / 3600, whole / 60 % 60, whole % 60);
    } else {
        std::snprintf(text, sizeof text, "%lld:%02lld", whole / 60, whole % 60);
    }
    return text;
}

void SurvivorManager::Awake() {
    instance = this;
    waves_ = SurvivorWaves(runSeed, runCity);
    asteroids_ = GetComponent<AsteroidSpawner>();
    enemies_ = GetComponent<EnemySpawner>();
    if (!asteroids_ || !enemies_) {
        engine::Log::Error("The survivor run has no wave spawners beside it; no wave will come.");
        return;
    }
    // The wheel groups end with a marker that never comes; new groups go in before it.
    enemies_->enemySpawnerList.clear();
    enemies_->enemySpawnerList.emplace_back();
    // The run's boss, named where a level names its boss; the game manager never brings it (the run is
    // endless), this manager does.
    enemies_->bossObj = world().LoadTemplate(SurvivorWaves::Of(waves_.City()).boss);
    DrawNextWave();
}

void SurvivorManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void SurvivorManager::DrawNextWave() {
    AsteroidSpawner* asteroids = asteroids_.Get();
    EnemySpawner* enemies = enemies_.Get();
    if (!asteroids || !enemies) return;
    const int index = static_cast<int>(asteroids->waves.size());
    const GameManager* manager = GameManager::instance.Get();
    const bool wheelsOut = manager && manager->otherEnemysOnScene > 0;
    const bool wheelsAllowed =
        !wheelsOut && secondsSurvived - lastWheelAt_ >= SurvivorWaves::kWheelGapSeconds;
    const bool calm = calmLeft_ > 0;
    SurvivorWaves::Wave drawn = waves_.Draw(index, secondsSurvived, calm, wheelsAllowed);
    if (calm) calmLeft_ -= 1;
    waitingCalm_ = calm;
    // The waves that lead up to a boss bring shields for the fight, as a boss level's last waves do.
    if (nextBossAt_ - secondsSurvived <= SurvivorWaves::kBossShieldsSeconds)
        drawn.bonus = Bonus::BonusType::SHIELD;

    std::vector<AsteroidSpawn> spawns;
    for (const WaveData::AsteroidEntry& entry : drawn.enemySpawn) {
        engine::TemplateRef obj = world().LoadTemplate(entry.obj);
        if (!obj) {
            engine::Log::Error("The survivor waves name the template \"" + entry.obj +
                               "\", which does not exist; that asteroid is left out.");
            continue;
        }
        spawns.emplace_back(obj, entry.dir, entry.angle, entry.speed);
    }
    asteroids->waves.emplace_back(drawn.enemyOnScene, std::move(spawns));
    if (drawn.bonus) asteroids->bonus.emplace_back(index, *drawn.bonus);
    if (drawn.wheel != EnemySpawn::EnemyType::DEFAULT) {
        if (engine::TemplateRef wheel = world().LoadTemplate(SurvivorWaves::kWheel)) {
            // The group comes with the step that starts this wave, which announces the wave counter index
            // + 1.
            EnemySpawnList group({std::vector<EnemySpawn>{EnemySpawn(drawn.wheel, drawn.wheelAngle, wheel)}},
                                 index + 1);
            auto& list = enemies->enemySpawnerList;
            list.insert(list.end() - 1, std::move(group));
            lastWheelAt_ = secondsSurvived;
            wheelsSent += drawn.wheel == EnemySpawn::EnemyType::SPIKE_WHEEL_JUMPING ? 4 : 1;
            if (drawn.wheel == EnemySpawn::EnemyType::SPIKE_WHEEL_JUMPING)
                calmLeft_ = SurvivorWaves::kChainCalmWaves;
        }
    }
    wavesDrawn += 1;
}

void SurvivorManager::EarnPowerUps() {
    const int due = static_cast<int>(secondsSurvived / SurvivorWaves::kPowerUpEverySeconds);
    while (powerUpsEarned < due) {
        // In turn: energy, sphere, pulsar, laser, laser fan.
        const int index = powerUpsEarned % PowerUpManager::kPowerUpCount;
        const std::string id = PowerUpManager::PowerUpId(index);
        const int count = SettingsManager::GetPowerUpCount(id) + 1;
        SettingsManager::SetPowerUpCount(id, count);
        powerUpsEarned += 1;
        lastPowerUp = index;
        engine::Log::Info("Survived " + Clock(secondsSurvived) + ": one " +
                          PowerUpManager::PowerUpName(index) + " joins the stock.");
        if (PowerUpManager* powerUps = world().FindComponent<PowerUpManager>()) {
            const auto& labels = powerUps->textPowerUpsCount;
            if (index < static_cast<int>(labels.size()) && labels[static_cast<size_t>(index)])
                labels[static_cast<size_t>(index)]->SetString(PowerUpManager::CountText(count));
        }
    }
}

// The boss as a wave of its own. Returns true while it holds the waves back.
bool SurvivorManager::UpdateBoss() {
    AsteroidSpawner* asteroids = asteroids_.Get();
    GameManager* manager = GameManager::instance.Get();
    if (!asteroids || !manager || asteroids->waves.empty()) return false;
    AsteroidSpawnList& waiting = asteroids->waves.back();
    if (boss_) return true;
    if (bossDue_ && bossOnScene_) {
        // It was on the scene and is gone: beaten. The waves go on, the held one at once.
        bossDue_ = false;
        bossOnScene_ = false;
        bossesBeaten += 1;
        nextBossAt_ = secondsSurvived + SurvivorWaves::kBossEverySeconds;
        waiting.enemyOnScene = 0.f;
        lastWaveAt_ = secondsSurvived;
        return false;
    }
    if (!bossDue_) {
        if (secondsSurvived < nextBossAt_) return false;
        bossDue_ = true;
    }
    // Due: the waiting wave holds back until the sky is clear, then the boss comes.
    if (asteroids->currentWave < static_cast<int>(asteroids->waves.size())) waiting.enemyOnScene = kHeld;
    if (manager->asteroidsOnScene > 0 || manager->otherEnemysOnScene > 0) return true;
    engine::TemplateRef obj = world().LoadTemplate(SurvivorWaves::Of(waves_.City()).boss);
    if (!obj) {
        engine::Log::Error("The survivor boss \"" + SurvivorWaves::Of(waves_.City()).boss +
                           "\" does not exist; the waves go on without it.");
        bossDue_ = false;
        nextBossAt_ = std::numeric_limits<float>::max();
        waiting.enemyOnScene = 0.f;
        return false;
    }
    boss_ = &world().Instantiate(obj);
    bossOnScene_ = true;
    // The city sends the robot what it needs for the fight: its health back.
    if (Player* player = Player::instance.Get()) player->currentHealth = player->maxHealth;
    return true;
}

void SurvivorManager::Update() {
    AsteroidSpawner* asteroids = asteroids_.Get();
    GameManager* manager = GameManager::instance.Get();
    if (!asteroids || !manager) return;
    if (!Player::alive || !manager->gameRunning || !asteroids->initialize) return;
    secondsSurvived += world().DeltaTime();
    EarnPowerUps();

    // A wave started since the last frame: the next one is drawn now, at the time survived.
    if (asteroids->currentWave != lastSeenWave_) {
        lastSeenWave_ = asteroids->currentWave;
        lastWaveAt_ = secondsSurvived;
    }
    while (asteroids->currentWave >= static_cast<int>(asteroids->waves.size()))
        DrawNextWave();
    if (UpdateBoss()) return;

    AsteroidSpawnList& waiting = asteroids->waves.back();
    const bool crowdAllows = waiting.enemyOnScene >= static_cast<float>(manager->asteroidsOnScene);
    // Past its gap the waiting wave comes whatever is alive, unless wheels are rolling or it is one of the
    // calm waves after a chain (they wait for a clear sky on purpose).
    const float gap =
        SurvivorWaves::PaceAt(secondsSurvived + SurvivorWaves::Of(waves_.City()).paceHeadStart).gap;
    const bool pushed =
        secondsSurvived - lastWaveAt_ >= gap && manager->otherEnemysOnScene == 0 && !waitingCalm_;
    if (crowdAllows || pushed) {
        if (pushed) waiting.enemyOnScene = kNow;
        asteroids->NextSpawn();
        if (asteroids->currentWave != lastSeenWave_) {
            lastSeenWave_ = asteroids->currentWave;
            lastWaveAt_ = secondsSurvived;
        }
        while (asteroids->currentWave >= static_cast<int>(asteroids->waves.size()))
            DrawNextWave();
    }
}

}  // namespace skyrail
