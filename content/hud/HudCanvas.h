#pragma once
// The heads-up display of a city scene, on one canvas whose root carries the HUD manager, its state machine
// (content/hud/HudAnimations.h), the screenshot key and the Escape key, beside the scene's input manager:
//   - at the top: the robot's health bar with its trailing bar and the player's name, the score counter, the
//     enemy bar (armoured asteroids and bosses), the pause button and the power-up timer dial;
//   - the on-screen controls: the aim stick over the right of the screen, the movement stick over the left
//     (joystick controller) and the two arrow buttons at the bottom left (arrow controller); a faint mark
//     shows each stick's place until it is touched;
//   - the pause window over the blurred game: sound, music and effects volumes, the quality, the three
//     controller buttons with the calibrate button of the tilt controller, and resume, restart and quit;
//   - the quit question, and the end window: title, caption, score, new-best mark, retry, next and menu.
// The look follows the title menu's: dark rounded panels, pale text, a blue accent and the robot's lime.
namespace engine {
class World;
}

namespace skyrail {
class HudManager;
}

namespace content {

inline constexpr const char* kHudName = "HUD";
inline constexpr const char* kInputManagerName = "InputManager";
inline constexpr int kHudCanvasOrder = 50;


// Builds the HUD and the input manager into a city scene; the HUD manager's references are all set.
skyrail::HudManager& AddHud(engine::World& world);

}  // namespace content
