#pragma once
// Where everything of a level stands: the one place for the world coordinates of the city scenes.
//
// The game code fixes many places of its own: the height at which spike wheels roll and the height they jump
// to, where bonus pickups come to rest, the bosses' stations and beam targets, the height above which shots
// vanish, the camera rig's distance from its pivot. The scene's half of the bargain is here, chosen so that
// all of them meet:
//   - the rail's centre sits at world x 0, so the robot's arc lies in front of the camera around ring angle
//     270 and is split at x 0 into the halves on which wheels and shots turn one way or the other;
//   - the robot rides the rail at the spike wheels' height, so wheels roll through it and its shots hit them;
//   - the rail's front point lies under the Prism boss's beam targets, so a sweeping beam crosses the robot;
//   - the world origin sits where the robot's angle (which the robot measures from the origin) reaches its
//     clamp of 42 degrees a little past the Sentinel boss's side stations, so every station can be called;
//   - asteroids enter below the height at which shots vanish.
// Ring angles are degrees around the rail's centre: 0 along +x, 90 along +z. tests/content/LayoutTest.cpp
// checks every promise made here.
#include "engine/math/Vec3.h"

namespace content::layout {

// --- The rail ----------------------------------------------------------------------------------------------

// The position of the object tagged "MapCenter". Asteroids enter at its height.
constexpr engine::Vec3 kMapCenter{0.f, 16.f, 94.76f};
// The rail's radius, as the game manager keeps it (GameManager::mapRadius).
constexpr float kMapRadius = 60.f;
// The ring angle of the middle of the robot's arc: the rail's point nearest the camera.
constexpr float kArcMiddleAngle = 270.f;
// How far (ring degrees) either side of the middle the robot's angle reaches the clamp and the robot stops.
constexpr float kArcHalfWidth = 28.f;
// The robot's clamp on its angle from the origin (Player::angleClamp).
constexpr float kAngleClamp = 42.f;
// The rail's front point, at the middle of the arc.
constexpr float kRailFrontZ = kMapCenter.z - kMapRadius;

// --- Heights -----------------------------------------------------------------------------------------------

// Spike wheels roll with their hub at this height, and the robot rides with its own hub here too.
constexpr float kRideHeight = -14.02f;
// A jumping spike wheel's hub peaks at this height.
constexpr float kWheelJumpHeight = 0.f;
// The top of the rail, under the hubs: the glowing line is drawn here and the Prism's beams burn into it.
constexpr float kRailHeight = -15.34f;
// Bonus pickups fall to this height and rest there, between the rail and the robot's hub.
constexpr float kBonusRestHeight = -14.8f;
// A shot of the robot vanishes above this height.
constexpr float kShotCeiling = 20.f;
// A shot aimed straight up climbs this fast (units per second) for at most kShotLifeTime seconds.
constexpr float kShotClimbSpeed = 100.f;
constexpr float kShotLifeTime = 0.5f;
// An asteroid that sinks this low explodes wherever it is.
constexpr float kAsteroidFloor = -35.f;
// The top of the invisible "Ground" slab under the rail: an asteroid that gets past the robot hits it and
// hurts the city (the player). It spans the whole ring.
constexpr float kGroundTop = -16.5f;
constexpr float kGroundThickness = 2.f;
constexpr float kGroundHalfSize = 90.f;

// --- Where the wheels leave --------------------------------------------------------------------------------

// The "MapLimit" blocks that make spike wheels explode, at the rail's ring angles well outside the arc and
// outside the camera's view. Wheels placed between them roll into the arc.
constexpr float kMapLimitAngles[] = {200.f, 340.f};
// Their size: along the rail, up, and across it.
constexpr engine::Vec3 kMapLimitSize{6.f, 8.f, 6.f};

// --- The bosses' fixed places ------------------------------------------------------------------------------

// The ring angles at which the bosses send their spike wheels in.
constexpr float kBossWheelAngles[] = {230.f, 240.f, 300.f};
// The ring angles at which the Prism boss sends its asteroids in.
constexpr float kPrismAsteroidAngles[] = {240.f, 260.f, 280.f, 290.f};
// Where the Prism boss's two beam targets start; each swings back once its x passes ±kPrismTargetTurnX.
constexpr engine::Vec3 kPrismTargetStart{0.f, -15.34f, 34.76f};
constexpr float kPrismTargetTurnX = 40.f;
// The Sentinel boss's three stations (right, left, centre), and the robot's world x that calls them: beyond
// ±kSentinelSideX the side station of that side, within ±kSentinelCentreX the centre one.
constexpr engine::Vec3 kSentinelStations[] = {
    {25.26f, 2.54f, 42.68f}, {-25.26f, 2.54f, 42.68f}, {0.f, 2.54f, 39.7f}};
constexpr float kSentinelSideX = 20.f;
constexpr float kSentinelCentreX = 10.f;

// --- The camera --------------------------------------------------------------------------------------------

// The camera rig keeps this horizontal distance from its pivot (CameraManager::DistanceTarget()).
constexpr float kCameraDistance = 32.5f;
// The pivot stands on the rail's front point at the robot's height, turned so that its right axis points out
// of the ring (yaw 90 turns +x to −z): the rig places the camera outside the ring, facing the centre.
constexpr engine::Vec3 kCameraPivot{0.f, kRideHeight, kRailFrontZ};
constexpr float kCameraPivotYaw = 90.f;
// The camera's rest pose, where the intro ends and the rig keeps it: at the height half-way between the rail
// and the asteroids' entry, tipped down half a degree (positive pitch looks down), so that both fit the view.
constexpr float kCameraHeight = 1.f;
constexpr float kCameraPitch = 0.5f;
constexpr engine::Vec3 kCameraRest{kCameraPivot.x, kCameraHeight, kCameraPivot.z - kCameraDistance};
// The vertical field of view, degrees, at 16:9 and wider. A narrower window (4:3, 5:4) widens it to see as far
// to the sides as 16:9 does, so that the robot at either end of its arc stays whole on the screen.
constexpr float kCameraFieldOfView = 60.f;
constexpr float kCameraMinimumAspect = 16.f / 9.f;
// The intro's sweep lasts this many seconds of game time and ends at the rest pose. It starts this far from
// the rail's centre, this high over the city.
constexpr float kIntroSeconds = 4.5f;
constexpr float kIntroStartRadius = 185.f;
constexpr float kIntroStartHeight = 78.f;

// --- The rail line -----------------------------------------------------------------------------------------

// The glowing line runs once round the rail: point 0 and the last point are the same place, on the far side
// of the ring (ring angle 90), so the robot's arc lies in the middle of the list.
constexpr int kRailPoints = 100;
constexpr float kRailFirstPointAngle = 90.f;

// --- The city below ----------------------------------------------------------------------------------------

// The streets of the city.
constexpr float kCityFloor = -90.f;
// The city spreads this far from the rail's centre.
constexpr float kCityRadius = 430.f;
// Within kCityLowZone of the rail's centre every roof stays below kCityRoofLimit, clear of the rail, the
// action above it and the intro's path; farther out the skyline may rise towards the horizon.
constexpr float kCityLowZone = 200.f;
constexpr float kCityRoofLimit = -24.f;

}  // namespace content::layout
