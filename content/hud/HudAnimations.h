#pragma once
// The HUD's state machine, on the HUD canvas's root and played on unscaled time, so that the pause window
// and the quit question open while the game stands still. Its triggers are the HUD manager's:
//   "HudIn"     the bars, score and pause button settle in and the on-screen controls appear (Hidden -> Hud);
//   "PauseIn"   the pause window pops up over the blurred game (Hud -> Paused);
//   "PauseOut"  it closes again (Paused -> Hud);
//   "AskIn"     the quit question takes the pause window's place (Paused -> Asking);
//   "AskOut"    back to the pause window (Asking -> Paused);
//   "EndIn"     from any state, the end window pops up (and its EndWindow starts); the controls, the power-up
//               buttons and the power-up dial go.
// The paths below are those of content/hud/HudCanvas.cpp.
#include <memory>

namespace engine {
class AnimatorController;
}

namespace content {

namespace hud_path {
inline constexpr const char* kTop = "Top";
inline constexpr const char* kHealthBar = "Top/HealthPanel/Track/Bar";
inline constexpr const char* kPauseButton = "Top/PauseButton";
inline constexpr const char* kControls = "Controls";
inline constexpr const char* kBlur = "PauseBlur";
inline constexpr const char* kPauseWindow = "PauseWindow";
inline constexpr const char* kQuitQuestion = "QuitQuestion";
inline constexpr const char* kEndWindow = "EndWindow";
inline constexpr const char* kPowerUps = "PowerUps";
inline constexpr const char* kPowerUpTimer = "Top/PowerUpTimer";
}  // namespace hud_path

std::shared_ptr<const engine::AnimatorController> HudController();

}  // namespace content
