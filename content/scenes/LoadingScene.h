#pragma once
// The loading scene "Loading": the game's name and a moving indicator on a dark screen while its
// LoadingManager works out the target (the menu, or the city of the selected level) and loads it.
namespace engine {
class World;
}

namespace content {

inline constexpr const char* kLoadingSceneName = "Loading";

void RegisterLoadingScene(engine::World& world);

}  // namespace content
