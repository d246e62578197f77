#pragma once
// The world every game test starts from: the game's shared statics as a fresh start of the program has them
// (GameStatics::Reset: instances, events, flags, the fade, the loader's game type, the volume fade), the
// settings in the world's own in-memory store, and the random source seeded. When the test ends the world
// goes first (with whatever its objects do on the way out), then the statics are reset once more, so nothing
// of one test reaches the next, whether that one uses this world or not.
//
//   class HudWorld : public test_support::GameTestWorld { ... };              // a fixture
//   class PadPlay : public test_support::GameWorldOf<::testing::TestWithParam<Controller>> { ... };
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "engine/store/KeyValueStore.h"
#include "game/core/GameStatics.h"
#include "game/core/SettingsManager.h"

namespace test_support {

// The seed the game's tests draw from unless they choose another.
inline constexpr std::uint64_t kSeed = 7;

// Puts the game's statics back to a fresh start and gives the settings `store`.
inline void FreshGame(engine::KeyValueStore& store, std::uint64_t seed = kSeed) {
    skyrail::GameStatics::Reset();
    skyrail::SettingsManager::SetStore(&store);
    engine::Random::Seed(seed);
}

// For a test that makes its own worlds: fresh statics now, and again when it goes.
class FreshStatics {
public:
    FreshStatics() { skyrail::GameStatics::Reset(); }
    ~FreshStatics() { skyrail::GameStatics::Reset(); }
    FreshStatics(const FreshStatics&) = delete;
    FreshStatics& operator=(const FreshStatics&) = delete;
};

template <class Base = ::testing::Test>
class GameWorldOf : public Base {
protected:
    explicit GameWorldOf(std::uint64_t seed = kSeed) {
        skyrail::SettingsManager::SetStore(&world.Store());
        engine::Random::Seed(seed);
    }

private:
    // Declared before the world: the statics are fresh before the world is made, and again after it is gone.
    FreshStatics fresh_;

protected:
    engine::World world;
};

using GameTestWorld = GameWorldOf<>;

}  // namespace test_support
