#pragma once
// One of the two arrow buttons: passes its press and its release on to the arrows. The right arrow's button
// passes `dir` +1, the left one's -1.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerHandlers.h"

namespace skyrail {

class MovementArrow;

class MovementArrowButton : public engine::Component,
                            public engine::PointerDownHandler,
                            public engine::PointerUpHandler {
public:
    engine::Ref<MovementArrow> arrows;
    int dir = 1;

    // When a pointer goes down on the button: the arrows start moving that way.
    void OnPointerDown(const engine::PointerEvent& e) override;
    // When that pointer goes up, wherever it is: the arrows stop.
    void OnPointerUp(const engine::PointerEvent& e) override;
};

}  // namespace skyrail
