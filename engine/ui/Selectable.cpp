/*
 * Keeps one list of pointers over the control and one of pointers pressing it, and derives the
 * visual state from them and the interactable flag whenever it is asked. Each pointer event edits
 * a list and then calls ApplyTint, which sends the matching colour to the target graphic. The
 * state is not stored, so code that changes one of its inputs must call ApplyTint afterwards.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {
void AddOnce(std::vector<int>& v, int id) {
    if (std::find(v.begin(), v.end(), id) == v.end()) v.push_back(id);
}
}  // namespace

Selectable& Selectable::SetInteractable(bool interactable) {
    interactable_ = interactable;
    ApplyTint();
    return *this;
}

Graphic* Selectable::TargetGraphic() {
    if (!targetChosen_) {
        // The lookup runs once and its result is kept even when null, so a graphic added later is
        // not picked up by itself.
        targetChosen_ = true;
        target_ = GetComponent<Graphic>();
    }
    return target_.Get();
}

Selectable& Selectable::SetTargetGraphic(Graphic* g) {
    // The graphic being replaced goes back to white, or it would keep the last state's tint.
    if (Graphic* old = TargetGraphic(); old && old != g) old->SetTransitionTint(Color::White());
    target_ = g;
    targetChosen_ = true;
    ApplyTint();
    return *this;
}

Selectable& Selectable::SetColors(const ColorBlock& c) {
    colors_ = c;
    ApplyTint();
    return *this;
}

Selectable::State Selectable::CurrentState() const {
    if (!interactable_) return State::Disabled;
    // The same pointer must be in both lists. If pointer 1 pressed and slid off while pointer 2
    // hovers, the state is Highlighted.
    bool pressedOver = std::any_of(pressing_.begin(), pressing_.end(), [this](int id) {
        return std::find(hovering_.begin(), hovering_.end(), id) != hovering_.end();
    });
    if (pressedOver) return State::Pressed;
    return hovering_.empty() ? State::Normal : State::Highlighted;
}

void Selectable::ApplyTint() {
    Graphic* g = TargetGraphic();
    if (!g) return;
    switch (CurrentState()) {
        case State::Normal:
            g->SetTransitionTint(colors_.normal);
            break;
        case State::Highlighted:
            g->SetTransitionTint(colors_.highlighted);
            break;
        case State::Pressed:
            g->SetTransitionTint(colors_.pressed);
            break;
        case State::Disabled:
            g->SetTransitionTint(colors_.disabled);
            break;
    }
}

void Selectable::OnPointerEnter(const PointerEvent& e) {
    AddOnce(hovering_, e.pointerId);
    ApplyTint();
}

void Selectable::OnPointerExit(const PointerEvent& e) {
    std::erase(hovering_, e.pointerId);
    ApplyTint();
}

void Selectable::OnPointerDown(const PointerEvent& e) {
    AddOnce(pressing_, e.pointerId);
    ApplyTint();
}

void Selectable::OnPointerUp(const PointerEvent& e) {
    std::erase(pressing_, e.pointerId);
    ApplyTint();
}

void Selectable::OnEnable() {
    ApplyTint();
}

void Selectable::OnDisable() {
    // Pointers are dropped before tinting so that an old press or hover does not show when the
    // control is enabled again.
    hovering_.clear();
    pressing_.clear();
    ApplyTint();
}

}  // namespace engine
