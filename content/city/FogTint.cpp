/*
 * Turns each colour an animation writes into the world's fog settings, switching the fog on as it
 * does.
 */
#include "content/city/FogTint.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/render/RenderSettings.h"

namespace content {

void FogTint::SetTint(engine::Color color) {
    color_ = color;
    const float density = std::clamp(color.a, 0.f, 1.f);
    auto& settings = world().Get<engine::RenderSettings>();
    settings.SetFogEnabled(true);
    settings.SetFogColor(engine::Color(color.r, color.g, color.b, 1.f));
    // With the default distances, an alpha of 0.5 gives a start of 45 and an end of 280.
    settings.SetFogStart(clearStart + (thickStart - clearStart) * density);
    settings.SetFogEnd(clearEnd + (thickEnd - clearEnd) * density);
}

}  // namespace content
