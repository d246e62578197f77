// A fresh start of the game's shared statics: whatever a world left behind (instances, subscribers, flags,
// the fade, the loader's game type, the volume fade, the mute choice, the shot counter) is back to what the
// program starts with, so that one test, or one world, never sees what the one before it left.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/World.h"
#include "engine/store/MemoryStore.h"
#include "game/core/FadeTransition.h"
#include "game/core/GameManager.h"
#include "game/core/GameStatics.h"
#include "game/core/LoadingManager.h"
#include "game/core/SettingsManager.h"
#include "game/effects/ScorePopups.h"
#include "game/enemies/AsteroidSpawner.h"
#include "game/enemies/WaveData.h"
#include "game/hud/HudManager.h"
#include "game/menu/MuteKey.h"
#include "game/platform/AdManager.h"
#include "game/player/Player.h"
#include "game/player/SimpleShot.h"

namespace {

using namespace skyrail;

// The values the program starts with, read as this test program is loaded, before any test has run.
struct Start {
    // Each initializer copies a live static at the moment a Start is built, so the test compares
    // with the program's real starting values instead of repeating them as literals that could
    // fall out of step.
    engine::Color fadeColor = FadeTransition::color;
    float fadeAlphaTarget = FadeTransition::alphaTarget;
    float fadeSpeed = FadeTransition::_speed;
    bool fadeStart = FadeTransition::start;
    LoadingManager::GameType gameType = LoadingManager::gameType;
    float volumeFade = SettingsManager::VolumeFade();
    bool alive = Player::alive;
    int launched = SimpleShot::launched;
    bool muted = MuteKey::Muted();
};
// A constant at namespace scope is built before main runs the tests. Built inside the test, it
// would record whatever earlier tests had left behind.
const Start kAtStart;

// Moves the statics away from their starting values inside a block, lets the world of that block
// end, then resets and compares. A new shared static needs a line in the block as well as a check
// after Reset, since a check alone passes on a value nobody changed.
TEST(GameStatics, ResetPutsBackWhatAWorldLeftBehind) {
    // Lives outside the block so that the subscriptions outlast the world. If the handles went
    // with the block, the subscribers would already be gone and the HasSubscribers checks would
    // prove nothing about Reset.
    std::vector<engine::Subscription> handles;
    {
        engine::MemoryStore store;
        engine::World world;
        SettingsManager::SetStore(&store);
        engine::GameObject& object = world.CreateObject("everything");
        // No frame is stepped here, so the instances are set by hand. All of them point into a
        // world that ends with this block.
        GameManager::instance = &object.AddComponent<GameManager>();
        HudManager::instance = &object.AddComponent<HudManager>();
        Player::instance = &object.AddComponent<Player>();
        object.AddComponent<MuteKey>().Toggle();
        FadeTransition::color = engine::Color(1.f, 0.f, 0.f, 1.f);
        FadeTransition::alphaTarget = 1.f;
        FadeTransition::_speed = 8.f;
        FadeTransition::start = true;
        LoadingManager::gameType = LoadingManager::GameType::CHALLENGE;
        SettingsManager::SetVolumeFade(0.25f);
        Player::alive = true;
        SimpleShot::launched = 12;
        // The text only has to be something other than empty, so that the comparison with an empty
        // string after Reset means something.
        WaveData::SetUnusableLevel("the waves of City_00/Spawns_3 cannot be used");
        handles.push_back(Player::OnPlayerDead.Subscribe([] {}));
        handles.push_back(HudManager::OnGameFinished.Subscribe([] {}));
        handles.push_back(HudManager::OnVolumeUpdatedInGame.Subscribe([] {}));
        handles.push_back(SettingsManager::OnVolumeUpdated.Subscribe([] {}));
        handles.push_back(FadeTransition::onDoneFadeOUT.Subscribe([](const std::string&) {}));
        handles.push_back(FadeTransition::onDoneFadeIN.Subscribe([](const std::string&) {}));
        handles.push_back(AsteroidSpawner::onSpawnChanged.Subscribe([](int) {}));
        handles.push_back(ScorePopups::OnScored.Subscribe([](engine::Vec3, int) {}));
        handles.push_back(AdManager::OnRewardedFinished.Subscribe([] {}));
        // Toggle flips whatever the choice was, so this confirms that the world really leaves a
        // muted game behind. Without it, the check against the starting value could pass with
        // Reset doing nothing.
        ASSERT_TRUE(MuteKey::Muted());
    }
    // Called with the world and its store already destroyed, so the reset has to manage without a
    // living world.
    GameStatics::Reset();

    EXPECT_EQ(GameManager::instance.Get(), nullptr);
    EXPECT_EQ(HudManager::instance.Get(), nullptr);
    EXPECT_EQ(Player::instance.Get(), nullptr);
    EXPECT_EQ(FadeTransition::color, kAtStart.fadeColor);
    EXPECT_EQ(FadeTransition::alphaTarget, kAtStart.fadeAlphaTarget);
    EXPECT_EQ(FadeTransition::_speed, kAtStart.fadeSpeed);
    EXPECT_EQ(FadeTransition::start, kAtStart.fadeStart);
    EXPECT_EQ(LoadingManager::gameType, kAtStart.gameType);
    EXPECT_EQ(SettingsManager::VolumeFade(), kAtStart.volumeFade);
    EXPECT_EQ(Player::alive, kAtStart.alive);
    EXPECT_EQ(SimpleShot::launched, kAtStart.launched);
    EXPECT_EQ(MuteKey::Muted(), kAtStart.muted);
    EXPECT_EQ(WaveData::UnusableLevel(), "");
    // The handles are still held at this point, so an event without subscribers was emptied by
    // Reset and not by its listeners letting go.
    EXPECT_FALSE(Player::OnPlayerDead.HasSubscribers());
    EXPECT_FALSE(HudManager::OnGameFinished.HasSubscribers());
    EXPECT_FALSE(HudManager::OnVolumeUpdatedInGame.HasSubscribers());
    EXPECT_FALSE(SettingsManager::OnVolumeUpdated.HasSubscribers());
    EXPECT_FALSE(FadeTransition::onDoneFadeOUT.HasSubscribers());
    EXPECT_FALSE(FadeTransition::onDoneFadeIN.HasSubscribers());
    EXPECT_FALSE(AsteroidSpawner::onSpawnChanged.HasSubscribers());
    EXPECT_FALSE(ScorePopups::OnScored.HasSubscribers());
    EXPECT_FALSE(AdManager::OnRewardedFinished.HasSubscribers());
    handles.clear();  // the handles of a cleared event let go harmlessly
}

}  // namespace
