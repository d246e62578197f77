// The eighty levels as a campaign: every wave file holds a level that can be played to its end, the pressure
// rises through each city without falling back, the first city brings one new thing at a time, and no
// asteroid enters where float rounding decides which way it drifts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/Layout.h"
#include "content/scenes/WaveTemplates.h"
#include "game/core/GameManager.h"
#include "game/core/MathUtils.h"
#include "game/enemies/WaveData.h"

namespace {

using skyrail::WaveData;
namespace L = content::layout;

constexpr int kLevels = 80;
constexpr int kFirstCity = skyrail::GameManager::kLevelsInFirstCity;

struct Level {
    int number = 0;
    WaveData data;
    // Asteroids in a whole run, loops included, and the most that may be alive at once.
    int total = 0;
    int peak = 0;
};

const std::vector<Level>& Levels() {
    static const std::vector<Level> levels = [] {
        std::vector<Level> out;
        for (int n = 0; n < kLevels; ++n) {
            const int city = n < kFirstCity ? 0 : 1;
            const std::string path = skyrail::Campaign::WaveTemplatePath(city, city == 0 ? n : n - kFirstCity);
            Level level;
            level.number = n;
            level.data = WaveData::Load(WaveData::FilePath(content::DataDirectory(), path));
            int asteroids = 0;
            for (const WaveData::Wave& wave : level.data.waves) {
                asteroids += static_cast<int>(wave.enemySpawn.size());
                // A wave starts once at most its threshold are alive, and then adds its own.
                const int peak = static_cast<int>(std::floor(wave.enemyOnScene)) +
                                 static_cast<int>(wave.enemySpawn.size());
                level.peak = std::max(level.peak, peak);
            }
            level.total = asteroids * (1 + level.data.repeat);
            out.push_back(std::move(level));
        }
        return out;
    }();
    return levels;
}

TEST(WaveLevels, EveryLevelCanBePlayedToItsEnd) {
    for (const Level& level : Levels()) {
        SCOPED_TRACE("level " + std::to_string(level.number));
        const WaveData& data = level.data;
        ASSERT_FALSE(data.waves.empty())
            << "a level without waves ends at once and unlocks the next for free";
        EXPECT_GE(data.waves.front().enemyOnScene, 0.f) << "the first wave starts with the run";
        for (size_t i = 0; i < data.waves.size(); ++i)
            EXPECT_FALSE(data.waves[i].enemySpawn.empty()) << "wave " << i << " brings nothing";
        // A restart of the list needs a last wave that never starts, or the loop never happens.
        if (data.repeat > 0) {
            EXPECT_LT(data.waves.back().enemyOnScene, 0.f) << "repeat without a loop marker";
        }
        if (data.waves.back().enemyOnScene < 0.f) {
            EXPECT_GT(data.repeat, 0) << "a loop marker without a loop";
        }

        // The groups come in order: each at a later wave step than the one before, at a step that happens,
        // and the list closed by its end marker (which never comes), so that none of them is lost.
        const auto& groups = data.enemySpawnerList;
        if (!groups.empty()) {
            ASSERT_GE(groups.size(), 2u) << "a list of one group is only its end marker";
            EXPECT_TRUE(groups.back().enemySpawnList.empty()) << "the last group is the end marker";
            int last = 0;
            for (size_t i = 0; i + 1 < groups.size(); ++i) {
                EXPECT_FALSE(groups[i].enemySpawnList.empty()) << "group " << i << " brings nothing";
                EXPECT_GT(groups[i].indexSpawn, last) << "group " << i << " would wait for ever";
                EXPECT_LE(groups[i].indexSpawn, static_cast<int>(data.waves.size())) << "group " << i;
                last = groups[i].indexSpawn;
            }
        }
    }
}

TEST(WaveLevels, PressureRisesThroughEachCityWithoutFallingBack) {
    for (int city = 0; city < 2; ++city) {
        const int first = city == 0 ? 0 : kFirstCity;
        const int last = city == 0 ? kFirstCity - 1 : kLevels - 1;
        for (int n = first + 1; n <= last; ++n) {
            const Level& before = Levels()[n - 1];
            const Level& level = Levels()[n];
            SCOPED_TRACE("level " + std::to_string(n));
            EXPECT_GE(level.total, before.total) << "fewer asteroids than the level before";
            EXPECT_GE(level.peak, before.peak) << "fewer alive at once than the level before";
        }
        // And it does rise: the last level of a city asks clearly more than its first.
        EXPECT_GT(Levels()[last].total, Levels()[first].total * 3 / 2);
        EXPECT_GT(Levels()[last].peak, Levels()[first].peak);
    }
}

// Where an asteroid enters decides its drift: on the half of the scene with x > 0 it travels half a speed
// more towards higher ring angles. At ring angle 270 (and 90) the rail's point sits on x = 0 and the float
// cosine decides; 19 straight drops in the first ten levels once drifted sideways because of it.
TEST(WaveLevels, NoAsteroidEntersWhereRoundingDecidesItsDrift) {
    for (const Level& level : Levels()) {
        for (size_t w = 0; w < level.data.waves.size(); ++w) {
            for (const WaveData::AsteroidEntry& entry : level.data.waves[w].enemySpawn) {
                const engine::Vec3 p = skyrail::MathUtils::FixPosOnPathByAngle(
                    L::kMapCenter, L::kMapRadius, static_cast<float>(entry.angle));
                EXPECT_GT(std::fabs(p.x - L::kMapCenter.x), 0.5f)
                    << "level " << level.number << ", wave " << w << ": angle " << entry.angle;
                // And every one enters where the camera sees it, at any window shape from 4:3 on.
                EXPECT_LE(std::abs(entry.angle - static_cast<int>(L::kArcMiddleAngle)), 40)
                    << "level " << level.number << ", wave " << w << ": angle " << entry.angle;
            }
        }
    }
}

// The first city teaches: each kind of asteroid, then the bonuses, then single spike wheels, then jumping
// chains, each first met in a level of its own and in that order; the second city has them all from its
// start.
TEST(WaveLevels, TheFirstCityBringsOneNewThingAtATime) {
    std::map<std::string, int> firstSeen;
    auto saw = [&](const std::string& thing, int level) { firstSeen.emplace(thing, level); };
    for (const Level& level : Levels()) {
        for (const WaveData::Wave& wave : level.data.waves) {
            for (const WaveData::AsteroidEntry& entry : wave.enemySpawn)
                saw(entry.obj, level.number);
        }
        if (!level.data.bonus.empty()) saw("bonus", level.number);
        for (const WaveData::WheelGroup& group : level.data.enemySpawnerList) {
            for (const WaveData::WheelEntry& entry : group.enemySpawnList) {
                saw(entry.enemyType == skyrail::EnemySpawn::EnemyType::SPIKE_WHEEL_JUMPING ? "chain"
                                                                                           : "wheel",
                    level.number);
            }
        }
    }
    const std::vector<std::string> order = {"Asteroids/Standard",
                                            "Asteroids/Small",
                                            "Asteroids/Shooter",
                                            "Asteroids/Armoured",
                                            "bonus",
                                            "wheel",
                                            "chain"};
    int before = -1;
    for (const std::string& thing : order) {
        if (!firstSeen.count(thing)) continue;  // not in the game yet
        SCOPED_TRACE(thing);
        EXPECT_GT(firstSeen[thing], before) << "met in the same level as the thing before it, or earlier";
        EXPECT_LT(firstSeen[thing], kFirstCity) << "the first city never shows it";
        before = firstSeen[thing];
    }
    for (const auto& [thing, level] : firstSeen) {
        EXPECT_NE(std::find(order.begin(), order.end(), thing), order.end())
            << thing << " (level " << level << ") is not one of the things the first city introduces";
    }

    // About one wave in three carries a bonus once bonuses have come.
    int waves = 0;
    int marked = 0;
    for (const Level& level : Levels()) {
        if (level.number < firstSeen["bonus"]) continue;
        waves += static_cast<int>(level.data.waves.size());
        marked += static_cast<int>(level.data.bonus.size());
    }
    EXPECT_NEAR(static_cast<double>(marked) / waves, 1.0 / 3.0, 0.08);
}

// The two threats that end a run at once or halve the robot's health come one at a time. An armoured asteroid
// (eight shots, half the robot's health if it lands) never shares its wave or follows one that had one; a
// jumping chain (a hundred shots, and death on touch) comes while the sky is emptying: the wave it comes with
// and the next few start only once no asteroid is left, and each brings one asteroid, never an armoured one.
// A single wheel gets a shorter calm of the same kind (armoured asteroids allowed).
TEST(WaveLevels, TheHeaviestThreatsComeOneAtATime) {
    constexpr int kChainCalmWaves = 10;
    constexpr int kWheelCalmWaves = 3;
    for (const Level& level : Levels()) {
        SCOPED_TRACE("level " + std::to_string(level.number));
        const auto& waves = level.data.waves;
        bool armouredBefore = false;
        for (size_t w = 0; w < waves.size(); ++w) {
            const auto armoured =
                std::count_if(waves[w].enemySpawn.begin(), waves[w].enemySpawn.end(),
                              [](const WaveData::AsteroidEntry& e) { return e.obj == "Asteroids/Armoured"; });
            EXPECT_LE(armoured, 1) << "wave " << w;
            EXPECT_FALSE(armoured > 0 && armouredBefore) << "wave " << w << " and the wave before it";
            armouredBefore = armoured > 0;
        }
        const auto& groups = level.data.enemySpawnerList;
        for (size_t g = 0; g + 1 < groups.size(); ++g) {
            const bool chain =
                std::any_of(groups[g].enemySpawnList.begin(), groups[g].enemySpawnList.end(),
                            [](const WaveData::WheelEntry& e) {
                                return e.enemyType == skyrail::EnemySpawn::EnemyType::SPIKE_WHEEL_JUMPING;
                            });
            // The group comes on the step that starts wave indexSpawn - 1.
            const int first = std::max(0, groups[g].indexSpawn - 1);
            const int last = std::min(static_cast<int>(waves.size()),
                                      groups[g].indexSpawn + (chain ? kChainCalmWaves : kWheelCalmWaves));
            for (int w = first; w < last; ++w) {
                EXPECT_EQ(waves[w].enemyOnScene, 0.f) << "wave " << w << " presses the robot under a wheel";
                EXPECT_EQ(waves[w].enemySpawn.size(), 1u)
                    << "wave " << w << " brings more than one under a wheel";
                if (!chain) continue;
                for (const WaveData::AsteroidEntry& e : waves[w].enemySpawn)
                    EXPECT_NE(e.obj, "Asteroids/Armoured")
                        << "wave " << w << " drops an armoured rock under a chain";
            }
        }
    }
}

// Wheels that may be rolling at the same time come from the same end of the rail. One from each end closes in
// on the robot from both sides of its arc while it can shoot only one way, and the robot dies on touching
// either: a wheel takes about a minute to roll across, some thirty waves. And the groups come well apart,
// a chain further than a single wheel, so that one is shot down before the next rolls in.
TEST(WaveLevels, WheelsRollingAtOnceComeFromOneSide) {
    constexpr int kOverlapWaves = 30;
    constexpr int kGapWaves = 12;
    constexpr int kChainGapWaves = 24;
    const auto rightHalf = [](const WaveData::WheelGroup& group) {
        return group.enemySpawnList.front().angle > static_cast<int>(L::kArcMiddleAngle);
    };
    const auto chain = [](const WaveData::WheelGroup& group) {
        return std::any_of(group.enemySpawnList.begin(), group.enemySpawnList.end(),
                           [](const WaveData::WheelEntry& e) {
                               return e.enemyType == skyrail::EnemySpawn::EnemyType::SPIKE_WHEEL_JUMPING;
                           });
    };
    for (const Level& level : Levels()) {
        const auto& groups = level.data.enemySpawnerList;
        for (size_t a = 0; a + 1 < groups.size(); ++a) {
            if (a + 2 < groups.size()) {
                const int gap = chain(groups[a]) || chain(groups[a + 1]) ? kChainGapWaves : kGapWaves;
                EXPECT_GE(groups[a + 1].indexSpawn - groups[a].indexSpawn, gap)
                    << "level " << level.number << ": groups at waves " << groups[a].indexSpawn << " and "
                    << groups[a + 1].indexSpawn << " come too close";
            }
            for (size_t b = a + 1; b + 1 < groups.size(); ++b) {
                if (groups[b].indexSpawn - groups[a].indexSpawn >= kOverlapWaves) break;
                EXPECT_EQ(rightHalf(groups[a]), rightHalf(groups[b]))
                    << "level " << level.number << ": groups at waves " << groups[a].indexSpawn << " and "
                    << groups[b].indexSpawn << " roll in from opposite ends";
            }
        }
    }
}

// The bosses close the tenth level of each ten: the Sentinel in the first city, the Prism in the second.
TEST(WaveLevels, OnlyTheBossLevelsNameABoss) {
    const std::set<int> bossLevels = {9, 19, 29, 39, 49, 59, 69, 79};
    for (const Level& level : Levels()) {
        if (bossLevels.count(level.number)) continue;
        EXPECT_EQ(level.data.bossObj, "") << "level " << level.number;
        EXPECT_FALSE(level.data.spawnBoss) << "level " << level.number;
    }
}

// The last waves before a boss each bring a shield, so that a player who leaves them lying on the rail meets
// the boss's missiles and beams with a few in hand (each wave carries at most one mark).
TEST(WaveLevels, TheWavesBeforeABossBringShields) {
    constexpr int kShieldWaves = 5;
    const std::set<int> bossLevels = {9, 19, 29, 39, 49, 59, 69, 79};
    for (const Level& level : Levels()) {
        if (!bossLevels.count(level.number)) continue;
        const int waves = static_cast<int>(level.data.waves.size());
        for (int w = waves - kShieldWaves; w < waves; ++w) {
            const auto mark = std::find_if(level.data.bonus.begin(), level.data.bonus.end(),
                                           [w](const auto& b) { return b.index == w; });
            ASSERT_NE(mark, level.data.bonus.end()) << "level " << level.number << " wave " << w;
            EXPECT_EQ(mark->bonusType, skyrail::Bonus::BonusType::SHIELD)
                << "level " << level.number << " wave " << w;
        }
    }
}

}  // namespace
