/*
 * Passes the source's alpha, times a factor, to the graphics beside it; without a source they stay
 * unchanged.
 */
#include "content/hud/AlphaFollower.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace content {

void AlphaFollower::LateUpdate() {
    if (!source) return;
    const float alpha = source->Alpha() * factor;
    for (engine::Graphic* graphic : gameObject().GetComponents<engine::Graphic>())
        graphic->SetAlpha(alpha);
}

}  // namespace content
