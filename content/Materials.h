#pragma once
// Small colour and material helpers that several templates share.
#include "engine/math/Color.h"
#include "engine/render/Material.h"

namespace content {

// `c` with its red, green and blue multiplied by `k`; the alpha stays.
engine::Color Scaled(engine::Color c, float k);

// A fresh "Additive" material of `color`: glows that add light over what is behind them.
engine::MaterialPtr Additive(engine::Color color);

}  // namespace content
