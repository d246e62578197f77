#pragma once
// A headless level for the wave and asteroid tests: the settings use the world's in-memory store, the map
// centre stands at the origin, the scene has a HUD, a robot and a game manager, and the wave template
// "City_00/Spawns_0" carries the two spawners, set up by each test. Asteroid templates have a body, a trail,
// the three emitters, an animator and the explosion "Explosion" (a plain object tagged "Explosion", so the
// tests can count explosions); the spike wheel "Wheel" has its volume, body, spikes, emitters and animator.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Event.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/SphereCollider.h"
#include "game/core/GameManager.h"
#include "game/core/LoadingManager.h"
#include "game/core/SettingsManager.h"
#include "game/enemies/AsteroidSpawner.h"
#include "game/enemies/EnemySpawner.h"
#include "game/enemies/SimpleAsteroid.h"
#include "game/enemies/SpikeWheel.h"
#include "game/hud/HudManager.h"
#include "game/player/Player.h"
#include "tests/support/GameTestWorld.h"

namespace game_enemies_test {

constexpr float kFrame = 1.f / 30.f;

class EnemiesWorld : public test_support::GameTestWorld {
protected:
    using Configure = std::function<void(skyrail::AsteroidSpawner&, skyrail::EnemySpawner&)>;
    using Tune = std::function<void(skyrail::SimpleAsteroid&)>;

    EnemiesWorld() {
        world.RegisterScene("Loading", [](engine::World&) {});
        world.RegisterScene("Menu", [](engine::World&) {});
        world.RegisterTemplate("Shot_01", [](engine::GameObject&) {});
        world.RegisterTemplate("Explosion", [](engine::GameObject& root) { root.SetTag("Explosion"); });
        world.RegisterTemplate("Boss", [](engine::GameObject& root) { root.SetTag("Boss"); });
        RegisterWheel("Wheel");
        RegisterAsteroid("Rock");
    }

    void Step(int frames = 1) { world.StepFrames(frames, kFrame); }
    void StepSeconds(float seconds) { Step(static_cast<int>(std::lround(seconds / kFrame))); }

    // An asteroid template at `path`; `tune` changes the template's values.
    void RegisterAsteroid(const std::string& path, Tune tune = {}) {
        engine::World* w = &world;
        world.RegisterTemplate(path, [w, tune](engine::GameObject& root) {
            root.SetTag("Enemy");
            root.AddComponent<engine::SphereCollider>(1.f);
            auto& asteroid = root.AddComponent<skyrail::SimpleAsteroid>();
            engine::GameObject& body = root.AddChild("Body");
            asteroid.objTransform = &body;
            engine::GameObject& trail = root.AddChild("Trail");
            asteroid.particleTranform = &trail;
            asteroid.trailParticle = &Emitter(trail);
            asteroid.spawnParticle = &Emitter(root.AddChild("Spawn"));
            asteroid.damageParticle = &Emitter(root.AddChild("Damage"));
            asteroid.animator = &root.AddComponent<engine::Animator>();
            asteroid.explosionObj = w->LoadTemplate("Explosion");
            if (tune) tune(asteroid);
        });
    }

    // A spike-wheel template at `path`: a root tagged "Enemy_02" with its volume, a body, spikes, the two
    // emitters, an animator and the explosion "Explosion".
    void RegisterWheel(const std::string& path) {
        engine::World* w = &world;
        world.RegisterTemplate(path, [w](engine::GameObject& root) {
            root.SetTag("Enemy_02");
            auto& volume = root.AddComponent<engine::SphereCollider>(2.f);
            auto& wheel = root.AddComponent<skyrail::SpikeWheel>();
            wheel.myTransform = &root;
            wheel.myCollider = &volume;
            wheel.wheelObj = &root.AddChild("Wheel");
            wheel.spikeObj = &root.AddChild("Spikes");
            wheel.spawnParticle = &Emitter(root.AddChild("Spawn"));
            wheel.damageParticle = &Emitter(root.AddChild("Damage"));
            wheel.animator = &root.AddComponent<engine::Animator>();
            wheel.explosionObj = w->LoadTemplate("Explosion");
        });
    }

