#pragma once
// A component that hears a pointer come over its object. See EventSystem.h for how events are routed.
#include "engine/ui/PointerEvent.h"

namespace engine {

class PointerEnterHandler {
public:
    virtual ~PointerEnterHandler() = default;
    // When a pointer comes over the object or one of its children.
    virtual void OnPointerEnter(const PointerEvent& e) = 0;
};

}  // namespace engine
