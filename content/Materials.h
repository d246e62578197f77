#pragma once
// Small colour and material helpers that several templates share.
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace content {

// `c` with its red, green and blue multiplied by `k`; the alpha stays.
engine::Color Scaled(engine::Color c, float k);

// A fresh "Additive" material of `color`: glows that add light over what is behind them.
engine::MaterialPtr Additive(engine::Color color);

// A fresh "Particles/Additive" material drawing each particle as `texture`.
engine::MaterialPtr ParticleMaterial(const engine::TexturePtr& texture);

// A fresh additive mark of `color` drawn as `texture` on a flat quad: it is not fogged and shows from both
// sides, as the warnings on the ground do.
engine::MaterialPtr MarkMaterial(engine::Color color, const engine::TexturePtr& texture);

}  // namespace content
