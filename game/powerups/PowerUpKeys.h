#pragma once
// The power-up buttons without touching them: the power-up keys (1 to 5 unless rebound, KeyBindings) press the buttons of index 0 to 4, as a click
// would; on a game controller the left shoulder button moves a selection to the next power-up in stock and
// the right shoulder button uses the selected one. The selection shows as a frame over its button while a
// controller is connected. Nothing is pressed while the game is paused (the time scale is 0).
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace skyrail {

class PowerUpManager;

class PowerUpKeys : public engine::Component {
public:
    engine::Ref<PowerUpManager> manager;
    engine::Ref<engine::GameObject> selectionFrame;  // shown over the selected button (may be empty)
    int selected = -1;                               // the controller's power-up; -1 before any is in stock

    // Moves the selection to the next button that is shown, after the current one (wrapping round).
    void SelectNext();

    // Every frame: a key or shoulder button pressed this frame acts; the frame follows the selection.
    void Update() override;

private:
    bool Available(int index) const;
    void PlaceFrame();
};

}  // namespace skyrail
