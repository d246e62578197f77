/*
 * Looks up the element's RectTransform once and caches it; Awake does so before the first drawing
 * needs it.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform& Graphic::rectTransform() {
    if (!rectTransform_) rectTransform_ = &RectTransform::Of(gameObject());
    return *rectTransform_;
}

void Graphic::Awake() {
    rectTransform();
}

}  // namespace engine
