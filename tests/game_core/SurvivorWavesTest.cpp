#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/enemies/SurvivorWaves.h"

using skyrail::EnemySpawn;
using skyrail::SurvivorWaves;

namespace {

// What a stretch of waves drawn around one time holds, on average.
struct Stretch {
    double speed = 0.0;  // mean speed of their asteroids
    double crowd = 0.0;  // mean threshold + size: how many may be alive once the wave has come
    std::set<std::string> kinds;
    int wheels = 0;
    int bonuses = 0;
};

Stretch DrawAt(const SurvivorWaves& waves, float seconds, int count = 400) {
    Stretch s;
    int asteroids = 0;
    for (int i = 0; i < count; ++i) {
        const SurvivorWaves::Wave w = waves.Draw(i, seconds);
        s.crowd += static_cast<double>(w.enemyOnScene) + static_cast<double>(w.enemySpawn.size());
        for (const auto& e : w.enemySpawn) {
            s.speed += e.speed;
            s.kinds.insert(e.obj);
            ++asteroids;
        }
        s.wheels += w.wheel != EnemySpawn::EnemyType::DEFAULT;
        s.bonuses += w.bonus.has_value();
    }
    s.speed /= asteroids;
    s.crowd /= count;
    return s;
}

TEST(SurvivorWaves, RiseInCrowdAndSpeedWithTheTimeSurvived) {
    for (int city : {0, 1}) {
        const SurvivorWaves waves(11, city);
        double speed = 0.0, crowd = 0.0;
        for (float t : {0.f, 180.f, 420.f, 900.f, 1800.f}) {
            const Stretch s = DrawAt(waves, t);
            EXPECT_GT(s.speed, speed) << "city " << city << " at " << t << " s";
            EXPECT_GT(s.crowd, crowd) << "city " << city << " at " << t << " s";
            speed = s.speed;
            crowd = s.crowd;
        }
    }
    // And on without end, held where the rail holds no more: an hour in is no gentler than twenty minutes.
    const SurvivorWaves::Pace late = SurvivorWaves::PaceAt(3600.f), mid = SurvivorWaves::PaceAt(1200.f);
    EXPECT_GE(late.speed, mid.speed);
    EXPECT_GE(late.peak, mid.peak);
    EXPECT_LE(late.gap, mid.gap);
    EXPECT_GE(SurvivorWaves::PaceAt(1e9f).gap, 2.f);  // the gap never shrinks to nothing
}

TEST(SurvivorWaves, TheSeedAndTheWaveDecideTheWave) {
    const SurvivorWaves a(42, 0), b(42, 0), other(43, 0), otherCity(42, 1);
    int differs = 0, differsByCity = 0;
    for (int i = 0; i < 50; ++i) {
        const float t = 20.f * static_cast<float>(i);
        const auto wa = a.Draw(i, t), wb = b.Draw(i, t);
        ASSERT_EQ(wa.enemySpawn.size(), wb.enemySpawn.size()) << i;
        EXPECT_EQ(wa.enemyOnScene, wb.enemyOnScene);
        for (size_t k = 0; k < wa.enemySpawn.size(); ++k) {
            EXPECT_EQ(wa.enemySpawn[k].obj, wb.enemySpawn[k].obj);
            EXPECT_EQ(wa.enemySpawn[k].angle, wb.enemySpawn[k].angle);
            EXPECT_EQ(wa.enemySpawn[k].dir, wb.enemySpawn[k].dir);
            EXPECT_EQ(wa.enemySpawn[k].speed, wb.enemySpawn[k].speed);
        }
        EXPECT_EQ(wa.bonus, wb.bonus);
        EXPECT_EQ(wa.wheel, wb.wheel);
        auto angles = [](const SurvivorWaves::Wave& w) {
            std::vector<int> out;
            for (const auto& e : w.enemySpawn)
                out.push_back(e.angle);
            return out;
        };
        differs += angles(wa) != angles(other.Draw(i, t));
        differsByCity += angles(wa) != angles(otherCity.Draw(i, t));
    }
    EXPECT_GT(differs, 25);
    EXPECT_GT(differsByCity, 25);
}

TEST(SurvivorWaves, DrawOnlyFromTheCitysVocabularyAsItOpensUp) {
    const std::set<std::string> asteroids{SurvivorWaves::kStandard, SurvivorWaves::kSmall,
                                          SurvivorWaves::kShooter, SurvivorWaves::kArmoured};
    // The first city starts with the standard asteroid alone, no bonus and no wheel, and brings the rest one
    // at a time; the second has everything from the start.
    const Stretch first = DrawAt(SurvivorWaves(5, 0), 0.f);
    EXPECT_EQ(first.kinds, std::set<std::string>{SurvivorWaves::kStandard});
    EXPECT_EQ(first.wheels, 0);
    EXPECT_EQ(first.bonuses, 0);
    const Stretch firstLater = DrawAt(SurvivorWaves(5, 0), 600.f);
    EXPECT_EQ(firstLater.kinds, asteroids);
    EXPECT_GT(firstLater.wheels, 0);
    EXPECT_GT(firstLater.bonuses, 0);
    const Stretch second = DrawAt(SurvivorWaves(5, 1), 0.f);
    EXPECT_EQ(second.kinds, asteroids);
    EXPECT_EQ(SurvivorWaves::Of(0).boss, "Bosses/Sentinel");
    EXPECT_EQ(SurvivorWaves::Of(1).boss, "Bosses/Prism");

    // Chains only once the city brings them, from the right; a single wheel from either end of the rail.
    for (int city : {0, 1}) {
        const SurvivorWaves waves(9, city);
        bool chainBefore = false;
        for (int i = 0; i < 2000; ++i) {
            const float t = static_cast<float>(i);
            const auto w = waves.Draw(i, t);
            if (w.wheel == EnemySpawn::EnemyType::SPIKE_WHEEL_JUMPING) {
                chainBefore = chainBefore || t < SurvivorWaves::Of(city).chainsFrom;
                EXPECT_EQ(w.wheelAngle, SurvivorWaves::kWheelAngles[1]);
            } else if (w.wheel == EnemySpawn::EnemyType::SPIKE_WHEEL_SIMPLE) {
                EXPECT_TRUE(w.wheelAngle == SurvivorWaves::kWheelAngles[0] ||
                            w.wheelAngle == SurvivorWaves::kWheelAngles[1]);
                EXPECT_GE(t, SurvivorWaves::Of(city).wheelsFrom);
            }
        }
        EXPECT_FALSE(chainBefore) << "city " << city;
    }
}

TEST(SurvivorWaves, EveryEntryIsOneTheSpawnersTake) {
    // Whole speeds 1 to 8, angles on the rail in view and never on x = 0 (270 or 90), at most one armoured
    // asteroid a wave; a calm wave is one asteroid, not armoured, once the sky is clear, and brings no wheel.
    for (int city : {0, 1}) {
        const SurvivorWaves waves(77, city);
        for (int i = 0; i < 3000; ++i) {
            const float t = static_cast<float>(i);
            const bool calm = i % 5 == 0;
            const auto w = waves.Draw(i, t, calm, i % 3 != 0);
            ASSERT_FALSE(w.enemySpawn.empty());
            EXPECT_GE(w.enemyOnScene, 0.f);
            int armoured = 0;
            for (const auto& e : w.enemySpawn) {
                EXPECT_GE(e.speed, 1);
                EXPECT_LE(e.speed, 8);
                EXPECT_GE(e.angle, 225);
                EXPECT_LE(e.angle, 315);
                EXPECT_NE(e.angle, 270);
                EXPECT_GE(e.dir, -2);
                EXPECT_LE(e.dir, 2);
                armoured += e.obj == SurvivorWaves::kArmoured;
            }
            EXPECT_LE(armoured, 1);
            if (calm) {
                EXPECT_EQ(w.enemySpawn.size(), 1u);
                EXPECT_EQ(w.enemyOnScene, 0.f);
                EXPECT_EQ(armoured, 0);
                EXPECT_EQ(w.wheel, EnemySpawn::EnemyType::DEFAULT);
            }
            if (i % 3 == 0) {
                EXPECT_EQ(w.wheel, EnemySpawn::EnemyType::DEFAULT);
            }
        }
    }
}

}  // namespace
