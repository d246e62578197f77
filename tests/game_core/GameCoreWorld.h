#pragma once
// A headless world for the level frame's tests: the settings read and write its in-memory store, and the
// game's shared statics start afresh for every test (test_support::GameTestWorld).
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "game/core/LoadingManager.h"
#include "game/core/SettingsManager.h"
#include "game/player/Player.h"
#include "tests/support/GameTestWorld.h"

namespace game_core_test {

class GameCoreWorld : public test_support::GameTestWorld {
protected:
    void Step(int frames = 1) { world.StepFrames(frames, 1.f / 30.f); }
};

}  // namespace game_core_test
