#pragma once
// A headless city scene cut down to what the HUD talks to: the robot, the intro's animation manager, the game
// manager, the input manager, the fade and the HUD with its bars, counter, options and power-up dial, built
// by hand the way the scene content wires them. The settings read and write the world's in-memory store, and
// the game's shared statics start afresh for every test.
//
// The robot, the animation manager and the game manager are switched off after their creation: a test sets
// the robot's health and score, the end of the intro and the run flag itself, and raises the robot's death
// event itself.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/AnimationManager.h"
#include "game/core/FadeTransition.h"
#include "game/core/GameManager.h"
#include "game/core/LoadingManager.h"
#include "game/core/SettingsManager.h"
#include "game/hud/HudManager.h"
#include "game/hud/TimeViewer.h"
#include "game/player/InputManager.h"
#include "game/player/Player.h"
#include "tests/support/GameTestWorld.h"

namespace game_hud_test {

inline constexpr float kFrame = 1.f / 30.f;

class HudWorld : public test_support::GameTestWorld {
protected:
    HudWorld() {
        // The scenes the HUD may leave for; they are empty here, only their names are looked at.
        world.RegisterScene(skyrail::LoadingManager::kLoadingScene, [](engine::World&) {});
        world.RegisterScene(skyrail::LoadingManager::kMenuScene, [](engine::World&) {});
        world.LoadSceneNow(skyrail::LoadingManager::kMenuScene);
        gameFinished_ = skyrail::HudManager::OnGameFinished.Subscribe([this] { ++gameFinished; });
        volumeUpdated_ = skyrail::HudManager::OnVolumeUpdatedInGame.Subscribe([this] { ++volumeUpdated; });
    }

    void Step(int frames = 1) { world.StepFrames(frames, kFrame); }
    float TimeScale() { return world.time().timeScale; }

    // The level around the HUD: robot, intro, game manager, input manager and fade.
    void MakeLevel() {
        engine::GameObject& robot = world.CreateObject("Robot");
        player = &robot.AddComponent<skyrail::Player>();
        player->SetEnabled(false);
        skyrail::Player::instance = player;

        engine::GameObject& director = world.CreateObject("Director");
        intro = &director.AddComponent<skyrail::AnimationManager>();
        intro->SetEnabled(false);
        game = &director.AddComponent<skyrail::GameManager>();
        game->SetEnabled(false);
        game->gameRunning = true;

        input = &world.CreateObject("Input").AddComponent<skyrail::InputManager>();

        engine::World::BuildScope scope(world);
        engine::GameObject& fadeObject = world.CreateObject("Fade");
        fadeImage = &fadeObject.AddComponent<engine::Image>();
        fade = &fadeObject.AddComponent<skyrail::FadeTransition>();
        fade->blankImage = fadeImage;
    }

    // The HUD as the content lays it out. The first frame has not run yet.
    skyrail::HudManager& MakeHud() {
        engine::World::BuildScope scope(world);
        hudObject = &world.CreateObject("Hud");
        animator = &hudObject->AddComponent<engine::Animator>();
        hud = &hudObject->AddComponent<skyrail::HudManager>();
        hud->anim = animator;
        hud->imgHealthBar = &Filled("HealthBar");
        hud->imgSecondHealthBar = &Filled("SecondHealthBar");
        hud->imgHealthBarEnemy = &Filled("EnemyBar");
        hud->imgSecondHealthBarEnemy = &Filled("SecondEnemyBar");
        hud->objBlur = &hudObject->AddChild("Blur");
        hud->textScore = &hudObject->AddChild("Score").AddComponent<engine::Text>("", 30.f);
        hud->textUsername = &hudObject->AddChild("Username").AddComponent<engine::Text>("someone", 20.f);
        hud->sliderSound = &MakeSlider("Sound", 0.f, 1.f, false);
        hud->sliderMusic = &MakeSlider("Music", 0.f, 1.f, false);
        hud->sliderSfx = &MakeSlider("Sfx", 0.f, 1.f, false);
        hud->sliderQuality = &MakeSlider("Quality", 0.f, 4.f, true);
        hud->objBtnCalibrate = &hudObject->AddChild("Calibrate");
        for (const char* name : {"Joystick", "Tilt", "Arrows", "Keyboard"}) {
            engine::GameObject& button = hudObject->AddChild(name);
            hud->pointerDownObj.push_back(&button.AddChild("Marker"));
            hud->iconToggle.push_back(&button.AddChild("Icon").AddComponent<engine::Image>());
        }
        engine::GameObject& dial = hudObject->AddChild("PowerUpTimer");
        dial.SetActive(false);
        timeViewer = &dial.AddComponent<skyrail::TimeViewer>();
        timeViewer->img = &dial.AddComponent<engine::Image>();
        timeViewer->img->SetFilled(engine::Image::FillMethod::Radial360, 0.f);
        hud->timeViewer = timeViewer;
        return *hud;
    }

    // The level and the HUD, past the HUD's first frame.
    skyrail::HudManager& MakeStartedHud() {
        MakeLevel();
        MakeHud();
        Step();
        return *hud;
    }

    // The intro ends and the HUD makes its entry on the next frame.
    void EndIntro() {
        intro->initialCameraAnimDone = true;
        Step();
    }

    // The six layout triggers that are set now, in a fixed order.
    std::vector<std::string> SetTriggers() const {
        std::vector<std::string> out;
        for (std::string_view t :
             {skyrail::HudManager::kHudIn, skyrail::HudManager::kPauseIn, skyrail::HudManager::kPauseOut,
              skyrail::HudManager::kAskIn, skyrail::HudManager::kAskOut, skyrail::HudManager::kEndIn}) {
            if (animator->IsTriggerSet(t)) out.emplace_back(t);
        }
        return out;
    }
    void ClearTriggers() {
        for (std::string_view t :
             {skyrail::HudManager::kHudIn, skyrail::HudManager::kPauseIn, skyrail::HudManager::kPauseOut,
              skyrail::HudManager::kAskIn, skyrail::HudManager::kAskOut, skyrail::HudManager::kEndIn})
            animator->ResetTrigger(t);
    }

    // Frames until the scene change asked for by the HUD has taken place, up to a limit; -1 if it never does.
    int FramesUntilSceneIs(std::string_view scene, int limit = 400) {
        for (int frames = 1; frames <= limit; ++frames) {
            Step();
            if (world.ActiveSceneName() == scene) return frames;
        }
        return -1;
    }

    skyrail::Player* player = nullptr;
    skyrail::AnimationManager* intro = nullptr;
    skyrail::GameManager* game = nullptr;
    skyrail::InputManager* input = nullptr;
    skyrail::FadeTransition* fade = nullptr;
    engine::Image* fadeImage = nullptr;
    engine::GameObject* hudObject = nullptr;
    engine::Animator* animator = nullptr;
    skyrail::HudManager* hud = nullptr;
    skyrail::TimeViewer* timeViewer = nullptr;
    int gameFinished = 0;
    int volumeUpdated = 0;

private:
    engine::Image& Filled(const char* name) {
        auto& image = hudObject->AddChild(name).AddComponent<engine::Image>();
        image.SetFilled(engine::Image::FillMethod::Horizontal, 0.3f);
        return image;
    }
    engine::Slider& MakeSlider(const char* name, float min, float max, bool whole) {
        auto& slider = hudObject->AddChild(name).AddComponent<engine::Slider>();
        slider.SetRange(min, max).SetWholeNumbers(whole);
        return slider;
    }

private:
    engine::Subscription gameFinished_;
    engine::Subscription volumeUpdated_;
};

}  // namespace game_hud_test
