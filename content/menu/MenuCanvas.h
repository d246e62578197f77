#pragma once
// The menu's windows, built over the menu scene's city: home (the title, PLAY, the options, store, scores and
// quit buttons), options, the store of robot colours, the play window with its cities and levels, the rate
// and info windows, the leaderboard screen and the quit question; the preview robot and the place of the
// boss preview, which ride with the camera; and the menu manager with its state machine and keys.
namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace skyrail {
class MenuManager;
}

namespace content {

inline constexpr const char* kMenuCanvasName = "MenuCanvas";
inline constexpr const char* kMenuManagerName = "MenuManager";

// Builds the menu. `camera` is the scene's camera, which the preview robot and boss preview follow.
skyrail::MenuManager& AddMenu(engine::World& world, engine::GameObject& camera);

}  // namespace content
