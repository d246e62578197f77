#pragma once
// The menu's moving decorations over the night city: an arc of light around the rail that the left and right
// arrow keys turn, beacon flares on the rail, a slowly turning vortex on the horizon, and a rock that drifts
// and turns beside the title.
namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace content {

// Builds them; `camera` is the menu's camera, which the rock rides with.
void AddMenuScenery(engine::World& world, engine::GameObject& camera);

}  // namespace content
