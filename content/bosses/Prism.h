#pragma once
// The Prism boss and its menu preview:
//   "Bosses/Prism"         the fighting boss (PrismBossManager): a tall golden crystal turning inside two
//                          tilted rings, which flare when they are hit; from its lower tip a red beam sweeps
//                          the rail behind a thin aiming line, and a white-hot burn on the rail shows where
//                          the beam touches it. Gold and red read against the night city's blues and the
//                          dusk city's violets alike;
//   "Bosses/PrismPreview"  the same crystal and rings turning for the menu (BossRotations).
namespace engine {
class World;
}

namespace content {

inline constexpr const char* kPrismPath = "Bosses/Prism";
inline constexpr const char* kPrismPreviewPath = "Bosses/PrismPreview";
// The asteroid the Prism calls in: one without a boss bar of its own, so the bar stays the boss's.
inline constexpr const char* kPrismAsteroidPath = "Asteroids/Standard";

void RegisterPrismTemplates(engine::World& world);

}  // namespace content
