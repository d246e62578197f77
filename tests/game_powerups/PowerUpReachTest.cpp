// What one use of each power-up does on its own in a running city, against the three things a player uses
// them on: a wave of standard asteroids hanging over the robot, a chain of spike wheels on the rail beside
// it, and a boss past its entry. The robot does not fire and cannot be hurt, so everything that goes is the
// power-up's work; it aims at the nearest target left, as a player steers a beam. The table it prints is the
// tuning's record; the checks hold what the tuning is for.
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "content/Layout.h"
#include "content/bosses/Prism.h"
#include "content/bosses/Sentinel.h"
#include "content/enemies/SpikeWheels.h"
#include "engine/physics/Collider.h"
#include "game/bosses/PrismBossManager.h"
#include "game/bosses/SentinelBossManager.h"
#include "game/core/MathUtils.h"
#include "game/enemies/SpikeWheel.h"
#include "tests/content/LevelWorld.h"

namespace game_powerups_test {
namespace {

namespace L = content::layout;
using engine::Vec3;

constexpr int kFps = 30;
const char* const kNames[] = {"energy", "sphere", "pulsar", "steerable laser", "laser fan"};
constexpr float kLifetimes[] = {2.7f, 40.5f, 5.f, 20.f, 4.f};  // how long each one runs, about

struct Reach {
    float seconds = -1.f;  // until everything was destroyed; -1: it was not
    float share = 0.f;     // of the targets' life taken by the end of the power-up
};

class PowerUpReach : public content_test::LevelWorld {
protected:
    // Aims the robot at the nearest of `targets` that is left, as a player steers a beam onto it.
    void AimAtNearest(const std::vector<engine::GameObject*>& targets) {
        const Vec3 gun = Robot().shootSpawnPoint->transform().Position();
        float best = 1e9f;
        for (engine::GameObject* t : targets) {
            const Vec3 d = t->transform().Position() - gun;
            if (d.Length() < best) {
                best = d.Length();
                HoldAim(std::atan2(d.x, d.y) * 57.29578f);
            }
        }
    }
    template <typename T>
    std::vector<engine::GameObject*> Left(const std::vector<engine::Ref<T>>& list) {
        std::vector<engine::GameObject*> out;
        for (const auto& item : list) {
            if (!item) continue;
            if constexpr (std::is_same_v<T, engine::GameObject>)
                out.push_back(item.Get());
            else
                out.push_back(&item->gameObject());
        }
        return out;
    }

    // Steps until `done` or `limit` seconds, keeping the robot whole and its own gun silent.
    float Run(float limit, const std::function<bool()>& done, const std::function<void()>& hold) {
        for (int frame = 1; frame <= static_cast<int>(limit * kFps); ++frame) {
            Robot().currentHealth = Robot().maxHealth;
            Robot().canShoot = false;
            hold();
            Step();
            if (done()) return static_cast<float>(frame) / kFps;
        }
        return -1.f;
    }

    // Six standard asteroids across the middle of the arc, 9 to 14 units over the robot's gun.
    Reach Wave(int index) {
        StartLevel();
        HoldAim(0.f);
        std::vector<engine::Ref<engine::GameObject>> rocks;
        std::vector<Vec3> places;
        const float angles[] = {258.f, 262.f, 266.f, 274.f, 278.f, 282.f};
        for (size_t i = 0; i < 6; ++i) {
            skyrail::SimpleAsteroid& rock = CreateAsteroid("Asteroids/Standard", angles[i]);
            rocks.push_back(&rock.gameObject());
            Vec3 at = skyrail::MathUtils::FixPosOnPathByAngle(L::kMapCenter, L::kMapRadius, angles[i]);
            at.y = Robot().shootSpawnPoint->transform().Position().y + 9.f + static_cast<float>(i % 3) * 2.5f;
            places.push_back(at);
        }
        const auto hold = [&] {
            for (size_t i = 0; i < rocks.size(); ++i)
                if (rocks[i]) rocks[i]->transform().SetPosition(places[i]);
            AimAtNearest(Left(rocks));
        };
        Run(
            5.f, [&] { return rocks.back()->GetComponent<skyrail::SimpleAsteroid>()->canMove; }, hold);
        const float full = 6.f * rocks.front()->GetComponent<skyrail::SimpleAsteroid>()->life;
        Robot().PowerUp(index);
        Reach r;
        r.seconds = Run(
            kLifetimes[index] + 1.f, [] { return skyrail::GameManager::instance->asteroidsOnScene == 0; },
            hold);
        float left = 0.f;
        for (auto& rock : rocks)
            if (rock) left += std::max(0.f, rock->GetComponent<skyrail::SimpleAsteroid>()->life);
        r.share = 1.f - left / full;
        return r;
    }

