#pragma once
// The replay buttons and the attract mode's place in the menu: "Watch best run" under PLAY for a level
// with a kept best run, "Watch replay" under the end window for the run just played, the attract mode's
// switch in the options, and the attract mode's idle watch on the menu.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace content {

// Shows its button while the selected level has a best run kept; a click asks for that run.
class WatchBestRun : public engine::Component {
public:
    engine::Ref<engine::GameObject> button;
    void Update() override;
};

// Keeps the attract switch's mark on the stored setting.
class AttractSwitch : public engine::Component {
public:
    engine::Ref<engine::GameObject> mark;
    void Update() override;
};

// Under the play window's PLAY button (a child of `playButton`, watched by a component on `window`).
void AddWatchBestRunButton(engine::GameObject& window, engine::Button& playButton);
// Under the end window.
void AddWatchReplayButton(engine::GameObject& endWindow);
// In the options window, at (x, y) from its top left.
void AddAttractSwitch(engine::GameObject& optionsWindow, float x, float y);
// The idle watch, on the menu's canvas.
void AddAttractMode(engine::GameObject& menuRoot);

}  // namespace content
