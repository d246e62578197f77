#pragma once
// The menu scene "Menu", where the game starts: the first city at night seen from a slowly circling camera,
// under the menu's windows (content/menu/MenuCanvas.h). Its LUtils makes the ad hook that the loading scene
// uses.
namespace engine {
class World;
}

namespace content {

inline constexpr const char* kMenuSceneName = "Menu";

void RegisterMenuScene(engine::World& world);

}  // namespace content
