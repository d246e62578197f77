#pragma once
// A component that hears a pointer leave its object. See EventSystem.h for how events are routed.
#include "engine/ui/PointerEvent.h"

namespace engine {

class PointerExitHandler {
public:
    virtual ~PointerExitHandler() = default;
    // When a pointer leaves the object and its children, or lifts off the screen over it.
    virtual void OnPointerExit(const PointerEvent& e) = 0;
};

}  // namespace engine
