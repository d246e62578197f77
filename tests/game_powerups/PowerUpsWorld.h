#pragma once
// A headless level for the power-up tests: the settings use the world's in-memory store; a game manager whose
// run is going (without waves) and the rail's centre at the origin; an input manager whose vectors a test
// sets by hand; a camera rig that takes shakes; a HUD manager (its own frame step off) with the power-up
// dial; and a live robot on the near side of the rail, at ring angle 270, with its gun 2 units above it and
// its glow. Targets are plain objects with a trigger volume and an enemy that counts the damage it takes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Image.h"
#include "game/core/CameraManager.h"
#include "game/core/GameManager.h"
#include "game/core/SettingsManager.h"
#include "game/enemies/IEnemy.h"
#include "game/hud/HudManager.h"
#include "game/hud/TimeViewer.h"
#include "game/player/InputManager.h"
#include "game/player/Player.h"
#include "tests/support/GameTestWorld.h"

namespace game_powerups_test {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using skyrail::Player;

inline constexpr float kDt = 1.f / 32.f;  // adds up exactly in floats
inline constexpr float kThirtieth = 1.f / 30.f;  // the frame that rules counting in frames are made for
inline constexpr Vec3 kCenter{0.f, 0.f, 0.f};
inline constexpr float kRadius = 60.f;
inline constexpr Vec3 kRobotAt{0.f, 0.f, -60.f};
inline constexpr Vec3 kGunAt{0.f, 2.f, -60.f};

// Something power-ups can damage; it remembers what it took.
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

class PowerUpsWorld : public test_support::GameTestWorld {
protected:
    PowerUpsWorld() {
        game = &world.CreateObject("GameManager").AddComponent<skyrail::GameManager>();
        game->spawnsTest = true;
        GameObject& center = world.CreateObject("MapCenter");
        center.SetTag("MapCenter");
        center.transform().SetPosition(kCenter);

        input = &world.CreateObject("Input").AddComponent<skyrail::InputManager>();
        input->SetEnabled(false);  // the tests set its vectors themselves

        rig = &world.CreateObject("Camera").AddComponent<skyrail::CameraManager>();

        GameObject& hudObject = world.CreateObject("HUD");
        hud = &hudObject.AddComponent<skyrail::HudManager>();
        hud->SetEnabled(false);
        GameObject& dial = hudObject.AddChild("PowerUpTimer");
        timer = &dial.AddComponent<skyrail::TimeViewer>();
        timer->img = &dial.AddComponent<engine::Image>();
        dial.SetActive(false);
        hud->timeViewer = timer;

        GameObject& robot = world.CreateObject("Robot");
        robot.SetTag("Player");
        robot.transform().SetPosition(kRobotAt);
        player = &robot.AddComponent<Player>();
        GameObject& gun = robot.AddChild("SpawnPoint");
        gun.transform().SetPosition(kGunAt);
        player->shootSpawnPoint = &gun;
        GameObject& glow = robot.AddChild("Glow");
        player->psPlayerEffect = &glow.AddComponent<engine::ParticleEmitter>();
        player->playerEffect = &glow;
        glow.SetActive(false);
        world.RegisterTemplate("Shot_01", [](GameObject&) {});

        Step();  // everyone's first frame
        Player::alive = true;
    }

    void Step(int frames = 1) { world.StepFrames(frames, kDt); }
    void StepSeconds(float seconds) { Step(static_cast<int>(std::lround(seconds / kDt))); }

    // A target with a sphere volume of `radius` at `at`, tagged and on a physics layer.
    TargetEnemy& MakeTarget(Vec3 at, std::string tag = "Enemy", std::string layer = "Enemy", float radius = 1.f) {
        GameObject& object = world.CreateObject(tag + "Target");
        object.SetTag(tag);
        object.SetLayer(engine::Layers::NameToLayer(layer));
        object.transform().SetPosition(at);
        object.AddComponent<engine::SphereCollider>(radius);
        return object.AddComponent<TargetEnemy>();
    }

    bool GlowOn() const { return player->playerEffect->ActiveSelf(); }
    bool TimerShown() const { return timer->gameObject().ActiveSelf(); }

protected:
    skyrail::GameManager* game = nullptr;
    skyrail::InputManager* input = nullptr;
    skyrail::CameraManager* rig = nullptr;
    skyrail::HudManager* hud = nullptr;
    skyrail::TimeViewer* timer = nullptr;
    Player* player = nullptr;
};

inline void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace game_powerups_test
