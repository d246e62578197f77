#pragma once
// A control that reports a click: a press and a release over it while it is interactable.
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button : public Selectable, public ClickHandler {
public:
    UiEvent<> onClick;

    // Clicks it from code (a bot, a key binding): reports like a pointer click when interactable.
    void Click();
    void OnPointerClick(const PointerEvent& e) override;
};

}  // namespace engine
