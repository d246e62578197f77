// A restart during a Prism fight: the HUD stores the score and the jump, and the reloaded level starts at the
// Prism with that score. A restart during a Sentinel fight replays the level from its first wave.
#include <gtest/gtest.h>

#include "BossesWorld.h"
#include "game/bosses/PrismBossManager.h"
#include "game/bosses/SentinelBossManager.h"

using engine::GameObject;

namespace game_bosses_test {
namespace {

class RestartAtTheBoss : public BossesWorld {};

TEST_F(RestartAtTheBoss, ARestartDuringAPrismFightStoresTheScoreAndTheJump) {
    StartLevel();
    player->currentScore = 4321;
    GameObject& prism = world.CreateObject("prism");
    prism.AddComponent<skyrail::PrismBossManager>();
    Step();
    hud->Restart();
    EXPECT_EQ(skyrail::SettingsManager::JumpToBoss(), 1);
    EXPECT_EQ(skyrail::SettingsManager::SaveScore(), 4321);

    // With the Sentinel instead, the level is replayed from its first wave.
    world.Destroy(&prism);
    world.CreateObject("sentinel").AddComponent<skyrail::SentinelBossManager>();
    Step();
    hud->Restart();
    EXPECT_EQ(skyrail::SettingsManager::JumpToBoss(), 0);
}

TEST_F(RestartAtTheBoss, TheReloadedLevelStartsAtThePrismWithTheSavedScore) {
    world.RegisterTemplate("TestPrism", [](GameObject& root) {
        root.SetTag("Boss");
        root.AddComponent<skyrail::PrismBossManager>();
    });
    world.RegisterTemplate("City_00/Spawns_0", [this](GameObject& root) {
        root.AddComponent<skyrail::AsteroidSpawner>();
        auto& groups = root.AddComponent<skyrail::EnemySpawner>();
        groups.bossObj = world.LoadTemplate("TestPrism");
        groups.spawnBoss = true;
    });
    skyrail::SettingsManager::SetJumpToBoss(1);
    skyrail::SettingsManager::SetSaveScore(4321);
    StartLevel();
    manager->asteroidsOnScene = 0;
    Step();
    ASSERT_EQ(Count("Boss"), 1);
    EXPECT_TRUE(world.FindComponent<skyrail::PrismBossManager>());
    EXPECT_EQ(player->currentScore, 4321);
    EXPECT_EQ(skyrail::SettingsManager::JumpToBoss(), 0) << "the jump is taken once";
}

}  // namespace
}  // namespace game_bosses_test
