/*
 * Forwards pointer events to the MovementArrow it is linked to, adding the direction on a press;
 * unlinked, it ignores them.
 */
#include "game/player/MovementArrowButton.h"

#include "game/player/MovementArrow.h"

namespace skyrail {

void MovementArrowButton::OnPointerDown(const engine::PointerEvent& /*e*/) {
    if (arrows) arrows->PointerDown(dir);
}

void MovementArrowButton::OnPointerUp(const engine::PointerEvent& /*e*/) {
    if (arrows) arrows->PointerUp();
}

}  // namespace skyrail