    // Four spike wheels standing on the rail to the robot's right, 8 to 20 degrees away.
    Reach Chain(int index) {
        StartLevel();
        HoldAim(80.f);
        std::vector<engine::Ref<skyrail::SpikeWheel>> wheels;
        for (float angle : {278.f, 282.f, 286.f, 290.f}) {
            engine::GameObject& object = world.Instantiate(world.LoadTemplate(content::kSpikeWheelPath));
            auto& wheel = *object.GetComponent<skyrail::SpikeWheel>();
            wheel.movementType = skyrail::SpikeWheel::MovementType::SIMPLE;
            wheel.angle = angle;
            skyrail::GameManager::instance->otherEnemysOnScene += 1;
            wheel.Init(0.5f, nullptr);
            wheels.push_back(&wheel);
        }
        const auto hold = [&] {
            for (auto& w : wheels)
                if (w) w->canMove = false;
            AimAtNearest(Left(wheels));
        };
        Run(
            5.f, [&] { return wheels.back()->initialized && wheels.back()->myCollider->Enabled(); }, hold);
        const float full = 4.f * wheels.front()->life;
        Robot().PowerUp(index);
        Reach r;
        r.seconds = Run(
            kLifetimes[index] + 1.f, [] { return skyrail::GameManager::instance->otherEnemysOnScene <= 0; },
            hold);
        float left = 0.f;
        for (auto& w : wheels)
            if (w) left += std::max(0.f, w->life);
        r.share = 1.f - left / full;
        return r;
    }

    // A boss past its entry, over the middle of the arc.
    Reach Boss(int index, bool prism) {
        StartLevel(prism ? "City_01" : "City_00", true, prism ? 39 : 9);
        HoldAim(0.f);
        engine::GameObject& boss =
            world.Instantiate(world.LoadTemplate(prism ? content::kPrismPath : content::kSentinelPath));
        const auto life = [&boss, prism] {
            if (prism) return boss.GetComponentInChildren<skyrail::PrismBossManager>(true)->life;
            return boss.GetComponentInChildren<skyrail::SentinelBossManager>(true)->health;
        };
        const auto hold = [&] { AimAtNearest({&boss}); };
        Run(
            15.f, [] { return false; }, hold);
        const float full = life();
        Robot().PowerUp(index);
        Reach r;
        r.seconds = Run(
            kLifetimes[index] + 1.f, [&] { return life() <= 0.f; }, hold);
        r.share = 1.f - std::max(0.f, life()) / full;
        return r;
    }
};

TEST_F(PowerUpReach, EachPowerUpMattersAgainstAWaveAWheelChainAndABoss) {
    struct Row {
        Reach wave, chain, sentinel, prism;
    };
    std::vector<Row> rows;
    for (int i = 0; i < 5; ++i)
        rows.push_back({Wave(i), Chain(i), Boss(i, false), Boss(i, true)});
    const auto cell = [](const Reach& r) {
        char text[40];
        if (r.seconds >= 0.f)
            std::snprintf(text, sizeof text, "%5.1f s", static_cast<double>(r.seconds));
        else
            std::snprintf(text, sizeof text, " none (%3.0f%%)", static_cast<double>(r.share * 100.f));
        return std::string(text);
    };
    std::printf("%-16s %-14s %-14s %-14s %-14s\n", "one use of", "wave of 6", "4 wheels", "Sentinel",
                "Prism");
    for (int i = 0; i < 5; ++i) {
        const Row& r = rows[static_cast<size_t>(i)];
        std::printf("%-16s %-14s %-14s %-14s %-14s\n", kNames[i], cell(r.wave).c_str(), cell(r.chain).c_str(),
                    cell(r.sentinel).c_str(), cell(r.prism).c_str());
    }
    for (int i = 0; i < 5; ++i) {
        const Row& r = rows[static_cast<size_t>(i)];
        EXPECT_GT(r.wave.share, 0.f) << kNames[i] << " leaves a wave over the robot alone";
        EXPECT_GT(std::min(r.sentinel.share, r.prism.share), 0.f) << kNames[i] << " does nothing to a boss";
    }
    // The walls, the pulsar's waves and the fan's beams reach the wheels on the rail; the sphere's shots
    // never hurt wheels.
    for (int i : {0, 2, 4})
        EXPECT_GT(rows[static_cast<size_t>(i)].chain.share, 0.f) << kNames[i];
    EXPECT_EQ(rows[1].chain.share, 0.f) << "the sphere's shots never hurt wheels";
    // The steerable laser, kept for a boss, burns more of it than any other.
    for (int i : {0, 1, 2, 4})
        EXPECT_GT(rows[3].sentinel.share, rows[static_cast<size_t>(i)].sentinel.share) << kNames[i];
}

}  // namespace
}  // namespace game_powerups_test
