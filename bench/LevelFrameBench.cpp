// One frame of a busy level, as the game runs it without a window: the first city with the robot playing, the
// Sentinel at its station, a chain of five jumping spike wheels rolling on the far side of the ring, 40
// asteroids falling with their trails (asteroids and wheels topped up as they burst, as the waves keep them
// coming), their explosions' particles and the HUD; then the frame's plan (culling, batching, ribbons, particle quads
// and the overlay's triangles) as the renderer would draw it, without any GL. The frame budget is 33.3 ms
// (30 frames a second); the counter "budget_%" is the share of it one frame takes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "content/Content.h"
#include "content/Layout.h"
#include "content/bosses/Sentinel.h"
#include "content/enemies/Asteroids.h"
#include "content/enemies/SpikeWheels.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "engine/render/FramePlan.h"
#include "game/core/GameManager.h"
#include "game/core/LoadingManager.h"
#include "game/core/SettingsManager.h"
#include "game/enemies/SpikeWheel.h"
#include "game/player/Player.h"

namespace {

using engine::Vec3;
namespace L = content::layout;

constexpr float kFrame = 1.f / 30.f;
constexpr int kAsteroids = 40;
constexpr int kWidth = 1280, kHeight = 720;

class BusyLevel {
public:
    BusyLevel() {
        skyrail::SettingsManager::SetStore(&world.Store());
        skyrail::SettingsManager::SetVolumeFade(1.f);
        skyrail::LoadingManager::gameType = skyrail::LoadingManager::GameType::MENU;
        skyrail::Player::alive = false;
        engine::Random::Seed(7);
        content::RegisterAll(world);
        world.SetQualityLevel(4);  // every particle
        world.screen().width = kWidth;
        world.screen().height = kHeight;
        skyrail::SettingsManager::SetSelectedLevel(3);
        skyrail::SettingsManager::SetSelectedCity(0);
        world.LoadSceneNow("City_00");
        // The waves are left out so that the level never ends; the asteroids come from TopUp instead.
        skyrail::GameManager::instance->spawnsTest = true;
        for (int i = 0; i < 400 && !skyrail::Player::alive; ++i)
            world.Step(kFrame);
        boss = &world.Instantiate(world.LoadTemplate(content::kSentinelPath));
        // Into the thick of it: the field filled and a few seconds played, so trails and bursts are lit.
        for (int i = 0; i < 90; ++i)
            Frame();
    }

    // One frame: asteroids topped up to kAsteroids, the world stepped, the frame planned.
    void Frame() {
        TopUp();
        world.Step(kFrame);
        plan.Build(world, kWidth, kHeight);
    }

    int Wheels() const { return static_cast<int>(wheels_.size()); }
    // The asteroids still flying (a burst one reads as empty).
    int Asteroids() {
        std::erase_if(rocks_, [](const engine::Ref<engine::GameObject>& r) { return r.Get() == nullptr; });
        return static_cast<int>(rocks_.size());
    }

    engine::World world;
    engine::FramePlan plan;
    engine::Ref<engine::GameObject> boss;

private:
    void TopUp() {
        // The robot takes its hits but is healed each frame, so the level runs as long as the benchmark.
        if (skyrail::Player* robot = skyrail::Player::instance.Get()) robot->currentHealth = robot->maxHealth;
        TopUpWheels();
        const auto& kinds = content::AsteroidKinds();
        for (int n = Asteroids(); n < kAsteroids; ++n) {
            const auto& kind = kinds[static_cast<size_t>(next_ % static_cast<int>(kinds.size()))];
            // Over the arc in front of the camera, at staggered heights so they do not arrive together.
            const float angle = (L::kArcMiddleAngle - 50.f + static_cast<float>(next_ * 37 % 100)) * 0.0174533f;
            const float height = 25.f + static_cast<float>(next_ * 13 % 60);
            const Vec3 at{L::kMapCenter.x + std::cos(angle) * L::kMapRadius * 0.8f, height,
                          L::kMapCenter.z + std::sin(angle) * L::kMapRadius * 0.8f};
            rocks_.emplace_back(&world.Instantiate(world.LoadTemplate(kind.path), at, engine::Quat::Identity()));
            ++next_;
        }
    }
    // A chain on the far side of the ring from the robot's arc: a jumping leader and four that copy its jumps.
    void TopUpWheels() {
        std::erase_if(wheels_, [](const engine::Ref<skyrail::SpikeWheel>& w) { return w.Get() == nullptr; });
        if (!wheels_.empty()) return;
        skyrail::SpikeWheel* leader = nullptr;
        for (int i = 0; i < kWheels; ++i) {
            engine::GameObject& object = world.Instantiate(world.LoadTemplate(content::kSpikeWheelPath));
            auto* wheel = object.GetComponent<skyrail::SpikeWheel>();
            if (!wheel) return;
            wheel->movementType = i == 0 ? skyrail::SpikeWheel::MovementType::JUMPING
                                         : skyrail::SpikeWheel::MovementType::JUMPING_MIMIC;
            wheel->angle = L::kArcMiddleAngle + 150.f + static_cast<float>(i) * 12.f;
            wheel->Init(0.f, leader);
            leader = wheel;
            wheels_.emplace_back(wheel);
        }
    }

    static constexpr int kWheels = 5;
    std::vector<engine::Ref<skyrail::SpikeWheel>> wheels_;
    std::vector<engine::Ref<engine::GameObject>> rocks_;
    int next_ = 0;
};

void BM_LevelFrame(benchmark::State& state) {
    BusyLevel level;
    double seconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        level.Frame();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(level.plan.DrawCallCount());
    }
    if (!skyrail::Player::alive) state.SkipWithError("the robot died: the frames measured were not of a busy level");
    const auto& stats = level.plan.GetStats();
    state.counters["objects"] = static_cast<double>(level.world.ObjectCount());
    state.counters["asteroids"] = level.Asteroids();
    state.counters["wheels"] = level.Wheels();
    state.counters["boss"] = level.boss.Get() && level.boss->ActiveInHierarchy() ? 1 : 0;
    state.counters["particles"] = stats.particles;
    state.counters["draw_calls"] = level.plan.DrawCallCount();
    state.counters["budget_%"] =
        state.iterations() > 0 ? seconds / static_cast<double>(state.iterations()) / (1.0 / 30.0) * 100.0 : 0.0;
}
BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
