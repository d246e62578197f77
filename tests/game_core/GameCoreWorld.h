#pragma once
// A headless world for the level frame's tests: the settings read and write its in-memory store, and the
// game's shared statics start afresh for every test.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "game/core/LoadingManager.h"
#include "game/core/SettingsManager.h"
#include "game/player/Player.h"

namespace game_core_test {

class GameCoreWorld : public ::testing::Test {
protected:
    GameCoreWorld() {
        skyrail::SettingsManager::SetStore(&world.Store());
        skyrail::SettingsManager::SetVolumeFade(1.f);
        skyrail::LoadingManager::gameType = skyrail::LoadingManager::GameType::MENU;
        skyrail::Player::alive = false;
        engine::Random::Seed(7);
    }
    void Step(int frames = 1) { world.StepFrames(frames, 1.f / 30.f); }

private:
    // Lets go of the world's store only after the world (and whatever its objects do on the way out) is gone.
    struct StoreRelease {
        ~StoreRelease() { skyrail::SettingsManager::SetStore(nullptr); }
    } storeRelease_;

protected:
    engine::World world;
};

}  // namespace game_core_test
