#pragma once
// The symbol of a control scheme on its choice button, the same in the menu's options and the pause window:
// a ring for the stick, a ball for tilting, an arrow for the arrow buttons, and for keys and mouse a key cap
// with a pointer's arrow cut into it. The returned image is the one the managers colour white (chosen) or
// black; the key cap's arrow keeps the button's face colour, so it reads on either.
#include "engine/math/Color.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace skyrail {
struct ControllerChoice;
}

namespace content {

// Adds the icon of `choice` to `button`, inset by `inset` canvas units from its edges; `face` is the
// button's own colour.
engine::Image& AddControllerIcon(engine::GameObject& button, const skyrail::ControllerChoice& choice,
                                 engine::Color face, float inset);

}  // namespace content
