#pragma once
// The first level's hints on the HUD (game/hud/HintsManager.h): one rounded dark panel with a pale line of
// text and a blue edge, in the middle of the screen above the robot's arc, moved by the hints to a place
// clear of the robot and the threats. Built under the windows, so a pause window draws over it.
namespace engine {
class GameObject;
}

namespace skyrail {
class HintsManager;
}

namespace content {

namespace hints_path {
inline constexpr const char* kHints = "Hints";
inline constexpr const char* kPanel = "Hints/Panel";
inline constexpr const char* kText = "Hints/Panel/Text";
}  // namespace hints_path

skyrail::HintsManager& BuildHints(engine::GameObject& root);

}  // namespace content
