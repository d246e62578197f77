/*
 * Passes colours straight to the strip on the same object and keeps no copy, so reads see changes
 * made elsewhere.
 */
#include "content/city/LineStripTint.h"

#include "engine/core/GameObject.h"
#include "engine/render/LineStrip.h"

namespace content {

engine::Color LineStripTint::Tint() const {
    const engine::LineStrip* strip = gameObject().GetComponent<engine::LineStrip>();
    return strip ? strip->StartColor() : engine::Color::White();
}

void LineStripTint::SetTint(engine::Color color) {
    // Without a strip the colour is dropped.
    if (engine::LineStrip* strip = gameObject().GetComponent<engine::LineStrip>()) strip->SetColor(color);
}

}  // namespace content
