#pragma once
// Toggles of which at most one is on (a choice of control scheme, of difficulty). With switching off not
// allowed, one stays on: the group turns its first toggle on at start when none is.
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Toggle;

class ToggleGroup : public Component {
public:
    bool AllowSwitchOff() const { return allowSwitchOff_; }
    ToggleGroup& SetAllowSwitchOff(bool allow) {
        allowSwitchOff_ = allow;
        return *this;
    }

    bool AnyTogglesOn() const;
    // The toggles of the group, in the order they joined.
    std::vector<Toggle*> Toggles() const;
    // The toggle that is on, or null.
    Toggle* ActiveToggle() const;
    // Turns every toggle off, even when switching off is not allowed.
    void SetAllTogglesOff(bool notify = true);

    // At the first frame: turns the first toggle on when the group must keep one on and none is.
    void Start() override;

private:
    friend class Toggle;
    void Register(Toggle& t);
    void Unregister(Toggle& t);
    bool AnyOtherOn(const Toggle& t) const;
    void TurnOthersOff(Toggle& keep, bool notify);

    bool allowSwitchOff_ = false;
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
