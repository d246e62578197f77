#pragma once
// A headless level for the boss and missile tests: the settings use the world's in-memory store, the map
// centre stands where the city scenes put it, the scene has a HUD, a robot on the rail's front point and a
// game manager whose wave template carries the two spawners with nothing to send. Templates the bosses
// create are plain objects with a tag, so a test can count them: "Explosion", "Launch", "VolleyRight",
// "VolleyLeft", "Follow" (each tagged with its own name).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "engine/physics/SphereCollider.h"
#include "game/core/GameManager.h"
#include "game/core/LoadingManager.h"
#include "game/core/SettingsManager.h"
#include "game/enemies/AsteroidSpawner.h"
#include "game/enemies/EnemySpawner.h"
#include "game/hud/HudManager.h"
#include "game/player/Player.h"
#include "tests/support/GameTestWorld.h"

namespace game_bosses_test {

constexpr float kFrame = 1.f / 30.f;
constexpr engine::Vec3 kCentre{0.f, 16.f, 94.76f};
constexpr float kRideHeight = -14.02f;

class BossesWorld : public test_support::GameTestWorld {
protected:
    BossesWorld() {
        world.RegisterScene("Loading", [](engine::World&) {});
        world.RegisterScene("Menu", [](engine::World&) {});
        world.RegisterTemplate("Shot_01", [](engine::GameObject&) {});
        for (const char* tag : {"Explosion", "Launch", "VolleyRight", "VolleyLeft", "Follow", "Rock"}) {
            const std::string t = tag;
            world.RegisterTemplate(t, [t](engine::GameObject& root) { root.SetTag(t); });
        }
        world.RegisterTemplate("City_00/Spawns_0", [](engine::GameObject& root) {
            root.AddComponent<skyrail::AsteroidSpawner>();
            root.AddComponent<skyrail::EnemySpawner>();
        });
    }

    void Step(int frames = 1) { world.StepFrames(frames, kFrame); }
    void StepSeconds(float seconds) { Step(static_cast<int>(std::lround(seconds / kFrame))); }

    // The map centre, the HUD, the robot (alive, on the rail's front point) and the game manager, after
    // their first frame. One asteroid elsewhere keeps the level going, so a test's enemies can come and go.
    void StartLevel() {
        skyrail::SettingsManager::SetSelectedCity(0);
        skyrail::SettingsManager::SetSelectedLevel(0);
        world.CreateObject("centre").SetTag("MapCenter");
        world.FindWithTag("MapCenter")->transform().SetPosition(kCentre);
        hud = &world.CreateObject("hud").AddComponent<skyrail::HudManager>();
        engine::GameObject& robot = world.CreateObject("robot");
        robot.SetTag("Player");
        robot.transform().SetPosition({0.f, kRideHeight, kCentre.z - 60.f});
        robot.AddComponent<engine::SphereCollider>(1.f);
        player = &robot.AddComponent<skyrail::Player>();
        manager = &world.CreateObject("game").AddComponent<skyrail::GameManager>();
        Step();
        manager->asteroidsOnScene = 1;
        skyrail::Player::alive = true;
    }

    void PlaceRobotAtX(float x) {
        engine::Vec3 p = player->transform().Position();
        p.x = x;
        player->transform().SetPosition(p);
    }

    // An object with a trigger volume and a tag, far from everything (contacts are delivered by hand).
    engine::Collider& Touching(const char* tag) {
        engine::GameObject& object = world.CreateObject(tag);
        object.SetTag(tag);
        object.transform().SetPosition({0.f, 900.f, 0.f});
        return object.AddComponent<engine::SphereCollider>(0.1f);
    }

    int Count(const std::string& tag) const { return static_cast<int>(world.FindAllWithTag(tag).size()); }

    skyrail::HudManager* hud = nullptr;
    skyrail::Player* player = nullptr;
    skyrail::GameManager* manager = nullptr;
};

}  // namespace game_bosses_test
