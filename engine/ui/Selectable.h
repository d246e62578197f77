#pragma once
// The base of the controls a pointer works (buttons, toggles, sliders): an interactable flag and a colour
// tint on a target graphic for its state: normal, highlighted (a pointer over it), pressed (a pointer down
// on it and over it) or disabled (not interactable).
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class Graphic;

struct ColorBlock {
    Color normal = Color::White();
    Color highlighted{0.92f, 0.92f, 0.92f, 1.f};
    Color pressed{0.75f, 0.75f, 0.75f, 1.f};
    Color disabled{0.75f, 0.75f, 0.75f, 0.5f};
};

class Selectable : public Component,
                   public PointerEnterHandler,
                   public PointerExitHandler,
                   public PointerDownHandler,
                   public PointerUpHandler {
public:
    enum class State { Normal, Highlighted, Pressed, Disabled };

    bool Interactable() const { return interactable_; }
    Selectable& SetInteractable(bool interactable);
    // The graphic the state tint goes on; by default the first graphic on the control's own object.
    Graphic* TargetGraphic();
    Selectable& SetTargetGraphic(Graphic* g);
    const ColorBlock& Colors() const { return colors_; }
    Selectable& SetColors(const ColorBlock& c);

    State CurrentState() const;
    bool IsPressed() const { return CurrentState() == State::Pressed; }

    void OnPointerEnter(const PointerEvent& e) override;
    void OnPointerExit(const PointerEvent& e) override;
    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    // Shows the state tint when enabled; forgets its pointers and shows normal when disabled.
    void OnEnable() override;
    void OnDisable() override;

protected:
    // Lays the tint for the current state over the target graphic.
    void ApplyTint();
    // Whether a pointer may work the control now.
    bool CanInteract() const { return interactable_ && IsActiveAndEnabled(); }

private:
    bool interactable_ = true;
    ColorBlock colors_;
    Ref<Graphic> target_;
    bool targetChosen_ = false;
    std::vector<int> hovering_;
    std::vector<int> pressing_;
};

}  // namespace engine
