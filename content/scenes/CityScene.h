#pragma once
// The two city scenes, "City_00" and "City_01", in which the levels are played. Each holds, besides its
// scenery: the object tagged "MapCenter"; the rail line with its state machine; the fog's state machine; the
// camera with its intro animation and its rig (switched off until the intro ends) beside the "CameraPivot";
// the game manager, the animation manager (with the city centre piece that rocks and the searchlights that
// swing), the sound manager with the city's music, the HUD manager that starts the level when the intro is
// done, the screen fade, the invisible "Ground" slab under the rail and the "MapLimit" blocks where spike
// wheels leave; the robot on the rail (content/player/Robot.h) and the HUD with the on-screen controls
// (content/hud/HudCanvas.h). Every place comes from content/Layout.h.
#include "content/city/CityLook.h"

namespace engine {
class World;
}

namespace content {

inline constexpr const char* kCameraName = "Main Camera";
inline constexpr const char* kCameraPivotName = "CameraPivot";
// Degrees per second at which the city centre piece rocks.
inline constexpr float kCentreRockSpeed = 8.f;

// Builds a city scene into the world (the scene builder of the city, registered by RegisterCityScenes).
void BuildCityScene(engine::World& world, const CityLook& look);

void RegisterCityScenes(engine::World& world);

}  // namespace content
