/*
 * Clicks and setters run through Set, which asks the group, then Apply, which stores the state,
 * refreshes the check graphic and may notify. The group calls Apply directly, so turning toggles
 * off does not ask it again. Toggle and group refer to each other, so joining, leaving and
 * destruction update both sides.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

Toggle& Toggle::SetCheckGraphic(Graphic* g) {
    check_ = g;
    ShowCheck();
    return *this;
}

Toggle& Toggle::SetGroup(ToggleGroup* group) {
    if (group_.Get() == group) return *this;
    if (ToggleGroup* old = group_.Get()) old->Unregister(*this);
    group_ = group;
    if (group) {
        group->Register(*this);
        if (isOn_) group->TurnOthersOff(*this, true);
    }
    return *this;
}

void Toggle::Set(bool on, bool notify) {
    if (on == isOn_) return;
    ToggleGroup* group = group_.Get();
    if (group) {
        if (on) {
            group->TurnOthersOff(*this, notify);
        } else if (!group->AllowSwitchOff() && !group->AnyOtherOn(*this)) {
            return;  // the group keeps one on
        }
    }
    Apply(on, notify);
}

void Toggle::Apply(bool on, bool notify) {
    // Tested again because listeners run by TurnOthersOff may already have changed this toggle.
    if (on == isOn_) return;
    isOn_ = on;
    ShowCheck();
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowCheck() {
    if (Graphic* g = check_.Get()) g->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(const PointerEvent& /*e*/) {
    if (CanInteract()) SetIsOn(!isOn_);
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = group_.Get()) g->Unregister(*this);
    group_ = nullptr;
}

}  // namespace engine
