#pragma once
// The "How to play" page: a veil over the whole screen and a window of two columns (the controls and the
// pickups at the left, the power-ups and the bosses' warnings at the right) with the keys that work
// everywhere and BACK at the bottom. 1040 × 560 canvas units, so it fits the canvas from 800×600 (about
// 1110 × 830 units) to 21:9 (about 1480 × 620). Built hidden; Open() shows it over what is open.
namespace engine {
class GameObject;
}

namespace skyrail {
class HowToPlay;
}

namespace content {

inline constexpr const char* kHowToPlayPageName = "HowToPlay";

skyrail::HowToPlay& AddHowToPlayPage(engine::GameObject& canvasRoot);

}  // namespace content
