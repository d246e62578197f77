#pragma once
// The flow of a level run as the HUD drives it: the run state (game/hud/RunState.h), the layouts and their
// animation triggers, the time scale of the pause window and of a death, what failed the level, and the end
// flows (restart, next level, back to the menu) that fade out and load the next scene.
#include <string>

#include "game/hud/RunState.h"

namespace engine {
class World;
}

namespace skyrail {

class HudManager;

class RunFlow {
public:
    explicit RunFlow(HudManager& hud) : hud_(hud) {}

    RunState State() const { return state_; }
    bool Lost() const { return lost_; }
    bool EndLayoutOpen() const { return endLayoutOpen_; }

    // On the HUD's creation: a run starts playing at normal speed.
    void Begin();
    // Every frame until it happens: the HUD's entry once the level's intro is over (the robot comes alive).
    void UpdateEntry();

    // The layouts (HudManager::ChangeLayout and Back).
    void Open(int windowIndex);
    void Back();

    // The robot died: slow motion under the end window, then time stops (TimeScaleZero).
    void ShowDeadWindow();
    void TimeScaleZero();
    const std::string& FailReason() const { return failReason_; }
    void SetFailReason(std::string reason) { failReason_ = std::move(reason); }

    void Restart();
    void Next();
    void LoadMainMenu();
    void OnDoneFadeOUT(const std::string& tag);

private:
    void OpenEnd();
    void FadeOutTo(const std::string& tag);
    void SetTimeScale(float scale);
    std::string WhatFailedTheLevel() const;
    static bool PrismBossPresent(const engine::World& world);

    HudManager& hud_;
    RunState state_ = RunState::PLAYING;
    bool lost_ = false;
    bool endLayoutOpen_ = false;
    std::string failReason_;
};

}  // namespace skyrail
