#pragma once
// The five power-up templates the robot creates by index, and the sphere's shot:
//   "PowerUp_Energy"     two carriers of light run from the robot's part of the rail round both ways to the far
//                        side; the tall wall of light each carries hurts everything it sweeps through once;
//   "PowerUp_Sphere_01"  a violet sphere hovers over the robot for 40 s and fires homing shots
//                        ("PowerUpSphereShot") at the asteroids and bosses above it, two a second;
//   "PowerUp_Explosion"  the pulsar: three blue shock waves round the robot, 2 s apart;
//   "PowerUp_Laser_02"   the steerable orange beam from the gun for 20 s, bending along the rail; no normal
//                        shots meanwhile;
//   "PowerUp_Laser_01"   a fan of five rose beams from the gun along the aim for 4 s.
// The damage values below are what each power-up deals against asteroids (400 life), spike wheels (5000)
// and the bosses.
namespace engine {
class World;
}

namespace content {

inline constexpr const char* kPowerUpSphereShotPath = "PowerUpSphereShot";

// Damage of each carrier's wall, once per enemy it sweeps through.
inline constexpr float kEnergyDamage = 2500.f;
// Damage of one pulsar wave to each enemy it reaches.
inline constexpr int kPulsarDamage = 1700;
// The steerable laser's damage base: a quarter of it burns per frame.
inline constexpr int kLaserDamage = 400;
// The laser fan: once as something enters a beam, and on every physics step it stays in one.
inline constexpr float kLaserFanEntryDamage = 900.f;
inline constexpr float kLaserFanBurnDamage = 30.f;
inline constexpr float kLaserFanSeconds = 4.f;

void RegisterPowerUpTemplates(engine::World& world);

}  // namespace content