    static engine::ParticleEmitter& Emitter(engine::GameObject& object) {
        auto& e = object.AddComponent<engine::ParticleEmitter>();
        e.SetPlayOnAwake(false);
        e.SetLooping(false);
        e.SetDuration(0.1f);
        e.SetStartLifetime(0.2f, 0.2f);
        return e;
    }

    // The level scene: the map centre, the HUD, the robot and the game manager, whose first frame creates
    // the wave template set up by `configure`. The robot is not alive yet.
    skyrail::GameManager& StartLevel(Configure configure) {
        world.RegisterTemplate("City_00/Spawns_0", [configure](engine::GameObject& root) {
            auto& asteroids = root.AddComponent<skyrail::AsteroidSpawner>();
            auto& enemies = root.AddComponent<skyrail::EnemySpawner>();
            if (configure) configure(asteroids, enemies);
        });
        skyrail::SettingsManager::SetSelectedCity(0);
        skyrail::SettingsManager::SetSelectedLevel(0);
        world.CreateObject("centre").SetTag("MapCenter");
        hud = &world.CreateObject("hud").AddComponent<skyrail::HudManager>();
        engine::GameObject& robot = world.CreateObject("robot");
        robot.SetTag("Player");
        robot.transform().SetPosition({0.f, 0.f, -60.f});
        player = &robot.AddComponent<skyrail::Player>();
        manager = &world.CreateObject("game").AddComponent<skyrail::GameManager>();
        Step();
        waves = manager->asteroidSpawner.Get();
        groups = manager->GetEnemySpawner();
        return *manager;
    }

    // Starts the level and lets the robot come alive: the first wave step runs in the next frame.
    void PlayLevel(Configure configure) {
        StartLevel(std::move(configure));
        skyrail::Player::alive = true;
        Step();
    }

    // A single asteroid created as a wave would create it, not yet started.
    skyrail::SimpleAsteroid& CreateAsteroid(float angle, int dir, float speedBased,
                                            const std::string& path = "Rock") {
        engine::GameObject& object = world.Instantiate(world.LoadTemplate(path));
        auto& asteroid = *object.GetComponent<skyrail::SimpleAsteroid>();
        asteroid.angle = angle;
        asteroid.dir = dir;
        asteroid.speedBased = speedBased;
        if (manager) manager->asteroidsOnScene += 1;
        return asteroid;
    }

    // Steps until the asteroid's entry is over (it moves and takes damage from then on).
    void WaitForEntry(const skyrail::SimpleAsteroid& asteroid) {
        for (int i = 0; i < 60 && !asteroid.canMove; ++i)
            Step();
        ASSERT_TRUE(asteroid.canMove) << "the entry never ended";
    }

    // A wave of `count` rocks at angles 250, 260, ... with the given threshold and speed.
    skyrail::AsteroidSpawnList Wave(float threshold, int count, int speed = 0) const {
        std::vector<skyrail::AsteroidSpawn> rocks;
        for (int i = 0; i < count; ++i)
            rocks.emplace_back(world.LoadTemplate("Rock"), 1, 250 + 10 * i, speed);
        return skyrail::AsteroidSpawnList(threshold, rocks);
    }

    std::vector<skyrail::SimpleAsteroid*> Asteroids() const {
        return world.FindComponents<skyrail::SimpleAsteroid>();
    }
    int Count(const char* tag) const { return static_cast<int>(world.FindAllWithTag(tag).size()); }

    // Shoots down the oldest asteroid alive and lets the frame end.
    void ShootDownOne() {
        auto alive = Asteroids();
        ASSERT_FALSE(alive.empty());
        alive.front()->canMove = true;
        alive.front()->ReceiveDamage(1.e6f);
        Step();
    }

protected:
    skyrail::HudManager* hud = nullptr;
    skyrail::Player* player = nullptr;
    skyrail::GameManager* manager = nullptr;
    skyrail::AsteroidSpawner* waves = nullptr;
    skyrail::EnemySpawner* groups = nullptr;
};

// Records the values of every onSpawnChanged while it lives.
struct SpawnEvents {
    SpawnEvents() = default;
    SpawnEvents(const SpawnEvents&) = delete;
    SpawnEvents& operator=(const SpawnEvents&) = delete;
    std::vector<int> values;
    engine::Subscription subscription =
        skyrail::AsteroidSpawner::onSpawnChanged.Subscribe([this](int v) { values.push_back(v); });
};

}  // namespace game_enemies_test
