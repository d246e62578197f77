#pragma once
// A component that follows the pointer that pressed it as it moves. See EventSystem.h for how events are
// routed.
#include "engine/ui/PointerEvent.h"

namespace engine {

class DragHandler {
public:
    virtual ~DragHandler() = default;
    // When the pointer that pressed the object first moves: at once when the object also took the press,
    // else once it has moved the drag threshold.
    virtual void OnBeginDrag(const PointerEvent& /*e*/) {}
    // Each frame the pressing pointer moves, wherever it is.
    virtual void OnDrag(const PointerEvent& e) = 0;
    // When the dragging pointer goes up.
    virtual void OnEndDrag(const PointerEvent& /*e*/) {}
};

}  // namespace engine
