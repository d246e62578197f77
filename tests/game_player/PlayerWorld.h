#pragma once
// A headless level for the robot's tests: a game manager whose run is going (without waves), the rail's
// centre, an input manager whose vectors a test sets by hand (its own frame step is off), the shot template
// "Shot_01", and a robot with body, arm, head, wheel and spawn point. Frames are 1/32 s, a time that adds up
// exactly in floats, so fire-rate counts do not hang on rounding.
//
// The rail's centre stands 80 units from the world origin along +z and the robot starts on the near side of
// the rail, at (0, 0, 20): there the robot's angle (measured from the origin) is 0, and it reaches the
// robot's arc limit of 42 degrees about 21 degrees of ring to either side.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Quat.h"
#include "engine/math/Random.h"
#include "engine/physics/SphereCollider.h"
#include "game/core/GameManager.h"
#include "game/core/SettingsManager.h"
#include "game/enemies/IEnemy.h"
#include "game/player/InputManager.h"
#include "game/player/Player.h"
#include "game/player/SimpleShot.h"
#include "tests/support/GameTestWorld.h"

namespace game_player_test {

using engine::GameObject;
using engine::Quat;
using engine::Vec2;
using engine::Vec3;
using skyrail::InputManager;
using skyrail::Player;
using skyrail::SimpleShot;

inline constexpr float kDt = 1.f / 32.f;
inline constexpr Vec3 kCenter{0.f, 0.f, 80.f};
inline constexpr Vec3 kRobotStart{0.f, 0.f, 20.f};
inline constexpr float kRadius = 60.f;

// The point of the rail `ringDegrees` round from the robot's start, turned the engine's way about the
// vertical axis through the centre (positive is clockwise seen from above).
inline Vec3 OnRail(float ringDegrees) {
    return kCenter + Quat::AngleAxis(ringDegrees, Vec3::Up()) * (kRobotStart - kCenter);
}

// Something the robot's shots can damage; it remembers what it took.
class TargetEnemy : public engine::Component, public skyrail::IEnemy {
public:
    void ReceiveDamage(float damage) override {
        damageTaken += damage;
        ++hits;
    }
    void Collision() override {}
    void Destroy() override {}
    float damageTaken = 0.f;
    int hits = 0;
};

class PlayerWorld : public test_support::GameTestWorld {
protected:
    PlayerWorld() {
        manager = &world.CreateObject("GameManager").AddComponent<skyrail::GameManager>();
        manager->spawnsTest = true;
        center = &world.CreateObject("MapCenter");
        center->SetTag("MapCenter");
        center->transform().SetPosition(kCenter);

        input = &world.CreateObject("Input").AddComponent<InputManager>();
        input->SetEnabled(false);  // the tests set its vectors themselves

        world.RegisterTemplate("Shot_01", [this](GameObject& root) {
            root.AddComponent<SimpleShot>();
            root.AddComponent<engine::SphereCollider>(0.5f);
            ++shotsBuilt;
        });
    }

    // The robot, on the rail at `position`, with its parts as children. Its first frame has not run yet.
    Player& MakeRobot(Vec3 position = kRobotStart) {
        GameObject& robot = world.CreateObject("Robot");
        robot.SetTag("Player");
        robot.transform().SetPosition(position);
        robot.AddComponent<engine::SphereCollider>(1.f);
        Player& p = robot.AddComponent<Player>();
        p.robotBody = &robot.AddChild("Body");
        p.robotHand = &robot.AddChild("Hand");
        p.robotHead = &robot.AddChild("Head");
        p.robotWheel = &robot.AddChild("Wheel");
        GameObject& spawn = robot.AddChild("SpawnPoint");
        spawn.transform().SetLocalPosition({0.f, 2.f, 0.f});
        p.shootSpawnPoint = &spawn;
        player = &p;
        return p;
    }

    // A robot that has had its first frame and is alive.
    Player& LiveRobot(Vec3 position = kRobotStart) {
        Player& p = MakeRobot(position);
        Step();
        Player::alive = true;
        return p;
    }

    void Step(int frames = 1) { world.StepFrames(frames, kDt); }

    // The shots in the scene now.
    std::vector<SimpleShot*> Shots() const { return world.FindComponents<SimpleShot>(); }

protected:
    skyrail::GameManager* manager = nullptr;
    GameObject* center = nullptr;
    InputManager* input = nullptr;
    Player* player = nullptr;
    int shotsBuilt = 0;
};

// Expects two points to agree to within `tolerance` on every axis.
inline void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// An angle in degrees, read as -180 to 180.
inline float Signed(float degrees) {
    float d = std::fmod(degrees, 360.f);
    if (d > 180.f) d -= 360.f;
    if (d <= -180.f) d += 360.f;
    return d;
}

}  // namespace game_player_test
