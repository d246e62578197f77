#pragma once
// The power-up panel of the HUD: a column of five buttons at the right edge of the screen, between the top
// bar and the aim stick's mark, where the right thumb (or the mouse) reaches them and well clear of the robot
// in the lower middle. Each button shows its power-up's symbol in that power-up's colour, its stock as two
// digits, and its key (1 to 5 unless rebound, as bound now); a dark sweep over all five empties during the shared cooldown, while their
// symbols and counts are dimmed. A button whose stock is empty is not shown. The panel carries the power-up
// manager, the power-up keys and a controller's shoulder buttons (left: select the next, right: use it), whose
// selection shows as a white frame round its button while a controller is connected.
namespace engine {
class GameObject;
}

namespace skyrail {
class PowerUpManager;
}

namespace content {

inline constexpr const char* kPowerUpPanelName = "PowerUps";
// The size of one button and the gap between two, canvas units.
inline constexpr float kPowerUpButtonSize = 70.f;
inline constexpr float kPowerUpButtonGap = 8.f;

// Builds the panel under `canvasRoot` (the HUD canvas's object) and wires its power-up manager.
skyrail::PowerUpManager& AddPowerUpButtons(engine::GameObject& canvasRoot);

}  // namespace content
