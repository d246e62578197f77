/*
 * Holds toggles as references that can go empty, and works on the plain pointers Toggles() gathers
 * from the live ones. That list is a copy, so a listener that makes a toggle join or leave does
 * not disturb a running loop. Toggles register and unregister themselves.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine {

void ToggleGroup::Register(Toggle& t) {
    for (const auto& r : toggles_) {
        if (r.Get() == &t) return;
    }
    toggles_.emplace_back(&t);
}

void ToggleGroup::Unregister(Toggle& t) {
    // Entries that have gone empty are dropped on the same pass.
    std::erase_if(toggles_, [&t](const Ref<Toggle>& r) { return !r || r.Get() == &t; });
}

std::vector<Toggle*> ToggleGroup::Toggles() const {
    std::vector<Toggle*> out;
    for (const auto& r : toggles_) {
        if (r) out.push_back(r.Get());
    }
    return out;
}

bool ToggleGroup::AnyTogglesOn() const {
    return ActiveToggle() != nullptr;
}

Toggle* ToggleGroup::ActiveToggle() const {
    for (Toggle* t : Toggles()) {
        if (t->IsOn()) return t;
    }
    return nullptr;
}

bool ToggleGroup::AnyOtherOn(const Toggle& t) const {
    auto all = Toggles();
    return std::any_of(all.begin(), all.end(), [&t](const Toggle* o) { return o != &t && o->IsOn(); });
}

void ToggleGroup::TurnOthersOff(Toggle& keep, bool notify) {
    for (Toggle* t : Toggles()) {
        if (t != &keep) t->Apply(false, notify);
    }
}

// Calls Apply rather than Set, which would refuse to turn off the last one.
void ToggleGroup::SetAllTogglesOff(bool notify) {
    for (Toggle* t : Toggles())
        t->Apply(false, notify);
}

void ToggleGroup::Start() {
    if (allowSwitchOff_ || AnyTogglesOn()) return;
    auto all = Toggles();
    // Goes through Set, so listeners hear of it.
    if (!all.empty()) all.front()->SetIsOn(true);
}

}  // namespace engine
