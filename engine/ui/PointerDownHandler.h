#pragma once
// A component that hears a pointer go down on its object. See EventSystem.h for how events are routed.
#include "engine/ui/PointerEvent.h"

namespace engine {

class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    // When a pointer goes down over the object.
    virtual void OnPointerDown(const PointerEvent& e) = 0;
};

}  // namespace engine
