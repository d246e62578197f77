#pragma once
// A city scene as the game builds it, stepped through its intro to the moment the level runs, with fingers
// to work the HUD's on-screen controls the way a player does. A "quiet" level has no waves (the game
// manager's test switch), so nothing falls and the level never ends unless a test makes it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ContentWorld.h"
#include "content/Layout.h"
#include "engine/core/Input.h"
#include "engine/math/Mat4.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/enemies/SimpleAsteroid.h"
#include "game/hud/HudManager.h"
#include "game/player/InputManager.h"
#include "game/player/Joystick.h"
#include "game/player/Player.h"

namespace content_test {

class LevelWorld : public ContentWorld {
protected:
    // Opens a city; with `quiet`, its level has no waves. Steps until the robot is alive.
    void StartLevel(const std::string& scene = "City_00", bool quiet = true, int level = 0) {
        skyrail::SettingsManager::SetSelectedLevel(level);
        skyrail::SettingsManager::SetSelectedCity(scene == "City_00" ? 0 : 1);
        world.LoadSceneNow(scene);
        if (quiet) skyrail::GameManager::instance->spawnsTest = true;
        ASSERT_GT(StepUntil([] { return skyrail::Player::alive; }, 220), 0) << "the level never started";
        Step();  // the HUD's entry and the robot's first running frame
    }

    skyrail::Player& Robot() { return *skyrail::Player::instance; }
    skyrail::HudManager& Hud() { return *skyrail::HudManager::instance; }
    skyrail::InputManager& Controls() { return *skyrail::InputManager::instance; }
    engine::GameObject& Named(const std::string& name) {
        engine::GameObject* found = world.Find(name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }

    // --- Fingers ---------------------------------------------------------------------------------------
    // Every finger that is down stays down, where it was, until it is lifted; each call steps one frame.
    void Touch(int finger, engine::Vec2 at, engine::TouchPhase phase) {
        for (auto it = fingers_.begin(); it != fingers_.end();) {
            if (it->fingerId == finger) {
                it = fingers_.erase(it);
            } else {
                it->phase = engine::TouchPhase::Stationary;
                ++it;
            }
        }
        engine::Touch t;
        t.fingerId = finger;
        t.position = at;
        t.phase = phase;
        fingers_.push_back(t);
        world.input().SetTouches(fingers_);
        Step();
        if (phase == engine::TouchPhase::Ended) {
            std::erase_if(fingers_, [finger](const engine::Touch& f) { return f.fingerId == finger; });
        }
        for (auto& f : fingers_)
            f.phase = engine::TouchPhase::Stationary;
        world.input().SetTouches(fingers_);
    }
    void Tap(engine::Vec2 at, int finger = 0) {
        Touch(finger, at, engine::TouchPhase::Began);
        Touch(finger, at, engine::TouchPhase::Ended);
    }
    void Tap(const std::string& name) { Tap(CentreOf(Named(name))); }
    void PressKey(engine::Key key) {
        world.input().SetKey(key, true);
        Step();
        world.input().SetKey(key, false);
        Step();
    }
    static engine::Vec2 CentreOf(engine::GameObject& object) {
        return object.GetComponent<engine::RectTransform>()->ScreenRect().Center();
    }

    // Aims the robot as if the aim stick were held that way (degrees from straight up, positive right).
    void HoldAim(float degrees) {
        const float r = degrees / 57.29578f;
        Controls().joystickSentry->input = {std::sin(r), std::cos(r)};
    }

    // An asteroid created as a wave creates it, at a ring angle, not yet started.
    skyrail::SimpleAsteroid& CreateAsteroid(const std::string& path, float angle, int dir = 0,
                                            float speed = 1.f) {
        engine::GameObject& object = world.Instantiate(world.LoadTemplate(path));
        auto& asteroid = *object.GetComponent<skyrail::SimpleAsteroid>();
        asteroid.angle = angle;
        asteroid.dir = dir;
        asteroid.speedBased = speed;
        skyrail::GameManager::instance->asteroidsOnScene += 1;
        return asteroid;
    }

    // The direction an object's local +y axis shows on screen in the middle of the arc (x right, y up),
    // through its whole matrix, mirrors included, as degrees from straight up, positive to the right.
    static float ScreenAngleOfUp(const engine::GameObject& object) {
        const engine::Mat4 m = object.transform().LocalToWorldMatrix();
        const engine::Vec3 d = m.MultiplyVector(engine::Vec3::Up());
        return std::atan2(d.x, d.y) * 57.29578f;
    }

private:
    std::vector<engine::Touch> fingers_;
};

}  // namespace content_test
