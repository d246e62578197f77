/*
 * Carries the requested game type across a scene change in the static gameType and turns it into a
 * scene name once the loading scene starts. Start settles loadScene, with the menu as fallback,
 * before it shows the rewarded video or calls LoadNext directly. Both routes meet in LoadNext,
 * where loading_ lets only one Load routine start per component.
 */
#include "game/core/LoadingManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/core/Campaign.h"
#include "game/core/SettingsManager.h"
#include "game/core/SurvivorManager.h"
#include "game/platform/AdManager.h"

namespace skyrail {

namespace {

const char* TypeName(LoadingManager::GameType type) {
    switch (type) {
        case LoadingManager::GameType::CHALLENGE:
            return "CHALLENGE";
        case LoadingManager::GameType::SURVIVOR:
            return "SURVIVOR";
        case LoadingManager::GameType::EVENT:
            return "EVENT";
        case LoadingManager::GameType::MENU:
            return "MENU";
    }
    return "unknown";
}

}  // namespace

void LoadingManager::LoadScene(engine::World& world, GameType type) {
    gameType = type;
    world.LoadScene(kLoadingScene);
}

std::string LoadingManager::GetCityName(int level) {
    // The bounds are tested in rising order: level 30 fails this one and passes the next, and a
    // negative level gives City_00.
    if (level <= Campaign::LastLevelOfCity(0)) return "City_00";
    if (level <= 100) return "City_01";
    return {};
}

void LoadingManager::Start() {
    // Subscribed before the video is requested, so a finish raised during that call still counts.
    // The lambda captures this, hence the Reset in OnDestroy.
    rewardedFinished_ = AdManager::OnRewardedFinished.Subscribe([this] { LoadNext(); });
    selectedLevel = SettingsManager::SelectedLevel();
    if (gameType == GameType::MENU) {
        loadScene = kMenuScene;
    } else if (gameType == GameType::CHALLENGE) {
        loadScene = GetCityName(selectedLevel);
    } else if (gameType == GameType::SURVIVOR) {
        loadScene = SurvivorManager::SceneName(SurvivorManager::runCity);
    }
    // EVENT has no branch above, so its loadScene stays empty and ends up here.
    if (loadScene.empty()) {
        engine::Log::Error(std::string("The game mode ") + TypeName(gameType) + " (selected level " +
                           std::to_string(selectedLevel) +
                           ") has no scene to play; loading the menu instead.");
        loadScene = kMenuScene;
    } else if (!world().HasScene(loadScene) && loadScene != kMenuScene) {
        engine::Log::Error("The scene \"" + loadScene + "\" does not exist; loading the menu instead.");
        loadScene = kMenuScene;
    }
    if (AdManager::instance) {
        AdManager::instance->ShowRewardedVideo();
    } else {
        LoadNext();
    }
}

void LoadingManager::OnDestroy() {
    rewardedFinished_.Reset();
}

void LoadingManager::LoadNext() {
    if (loading_) return;
    loading_ = true;
    StartRoutine(Load());
}

engine::Routine LoadingManager::Load() {
    asyncOperation = world().LoadSceneAsync(loadScene);
    // Checks once a frame, letting the loading scene keep running meanwhile.
    while (!asyncOperation->IsDone())
        co_await engine::NextFrame();
}

}  // namespace skyrail
