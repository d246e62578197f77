#pragma once
// The Prism boss and its menu preview:
//   "Bosses/Prism"         the fighting boss (PrismBossManager): a tall golden crystal turning inside two
//                          tilted rings, which flare when they are hit; from its lower tip a red beam sweeps
//                          the rail behind a thin aiming line, and a white-hot burn on the rail shows where
//                          the beam touches it. Gold and red read against the night city's blues and the
//                          dusk city's violets alike;
//   "Bosses/PrismPreview"  the same crystal and rings turning for the menu (BossRotations);
//   "Bosses/PrismWheel"    the spike wheel the Prism sends: the common wheel, jumping on its own rhythm, so
//                          that a robot caught between the wheels rolling in from both ends of the rail can
//                          slip under one while it is in the air.
namespace engine {
class World;
}

namespace content {

inline constexpr const char* kPrismPath = "Bosses/Prism";
inline constexpr const char* kPrismPreviewPath = "Bosses/PrismPreview";
inline constexpr const char* kPrismWheelPath = "Bosses/PrismWheel";
// The asteroid the Prism calls in: one without a boss bar of its own, so the bar stays the boss's.
inline constexpr const char* kPrismAsteroidPath = "Asteroids/Standard";

void RegisterPrismTemplates(engine::World& world);

}  // namespace content
