#pragma once
// What the HUD adds in a survivor run: the time survived beside the score, a short note when a power-up
// joins the stock, and the end window's account of the run (how long the robot survived, its score and its
// place on the city's board), with RESTART and MENU.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

namespace skyrail {
class HudManager;
}

namespace content {

// Keeps the time label on the run's clock and shows the power-up note for a few seconds.
class SurvivorClock : public engine::Component {
public:
    static constexpr float kNoteSeconds = 3.f;
    engine::Ref<engine::Text> time;
    engine::Ref<engine::Text> note;
    engine::Ref<engine::GameObject> noteHolder;  // shown while the note lasts
    // Every frame: the time survived, and the note of a power-up just earned.
    void Update() override;

private:
    int shownSecond_ = -1;
    int notedPowerUps_ = 0;
    float noteLeft_ = 0.f;
};

// On the end window, after its own component: once the window opens in a survivor run it records the run on
// the city's board and says how it went.
class SurvivorEndWindow : public engine::Component {
public:
    // The run's place on the board, from 1; 0 when it did not make it; -1 before the window opened.
    int Place() const { return place_; }
    // Each time the window is shown: records the run (once) and writes the window's texts.
    void OnEnable() override;
    // "1st", "2nd", "3rd", "4th" ... "10th".
    static std::string Ordinal(int place);

private:
    int place_ = -1;
};

// Adds them to the HUD of a city scene when the scene plays a survivor run; nothing otherwise.
void AddSurvivorHud(skyrail::HudManager& hud);

}  // namespace content
