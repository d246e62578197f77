#pragma once
// The bot's own measures: how near is near, how soon is soon, what a skill-free player keeps to. The
// numbers that belong to the game (the shots' flight, the robot's volume and pace, the beam's rhythm) are
// read from where the game defines them.
#include "content/Layout.h"
#include "content/enemies/SpikeWheels.h"
#include "content/player/PlayerShots.h"
#include "content/player/Robot.h"
#include "game/enemies/SimpleMissile.h"
#include "game/player/Player.h"
#include "game/player/SimpleShot.h"
#include "game/bosses/PrismBossManager.h"

namespace app::bot {

inline constexpr float kRadToDeg = 57.29578f;
// The shots' flight: a share of this speed goes into turning (degrees per second), the rest into climbing.
inline constexpr float kShotSpeed = skyrail::SimpleShot::kSpeedMax;
// A little short of the shot's life and ceiling, so that a shot aimed at the limit still gets there.
inline constexpr float kShotReachSeconds = skyrail::SimpleShot::kLifeTime - 0.05f;
inline constexpr float kShotCeilingMargin = 0.8f;
// A shooter's shot that would pass this close (units) to the robot is stepped away from; the robot's volume
// and the shot's together are 2.9 across.
inline constexpr float kSafeClearance = 4.f;
// How fast the robot is taken to step sideways (units per second) when judging where it will be.
inline constexpr float kStepSpeed = 18.f;
// The robot goes back towards the middle of its arc once it is this far (units) from it.
inline constexpr float kHomeDistance = 9.f;
inline constexpr float kArcEdge = 22.f;
// The robot reaches this far (x) at the ends of its arc.
inline constexpr float kArcReach = 27.5f;
// It walks towards a target until the target is within this many ring degrees of the robot.
inline constexpr float kWalkCloseEnough = 6.f;
// A pickup this far along the ring (degrees) is worth the walk, and it is touched from this close.
inline constexpr float kPickupDetourDegrees = 25.f;
inline constexpr float kPickupCloseEnough = 1.f;
// A spike wheel touches the robot this many ring degrees away (their volumes, on the rail's radius).
inline constexpr float kWheelContactDegrees =
    (content::kRobotVolumeRadius + content::kSpikeWheelVolumeRadius) / content::layout::kMapRadius * kRadToDeg;
// A sideways shot turns this far round the ring in its life, and meets what is this close to its height (the
// shot's volume and a wheel's).
inline constexpr float kWheelReachDegrees = 45.f;
inline constexpr float kSidewaysHitHeight = content::kSpikeWheelVolumeRadius + content::kPlayerShotRadius - 0.1f;
// A wheel rolling in on the ground this close (ring degrees) makes the robot step away, and it does not walk
// towards one this close; a wheel this little above its rolling height can touch the robot.
inline constexpr float kWheelFleeDegrees = 14.f;
inline constexpr float kWheelLowHeight = 4.f;
// A following missile this close (units) is stepped away from.
inline constexpr float kMissileDodgeDistance = 25.f;
// Falling missiles come down at this speed (units per second); the robot keeps this far (x) from where one
// lands (their volumes, 0.9 and 2.3, and a margin).
inline constexpr float kFallSpeed = skyrail::SimpleMissile::kMoveSpeed;
inline constexpr float kMissileZone = 4.4f;
// A following missile waits at the robot's feet, below its volume's middle: it is touched from a little
// closer (the volumes meet 2.8 units apart along the rail).
inline constexpr float kWaitingMissileZone = 3.6f;
// Against the Sentinel the robot keeps within this x, so that the boss stays at its middle station.
inline constexpr float kSentinelReach = 19.f;
// How fast the robot walks along the rail (units per second) when judging a crossing: a little short of
// its 30 degrees per second on a radius of 60.
inline constexpr float kRobotSpeed = 24.f;
// Its full speed along the rail in x at the front, the rate at which the controls follow a held arrow (per
// second), and the time a finger takes to change arrows; below this speed (units per second) it stands.
inline constexpr float kRobotTopSpeed = 31.4f;
inline constexpr float kControlRate = 5.f;
inline constexpr float kFingerChangeSeconds = 0.07f;
inline constexpr float kStillSpeed = 2.f;
// The game's own figure for it (its turn rate on the rail's radius); the braking was tuned with the rounded
// top speed above, which the balance runs are measured with, so it is kept unless the game's pace changes.
inline constexpr float kGameTopSpeed = skyrail::Player::kSpeedBased / kRadToDeg * content::layout::kMapRadius;
static_assert(kRobotTopSpeed - kGameTopSpeed < 0.05f && kGameTopSpeed - kRobotTopSpeed < 0.05f,
              "the robot's pace has changed: tune the bot's braking to it");
// The Prism's beam burns within about 2.5 units of where it touches the rail; an expert keeps this far.
inline constexpr float kBeamBerth = 5.f;
// The beam's touch moves along the rail at up to this speed (units per second).
inline constexpr float kBeamSpeed = 10.5f;
inline constexpr float kBeamPeriodSeconds = skyrail::PrismBossManager::kBeamPeriod;
// Against the Prism the robot keeps this far (x) from a wheel on the rail: where they touch, and a margin.
inline constexpr float kWheelBerth = 7.5f;
// A jumping wheel is above the robot's reach from this point of its jump's curve to this one; the robot
// passes under it only with this many seconds to spare.
inline constexpr float kJumpHighFrom = 2.5f;
inline constexpr float kJumpHighUntil = 7.5f;
inline constexpr float kPassMargin = 0.3f;
// A jump's curve ends (lands) here, and the wheel then waits this long on the ground.
inline constexpr float kJumpCurveEnd = 10.f;
inline constexpr float kJumpGroundSeconds = 1.f;
// The beam's target turns this fast (degrees per second) and back beyond this x.
inline constexpr float kBeamTurnRate = 10.f;
inline constexpr float kBeamTurnX = 40.f;
// The robot is burnt this far (x) beyond the stretch the beam burns, and touched by a wheel this close.
inline constexpr float kRobotBeamReach = 3.5f;
inline constexpr float kWheelTouchX = 6.8f;
// The expert's look ahead against the Prism: so many seconds, in plans of two legs, the first this long,
// over stations this far apart.
inline constexpr float kPlanSeconds = 4.5f;
inline constexpr float kLegSeconds = 1.5f;
inline constexpr float kPlanSpacing = 1.5f;
// The top of the robot's volume above its wheel, and of a shield's when it pulses (units).
inline constexpr float kRobotTop = content::kRobotVolumeHeight + content::kRobotVolumeRadius;
inline constexpr float kShieldedTop = 6.3f;
// A station this close (x) has been reached.
inline constexpr float kStationCloseEnough = 0.6f;
// A missile counts as due to land this many seconds from now when choosing what to shoot.
inline constexpr float kMissileUrgency = 0.5f;
// A wheel counts as this share of the seconds it needs to reach the robot when choosing what to shoot.
inline constexpr float kWheelUrgency = 0.3f;
// Against the Prism a rock counts as this share of the seconds it needs to reach the city.
inline constexpr float kPrismRockUrgency = 0.1f;
// A shield pickup kept for the boss is walked round from this far (x, units) while the waves last; in the
// fight the next is fetched this long before the shield would end, so that the shield clears the way there.
inline constexpr float kKeptShieldBerth = 4.5f;
inline constexpr float kShieldRenewSeconds = 3.f;
// A shield with less than this left (seconds) is not trusted to take a missile.
inline constexpr float kShieldTrustSeconds = 1.f;
// The power-ups by index, as the store keeps them.
inline constexpr int kEnergy = 0;
inline constexpr int kSphere = 1;
inline constexpr int kPulsar = 2;
inline constexpr int kLaser = 3;
inline constexpr int kLaserFan = 4;
// A pulsar's wave reaches this far (units) round the robot; this many boss missiles in reach make it pay.
inline constexpr float kPulsarReach = 14.f;
inline constexpr int kPulsarMissiles = 3;
// A wave this dense, or a chain of this many wheels, is worth a power-up.
inline constexpr int kDenseWave = 5;
inline constexpr int kWheelChain = 3;
// In a boss fight a wheel is only shot once it is due to reach the robot within this many seconds.
inline constexpr float kBossWheelSeconds = 7.f;
// On a boss level power-ups go to the waves only once the robot's health is below this share.
inline constexpr float kSpendBelowHealth = 0.5f;
// Within this much of half the Prism's life the shots that are still on their way may take it across; the
// beam must then stay off for this long at least (seconds) for the crossing to keep it off.
inline constexpr float kHalfLifeMargin = 2500.f;
inline constexpr float kHalfLifeOffLeft = 1.f;

}  // namespace app::bot
