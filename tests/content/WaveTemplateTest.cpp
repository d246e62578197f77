// Every level has its wave template, with both spawners the game manager needs to run and end it.
#include <gtest/gtest.h>

#include <string>

#include "ContentWorld.h"
#include "content/scenes/WaveTemplates.h"
#include "game/core/GameManager.h"
#include "game/enemies/AsteroidSpawner.h"
#include "game/enemies/EnemySpawner.h"

namespace {

class WaveTemplates : public content_test::ContentWorld {};

TEST_F(WaveTemplates, EveryLevelOfBothCitiesHasOneWithBothSpawners) {
    int count = 0;
    for (int level = 0; level <= skyrail::SettingsManager::kLastLevel; ++level) {
        const int city = level < skyrail::GameManager::kLevelsInFirstCity ? 0 : 1;
        const std::string path = skyrail::GameManager::WaveTemplatePath(city, level);
        SCOPED_TRACE(path);
        engine::TemplateRef waves = world.LoadTemplate(path);
        ASSERT_NE(waves, nullptr);
        engine::GameObject& object = world.Instantiate(waves);
        EXPECT_EQ(object.Name(), path);
        EXPECT_NE(object.GetComponent<skyrail::AsteroidSpawner>(), nullptr);
        EXPECT_NE(object.GetComponent<skyrail::EnemySpawner>(), nullptr);
        ++count;
    }
    EXPECT_EQ(count, 80);
    // Thirty in the first city, fifty in the second, and none past them.
    EXPECT_EQ(content::WaveTemplatePath(0, 29), "City_00/Spawns_29");
    EXPECT_EQ(content::WaveTemplatePath(1, 49), "City_01/Spawns_49");
    EXPECT_FALSE(world.HasTemplate("City_00/Spawns_30"));
    EXPECT_FALSE(world.HasTemplate("City_01/Spawns_50"));
}

}  // namespace
