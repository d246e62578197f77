#pragma once
// An engine service that takes part in the frame: physics, animation, particles, UI events, audio.
// A world creates each kind once, on first use (World::Get<T>()), and calls its hooks in the frame order.

namespace engine {

class World;

class Subsystem {
public:
    virtual ~Subsystem() = default;
    // Phase 1, after the backend has fed the input state: UI pointer events.
    virtual void OnInput(World& /*world*/) {}
    // Phase 4, only while the scaled frame time is above 0: trigger contacts.
    virtual void OnPhysics(World& /*world*/) {}
    // Phase 7: animation state machines advance.
    virtual void OnAnimate(World& /*world*/) {}
    // Phase 9, before drawing: particles advance, audio parameters reach the mixer.
    virtual void OnPresent(World& /*world*/) {}
};

}  // namespace engine
