#pragma once
// A behaviour attached to a game object. The engine calls its hooks in the frame order described in World.h.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class Collider;
class GameObject;
class Transform;
class World;

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    World& world() const;

    bool Enabled() const { return enabled_; }
    // Enabling and disabling run OnEnable / OnDisable when the object is active.
    void SetEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const;
    bool Started() const { return started_; }

    // --- Hooks, in the order the engine calls them -------------------------------------------------------
    // Once, when the component is created (for a template or scene, after the whole builder has run).
    virtual void Awake() {}
    // Each time the component becomes active and enabled, right after Awake the first time.
    virtual void OnEnable() {}
    // Once, at the start of the first frame in which it is active and enabled, before its first Update.
    virtual void Start() {}
    // When another volume starts to overlap one of this object's volumes (physics phase).
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    // On every physics step while another volume overlaps one of this object's volumes.
    virtual void OnTriggerStay(Collider& /*other*/) {}
    // When an overlap ends, also because either volume was disabled or destroyed.
    virtual void OnTriggerExit(Collider& /*other*/) {}
    // Every frame while active and enabled. (A component that does not override it is never called again
    // after the first time, so idle components cost nothing per frame; overrides do not call the base.)
    virtual void Update();
    // Every frame while active and enabled, after all Updates, scheduled calls, routines and animation.
    virtual void LateUpdate();
    // Each time the component stops being active and enabled, and before it is destroyed.
    virtual void OnDisable() {}
    // Once, when the component or its object is destroyed at the end of a frame.
    virtual void OnDestroy() {}

    // --- Delayed and repeating calls on scaled game time, cancelled when the component is destroyed -------
    void Invoke(std::string_view name, float delay, std::function<void()> call);
    // First call after `delay`, then every `interval`; an interval shorter than a frame runs once per frame.
    void InvokeRepeating(std::string_view name, float delay, float interval, std::function<void()> call);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;
    bool IsInvoking() const;

    // --- Routines: stop with the component's destruction or the deactivation of its object -----------------
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // Look-ups on the same object.
    template <class T>
    T* GetComponent() const;

private:
    friend class GameObject;
    friend class World;
    friend struct ComponentDeleter;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledHookRan_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroyed_ = false;
    uint32_t allocSize_ = 0;  // bytes taken from the world's component pool
    bool live_ = false;  // started, enabled, not destroyed and on an active object: Update runs
    bool wantsUpdate_ = true;
    bool wantsLateUpdate_ = true;
    void RefreshLive();
};

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {
template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
}  // namespace engine
