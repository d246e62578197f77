#pragma once
// The overlay of a city scene that tells the player what just happened, on a canvas of its own just under
// the HUD: the red glow at the screen's edges when the robot loses health (skyrail::HurtVignette, object
// "HurtVignette") and the small score popups where enemies die (skyrail::ScorePopups, object "ScorePopups").
// Nothing on it takes a press.
namespace engine {
class World;
}

namespace content {

inline constexpr const char* kFeedbackOverlayName = "FeedbackOverlay";

// Builds the overlay into the scene.
void AddFeedbackOverlay(engine::World& world);

}  // namespace content
