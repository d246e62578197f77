#pragma once
// The robot's health at the top left of the HUD, on a translucent panel: a red heart, the bar in the robot's
// lime inside a dark track with the part just lost trailing behind it in orange, a white flash over the bar
// at every hurt, and the player's name under it (empty when none is known).
namespace engine {
class GameObject;
}

namespace skyrail {
class HudManager;
}

namespace content {

namespace health_path {
inline constexpr const char* kPanel = "HealthPanel";
inline constexpr const char* kIcon = "HealthPanel/Icon";
inline constexpr const char* kFlash = "HealthPanel/Track/Flash";
}  // namespace health_path

// Builds the health panel under `top` and gives the HUD manager its bars, flash, icon and name label.
void BuildHealthBar(engine::GameObject& top, skyrail::HudManager& hud);

}  // namespace content
