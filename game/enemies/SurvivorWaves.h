#pragma once
// The waves of a survivor run: drawn without end from a city's vocabulary (its asteroids, shooters, wheels,
// bonuses and boss, as the city's levels bring them), rising in crowd and speed with the time survived.
//
// A wave is a pure function of the run's seed, the city, the wave's number and the time at which it is
// drawn: the same seed and the same play give the same waves. The pace (PaceAt) climbs through a few knots
// over the first twenty minutes and then keeps climbing slowly, held at the asteroids' top speed and the most
// the rail can hold. The first city brings one new thing at a time, as its levels do (small asteroids,
// then shooters, armoured ones, bonuses, single spike wheels, jumping chains); the second city has
// everything from its first second and starts at a livelier pace.
//
//   SurvivorWaves waves(seed, city);
//   SurvivorWaves::Wave next = waves.Draw(index, secondsSurvived, calm);
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/enemies/Bonus.h"
#include "game/enemies/EnemySpawn.h"
#include "game/enemies/WaveData.h"

namespace skyrail {

class SurvivorWaves {
public:
    static constexpr const char* kStandard = "Asteroids/Standard";
    static constexpr const char* kSmall = "Asteroids/Small";
    static constexpr const char* kShooter = "Asteroids/Shooter";
    static constexpr const char* kArmoured = "Asteroids/Armoured";
    static constexpr const char* kWheel = "SpikeWheel";
    static constexpr int kCities = 2;

    // Where on the rail things enter: the robot's arc is centred on 270; wheels roll in from beyond it.
    static constexpr int kMiddle = 270;
    static constexpr int kStraightDrop = 269;  // 270 itself is never used: see tools/levelgen.py
    static constexpr int kWheelAngles[2] = {222, 318};

    // One kind of thing a city's waves may hold, and the time survived (seconds) from which they hold it.
    struct Kind {
        std::string obj;
        float from = 0.f;
        float weight = 1.f;  // against the standard asteroid's 1
    };
    // What a city's survivor waves may hold.
    struct Vocabulary {
        std::vector<Kind> asteroids;
        float bonusesFrom = 0.f;
        float wheelsFrom = 0.f;
        float chainsFrom = 0.f;
        std::string boss;           // the city's boss template
        float paceHeadStart = 0.f;  // seconds of pace the city starts with
    };
    // The vocabulary of city 0 or 1 (any other city reads as 0).
    static const Vocabulary& Of(int city);

    // How hard the waves are at a time survived.
    struct Pace {
        float speed = 0.f;    // the standard asteroid's speed; the other kinds are a little faster or slower
        float peak = 0.f;     // how many asteroids may be alive once a wave has come
        float waveMax = 0.f;  // the most asteroids one wave brings
        float spread = 0.f;   // ring degrees either side of the middle at which they enter
        float across = 0.f;   // share of those entering near the middle that drift out across the arc
        float gap = 0.f;      // seconds after which the next wave comes whatever is still alive
        float wheelChance =
            0.f;  // chance that a wave brings a spike wheel (once wheels are in the city's waves)
    };
    static Pace PaceAt(float seconds);

    // A wave as drawn: its threshold and asteroids (as the wave files write them), its bonus mark and the
    // spike wheels that come with it (DEFAULT for none).
    struct Wave {
        float enemyOnScene = 0.f;
        std::vector<WaveData::AsteroidEntry> enemySpawn;
        std::optional<Bonus::BonusType> bonus;
        EnemySpawn::EnemyType wheel = EnemySpawn::EnemyType::DEFAULT;
        int wheelAngle = 0;
    };

    // The boss comes every this many seconds survived (as a wave of its own: the sky clears first).
    static constexpr float kBossEverySeconds = 240.f;
    // The waves drawn this many seconds before a boss each bring a shield for the fight.
    static constexpr float kBossShieldsSeconds = 30.f;
    // One power-up joins the stock for each this many seconds survived.
    static constexpr float kPowerUpEverySeconds = 180.f;
    // After a jumping chain, this many waves come calm: one asteroid each, once the sky is clear.
    static constexpr int kChainCalmWaves = 8;
    // The fewest seconds between two waves that bring wheels.
    static constexpr float kWheelGapSeconds = 25.f;

    SurvivorWaves(uint64_t seed, int city);

    // Wave `index` (from 0) drawn at `seconds` survived. A calm wave brings one asteroid, never armoured,
    // once no asteroid is alive, and no wheel. `wheelsAllowed` false keeps wheels out of this wave.
    Wave Draw(int index, float seconds, bool calm = false, bool wheelsAllowed = true) const;

    int City() const { return city_; }
    uint64_t Seed() const { return seed_; }

private:
    uint64_t seed_;
    int city_;
};

}  // namespace skyrail
