#pragma once
// The shield that a shield bonus brings up round the robot, "PowerUp_Shield": a bubble of scrolling blue
// hexagons over a faint glow, with sparks on its skin and a ring turning round it. Its root carries
// PowerUpShield and a trigger volume (tagged "PowerUp") that grows with it; the bubble's skin carries
// ShieldMaterialOffset.
namespace engine {
class World;
}

namespace content {

inline constexpr const char* kShieldPath = "PowerUp_Shield";
// The bubble's radius at scale 1; PowerUpShield grows it to scale 4.
inline constexpr float kShieldRadius = 0.8f;

void RegisterShieldTemplate(engine::World& world);

}  // namespace content
