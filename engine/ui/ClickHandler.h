#pragma once
// A component that hears a click: a press and a release over its object. See EventSystem.h for how events are
// routed.
#include "engine/ui/PointerEvent.h"

namespace engine {

class ClickHandler {
public:
    virtual ~ClickHandler() = default;
    // When the pointer that pressed the object goes up over it again.
    virtual void OnPointerClick(const PointerEvent& e) = 0;
};

}  // namespace engine
