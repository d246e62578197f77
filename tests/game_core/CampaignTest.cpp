// The campaign's shape as every part of the game reads it: which city a level belongs to, its place in that
// city, its wave template and whether a boss ends it, at both ends of both cities and just past them.
#include <gtest/gtest.h>

#include <string>

#include "game/core/Campaign.h"

namespace {

using skyrail::Campaign;

TEST(Campaign, LevelsAtTheEdgesOfBothCities) {
    struct Case {
        int level;
        int city;
        int inCity;
        bool boss;
        const char* path;
    };
    for (const Case& c : {Case{0, 0, 0, false, "City_00/Spawns_0"}, Case{8, 0, 8, false, "City_00/Spawns_8"},
                          Case{9, 0, 9, true, "City_00/Spawns_9"}, Case{10, 0, 10, false, "City_00/Spawns_10"},
                          Case{19, 0, 19, true, "City_00/Spawns_19"}, Case{29, 0, 29, true, "City_00/Spawns_29"},
                          Case{30, 1, 0, false, "City_01/Spawns_0"}, Case{34, 1, 4, false, "City_01/Spawns_4"},
                          Case{39, 1, 9, true, "City_01/Spawns_9"}, Case{40, 1, 10, false, "City_01/Spawns_10"},
                          Case{49, 1, 19, true, "City_01/Spawns_19"}, Case{78, 1, 48, false, "City_01/Spawns_48"},
                          Case{79, 1, 49, true, "City_01/Spawns_49"}}) {
        SCOPED_TRACE(::testing::Message() << "level " << c.level);
        EXPECT_TRUE(Campaign::IsLevel(c.level));
        EXPECT_EQ(Campaign::CityOfLevel(c.level), c.city);
        EXPECT_EQ(Campaign::LevelInCity(c.level), c.inCity);
        EXPECT_EQ(Campaign::LevelOf(c.city, c.inCity), c.level);
        EXPECT_EQ(Campaign::IsBossLevel(c.level), c.boss);
        EXPECT_EQ(Campaign::WaveTemplatePath(c.level), c.path);
        EXPECT_EQ(Campaign::WaveTemplatePath(c.city, c.inCity), c.path);
    }
}

TEST(Campaign, CountsAndCityBounds) {
    EXPECT_EQ(Campaign::kCities, 2);
    EXPECT_EQ(Campaign::kLevels, 80);
    EXPECT_EQ(Campaign::kLastLevel, 79);
    EXPECT_EQ(Campaign::kLastCity, 1);
    EXPECT_EQ(Campaign::FirstLevelOfCity(0), 0);
    EXPECT_EQ(Campaign::LastLevelOfCity(0), 29);
    EXPECT_EQ(Campaign::FirstLevelOfCity(1), 30);
    EXPECT_EQ(Campaign::LastLevelOfCity(1), 79);
    // Unlocking the first city's last level opens the second city.
    EXPECT_EQ(Campaign::LevelThatOpensCity(1), 29);
}

// Numbers outside the campaign: never a boss level, and they keep to the nearest city rather than to none
// (the game clamps or refuses them before they matter).
TEST(Campaign, NumbersOutsideTheCampaign) {
    for (int level : {-1, -10, 80, 89, 99}) {
        SCOPED_TRACE(::testing::Message() << "level " << level);
        EXPECT_FALSE(Campaign::IsLevel(level));
        EXPECT_FALSE(Campaign::IsBossLevel(level));
        EXPECT_EQ(Campaign::CityOfLevel(level), level < 0 ? 0 : 1);
    }
    EXPECT_EQ(Campaign::FirstLevelOfCity(-1), 0);
    EXPECT_EQ(Campaign::FirstLevelOfCity(5), 30);
}

// Every level has exactly one place in exactly one city, in order, and the boss levels are the last of every
// ten of a city: three in the first city, five in the second.
TEST(Campaign, EveryLevelHasOnePlaceAndTheBossesEndEveryTen) {
    int bosses[Campaign::kCities] = {};
    int expected = 0;
    for (int city = 0; city < Campaign::kCities; ++city) {
        for (int n = 0; n < Campaign::kLevelsPerCity[static_cast<size_t>(city)]; ++n, ++expected) {
            ASSERT_EQ(Campaign::LevelOf(city, n), expected);
            ASSERT_EQ(Campaign::CityOfLevel(expected), city);
            ASSERT_EQ(Campaign::LevelInCity(expected), n);
            if (Campaign::IsBossLevel(expected)) ++bosses[city];
        }
    }
    EXPECT_EQ(expected, Campaign::kLevels);
    EXPECT_EQ(bosses[0], 3);
    EXPECT_EQ(bosses[1], 5);
}

}  // namespace
