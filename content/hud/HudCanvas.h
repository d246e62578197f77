#pragma once
// The heads-up display of a city scene, on one canvas whose root carries the HUD manager, its state machine
// (content/hud/HudAnimations.h), the screenshot key with its notice, the Escape and Start keys, the intro skip
// and the windows' keyboard and controller navigation, beside the scene's input manager:
//   - at the top, on translucent panels: the robot's health bar with its trailing bar and the player's name,
//     the score counter, the enemy bar with the boss's name (armoured asteroids and bosses), the pause button
//     and the power-up timer dial;
//   - the on-screen controls, above the robot's arc at every window shape: the aim stick at the right (left
//     of the column kept for the power-up buttons), the movement stick (joystick controller) or the two arrow
//     buttons (arrow controller) at the left; a faint mark shows each stick's place until it is touched.
//     "Keys + mouse" hides them all; the rest of the screen is the play area, where the mouse aims;
//   - the level's banner ("City 1 · Level 4") as the level opens, saying how to skip an intro seen before;
//   - the pause window over the blurred game: sound, music and effects volumes, the quality, the controller
//     choices this device offers with the calibrate button of the tilt controller, and resume, restart and
//     quit;
//   - the quit question, and the end window: title, the level's name, what failed a failed level, caption,
//     score, new-best mark, retry, next and menu.
// The look is the UI kit's (content/ui), the title menu's too: dark rounded panels, pale text with a shadow,
// a blue accent, and the robot's lime.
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
