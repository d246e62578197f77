/*
 * Switches a button between two sets of colours and shows or hides its marker; the pointer events
 * simply forward to PointerDown and PointerUp.
 */
#include "game/menu/BtnPressed.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace skyrail {

void BtnPressed::PointerDown() {
    if (pointerDownObj) pointerDownObj->SetActive(true);
    if (iconImage) iconImage->SetColor(downTextColor);
    if (btnImage) btnImage->SetColor(downBtnColor);
    if (text) text->SetColor(downTextColor);
}

void BtnPressed::PointerUp() {
    if (pointerDownObj) pointerDownObj->SetActive(false);
    if (iconImage) iconImage->SetColor(upTextColor);
    if (btnImage) btnImage->SetColor(upBtnColor);
    if (text) text->SetColor(upTextColor);
}

// The event's details are ignored, so whichever pointer arrives gives the same look.
void BtnPressed::OnPointerDown(const engine::PointerEvent& /*e*/) {
    PointerDown();
}

void BtnPressed::OnPointerUp(const engine::PointerEvent& /*e*/) {
    PointerUp();
}

}  // namespace skyrail
