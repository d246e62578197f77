#pragma once
// The city far below the rail: the sky with its stars, the moonlight, the glowing street grid, the towers
// with their lit windows, the rail's metal track on its pylons, the city's centre piece and the searchlights.
// The static parts are merged meshes (one draw each), built once per city and shared by every load of its
// scene; the towers are a merged mesh per chunk of the city (the children of "Towers"), so that the camera
// draws only the chunks in its view, each lit by the lights that reach it.
#include <vector>

#include "content/city/CityLook.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace content {

struct CityScenery {
    engine::GameObject* centrePiece = nullptr;      // the object that rocks over the city's centre
    std::vector<engine::GameObject*> searchlights;  // the lights that swing (their yaw, 0 to 100 degrees)
};

// Builds the scenery of a city into the world's current scene.
CityScenery BuildCityScenery(engine::World& world, const CityLook& look);

// The sky and the ambient light of a city, alone (the menu shows the first city behind its title).
void ApplyCitySky(engine::World& world, const CityLook& look);

}  // namespace content
