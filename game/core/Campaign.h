#pragma once
// The campaign's shape: eighty levels numbered from 0 across two cities (levels 0 to 29 in the first,
// 30 to 79 in the second), a boss at the end of every ten levels of a city (the Sentinel's 9, 19 and 29, the
// Prism's 39 to 79), and the wave template of every level ("City_00/Spawns_7", "City_01/Spawns_4" for
// level 34: each city counts its own levels from 0). The counts come from game/core/Campaign.json, which the
// level generator (tools/levelgen.py) reads as well; everything else here follows from them.
#include <array>
#include <string>

#include "game/core/CampaignData.h"

namespace skyrail {

class Campaign {
public:
    static constexpr int kCities = static_cast<int>(std::size(campaign_data::kLevelsPerCity));
    static constexpr int kLastCity = kCities - 1;
    // Levels in every city, in city order.
    static constexpr std::array<int, kCities> kLevelsPerCity = [] {
        std::array<int, kCities> counts{};
        for (int city = 0; city < kCities; ++city)
            counts[static_cast<size_t>(city)] = campaign_data::kLevelsPerCity[city];
        return counts;
    }();
    // Levels in all, and the highest level number.
    static constexpr int kLevels = [] {
        int all = 0;
        for (int n : kLevelsPerCity) all += n;
        return all;
    }();
    static constexpr int kLastLevel = kLevels - 1;
    // A boss ends the last level of every run of this many levels, counted from a city's first level.
    static constexpr int kLevelsPerBoss = campaign_data::kLevelsPerBoss;

    // Whether a level number is one of the campaign's.
    static constexpr bool IsLevel(int level) { return level >= 0 && level <= kLastLevel; }
    // The first and the last level of a city (a city outside 0 to kLastCity counts as the nearest one).
    static constexpr int FirstLevelOfCity(int city) {
        int first = 0;
        for (int c = 0; c < ClampCity(city); ++c) first += kLevelsPerCity[static_cast<size_t>(c)];
        return first;
    }
    static constexpr int LastLevelOfCity(int city) {
        return FirstLevelOfCity(city) + kLevelsPerCity[static_cast<size_t>(ClampCity(city))] - 1;
    }
    // The city a level is played in; a number below 0 belongs to the first city, one above the last level
    // to the last city.
    static constexpr int CityOfLevel(int level) {
        int city = 0;
        while (city < kLastCity && level >= FirstLevelOfCity(city + 1)) ++city;
        return city;
    }
    // A level's place within its city, from 0 (level 34 is the second city's level 4).
    static constexpr int LevelInCity(int level) { return level - FirstLevelOfCity(CityOfLevel(level)); }
    // The level at a place within a city.
    static constexpr int LevelOf(int city, int levelInCity) { return FirstLevelOfCity(city) + levelInCity; }
    // Unlocking this level opens the next city: the last level of the city before it.
    static constexpr int LevelThatOpensCity(int city) { return FirstLevelOfCity(city) - 1; }
    // Whether a level ends with a boss: the last of every kLevelsPerBoss of its city.
    static constexpr bool IsBossLevel(int level) {
        return IsLevel(level) && LevelInCity(level) % kLevelsPerBoss == kLevelsPerBoss - 1;
    }

    // The resource path of a city's wave template at a place within the city: "City_0" + city + "/Spawns_"
    // + the place, both in decimal.
    static std::string WaveTemplatePath(int city, int levelInCity) {
        return "City_0" + std::to_string(city) + "/Spawns_" + std::to_string(levelInCity);
    }
    // The wave template of a level, in the level's own city.
    static std::string WaveTemplatePath(int level) {
        return WaveTemplatePath(CityOfLevel(level), LevelInCity(level));
    }

private:
    static constexpr int ClampCity(int city) { return city < 0 ? 0 : city > kLastCity ? kLastCity : city; }
};

}  // namespace skyrail
