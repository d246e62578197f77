#pragma once
// The state machines of a city scene and of the menu's camera.
//
//   Camera intro   "Intro" (a sweep round the ring, kIntroSeconds long) → at its end "Done" (tag "Done"),
//   which
//                  holds the rest pose in front of the arc. The camera rig takes over from there.
//   Rail line      "Dark" until "Initialize", then "Charge" (it lights up) → "Idle" (a slow pulse). The
//   colour
//                  triggers flash it from Idle (or from another flash) and return to Idle: "Color01" gold,
//                  "Color02" a short red flash (the robot is hit), "Color03" green.
//   Fog            "Wide" (the thin fog of the intro) until "Initialize", then "Settle" → "Play".
//   Menu camera    "Drift", a slow loop high over the city.
#include <memory>

#include "content/city/CityLook.h"

namespace engine {
class AnimatorController;
}

namespace content {

std::shared_ptr<const engine::AnimatorController> CameraIntroController(const CityLook& look);
std::shared_ptr<const engine::AnimatorController> RailLineController(const CityLook& look);
std::shared_ptr<const engine::AnimatorController> FogController(const CityLook& look);
std::shared_ptr<const engine::AnimatorController> MenuCameraController();

}  // namespace content
