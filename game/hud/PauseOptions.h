#pragma once
// The options of the HUD's pause window: the three volumes, the quality level and the controller choice. They
// are loaded from the store on the HUD's first frame and saved when the pause window closes and when the
// scene is left; the controller chosen takes effect on saving. The sliders and buttons are the HUD's
// (HudManager fields).
#include "game/menu/TiltAsk.h"

namespace skyrail {

class HudManager;

class PauseOptions {
public:
    explicit PauseOptions(HudManager& hud) : hud_(hud) {}

    void Load();
    void Save();
    // Applies the quality slider's level to the engine when it differs.
    void SetQuality();
    // The controller choice (HudManager::SetController, ChooseController).
    void SetController(int index);
    void ChooseController(int index);
    // Every frame: the device's answer to a tilt question asked by ChooseController.
    void FollowTiltAnswer();

private:
    int QualitySliderLevel() const;

    HudManager& hud_;
    TiltAsk tiltAsk_;
    bool keepStoredController_ = false;  // the stored choice is not offered here and reads as the arrows
};

}  // namespace skyrail
