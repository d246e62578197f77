#pragma once
// The keyboard's and the game controller's way into the HUD's windows: Escape, the bound pause key
// (KeyBindings; Escape unless rebound) or a controller's Start opens
// the pause window while the level runs, steps back from the quit question to the pause window, and closes
// the pause window again. It does nothing
// before the HUD has made its entry, once the end window is open, or while a page lies over the pause window
// (SubPage).
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace skyrail {
class HudManager;
}

namespace content {

class PauseKey : public engine::Component {
public:
    engine::Ref<skyrail::HudManager> hud;

    // Every frame (also while the game stands still): answers a press of Escape or Start.
    void Update() override;
};

}  // namespace content
