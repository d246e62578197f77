#pragma once
// The menu scene "Menu", where the game starts: for now a title screen over the first city at night, with one
// play button that starts a run of the stored level. Its LUtils makes the ad hook that the loading scene
// uses.
namespace engine {
class World;
}

namespace content {

inline constexpr const char* kMenuSceneName = "Menu";

void RegisterMenuScene(engine::World& world);

}  // namespace content
