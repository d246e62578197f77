/*
 * Reports a rewarded video as over through OnRewardedFinished, either at once when asked or when
 * an ad service says so. OnAdStarted saves the time scale that OnAdFinished puts back, so the two
 * calls belong in pairs.
 */
#include "game/platform/AdManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace skyrail {

void AdManager::Start() {
    instance = this;
}

void AdManager::ShowRewardedVideo() {
    OnRewardedFinished.Raise();
}

void AdManager::ShowSkippedVideo() {}

void AdManager::OnAdStarted(std::string_view /*placementId*/) {
    previousTimeScale = world().time().timeScale;
    world().time().timeScale = 0.f;
}

void AdManager::OnAdFinished(std::string_view /*placementId*/, ShowResult /*result*/) {
    // Time is restored before the listeners hear of the end.
    world().time().timeScale = previousTimeScale;
    OnRewardedFinished.Raise();
}

void AdManager::OnAdReady(std::string_view /*placementId*/) {}

void AdManager::OnAdError(std::string_view message) {
    engine::Log::Warning("The ad service reported an error: " + std::string(message) + "; the game goes on.");
}

}  // namespace skyrail
