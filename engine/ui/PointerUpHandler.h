#pragma once
// A component that hears the pointer that pressed its object go up. See EventSystem.h for how events are
// routed.
#include "engine/ui/PointerEvent.h"

namespace engine {

class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    // When the pointer that pressed the object goes up, wherever it is then; also when a drag of a
    // surrounding scroll view takes the press over.
    virtual void OnPointerUp(const PointerEvent& e) = 0;
};

}  // namespace engine
