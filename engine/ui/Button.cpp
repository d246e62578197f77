/*
 * Pointer and code clicks alike invoke onClick only while CanInteract() holds.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::Click() {
    if (CanInteract()) onClick.Invoke();
}

void Button::OnPointerClick(const PointerEvent& /*e*/) {
    Click();
}

}  // namespace engine
