/*
 * Turns a component on and off and passes its timed calls and routines on to the world, with the
 * component itself as their owner. RefreshLive folds the state flags into live_, so it has to run
 * after a change to one of them.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace engine {

Transform& Component::transform() const { return gameObject_->transform(); }
World& Component::world() const { return gameObject_->world(); }

bool Component::IsActiveAndEnabled() const { return enabled_ && gameObject_->ActiveInHierarchy(); }

// The defaults mark the component as one that need not be called again.
void Component::Update() {
    wantsUpdate_ = false;
    world().dropIdle_ = true;
}

void Component::LateUpdate() {
    wantsLateUpdate_ = false;
    world().dropIdle_ = true;
}

void Component::RefreshLive() { live_ = started_ && !destroyed_ && enabled_ && gameObject_->ActiveInHierarchy(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Refreshed before the hooks run, so live_ already matches enabled_ inside OnEnable and
    // OnDisable.
    RefreshLive();
    if (!awoken_ || destroyed_) return;
    if (enabled && gameObject_->ActiveInHierarchy() && !enabledHookRan_) {
        // The flag is set before the hook, so an OnEnable that disables the component again still
        // gets its OnDisable. On an inactive object enabling runs no hook, and disabling it again
        // there finds the flag clear and runs none either.
        enabledHookRan_ = true;
        OnEnable();
    } else if (!enabled && enabledHookRan_) {
        enabledHookRan_ = false;
        OnDisable();
    }
}

void Component::Invoke(std::string_view name, float delay, std::function<void()> call) {
    world().AddCall(*this, name, delay, -1.f, std::move(call));
}

void Component::InvokeRepeating(std::string_view name, float delay, float interval, std::function<void()> call) {
    // Invoke passes a negative interval for its single call, so a negative one given here, such as
    // -0.5, becomes 0 to stay distinct from that.
    world().AddCall(*this, name, delay, interval < 0.f ? 0.f : interval, std::move(call));
}

void Component::CancelInvoke(std::string_view name) { world().CancelCalls(this, name, false); }
void Component::CancelInvoke() { world().CancelCalls(this, {}, true); }
bool Component::IsInvoking(std::string_view name) const { return world().HasCalls(this, name, false); }
bool Component::IsInvoking() const { return world().HasCalls(this, {}, true); }

RoutineId Component::StartRoutine(Routine routine) {
    if (destroyed_) return {};
    if (!gameObject_->ActiveInHierarchy()) {
        Log::Warning("A routine cannot start on the inactive object \"" + gameObject_->Name() + "\"; it was skipped.");
        return {};
    }
    return world().routines_.Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) { world().routines_.Stop(id); }
void Component::StopAllRoutines() { world().routines_.StopAll(this); }

}  // namespace engine
