#pragma once
// An on/off control: a click flips it, a graphic (the check mark) shows while it is on, and it reports each
// real change. In a toggle group, turning one on turns the others off first (they report), then it reports;
// a group that does not allow switching off keeps its last toggle on.
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Graphic;
class ToggleGroup;

class Toggle : public Selectable, public ClickHandler {
public:
    UiEvent<bool> onValueChanged;

    bool IsOn() const { return isOn_; }
    // Sets the state and reports when it changed.
    void SetIsOn(bool on) { Set(on, true); }
    // Sets the state quietly (loading settings); in a group, the others still turn off, quietly too.
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }

    // The graphic shown while on, hidden while off.
    Graphic* CheckGraphic() const { return check_.Get(); }
    Toggle& SetCheckGraphic(Graphic* g);
    ToggleGroup* Group() const { return group_.Get(); }
    // Joins a group (null leaves it). Joining while on turns the group's others off.
    Toggle& SetGroup(ToggleGroup* group);

    void OnPointerClick(const PointerEvent& e) override;
    // Leaves its group.
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void Apply(bool on, bool notify);
    void ShowCheck();

    bool isOn_ = false;
    Ref<Graphic> check_;
    Ref<ToggleGroup> group_;
};

}  // namespace engine
