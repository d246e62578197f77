#pragma once
// Plays an AnimatorController on its object and the objects below it. One state is current at a time.
//
// Each frame, in the animation phase (after Update, scheduled calls and routines; see World.h), an animator:
//   1. advances the state's time by deltaTime × Speed(); a one-shot state stops at its end, a loop wraps;
//   2. calls the handlers of the events it passed, once per pass over each event's time;
//   3. takes the first transition whose conditions hold, any-state ones first; a trigger it uses is cleared;
//   4. writes the tracks of the state it is now in, at that state's time.
// At most one transition is taken per frame. A state entered by a transition starts at time 0, its events at
// time 0 fire and its tracks are written at time 0 in that same frame. A state entered otherwise (enabling,
// Play(), SetController()) is written at time 0 in the next animation phase, which then fires its time-0
// events and does not advance the time. So triggers set in Update act in the same frame, and what they lead
// to (the state's name and tag) reads in the next frame's Update.
//
// Enabling the animator (or activating its object) starts the default state afresh; a disabled animator
// neither advances nor writes; while the game's time stands still (time scale 0) it is frozen. Triggers stay
// set until a transition uses them or ResetTrigger() clears them, also while the animator is disabled.
// Properties that the current state has no track for keep whatever they were last set to.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/AnimationTrack.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class AnimationSystem;

class Animator : public Component {
public:
    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller);

    const std::shared_ptr<const AnimatorController>& Controller() const { return controller_; }
    // Starts the new machine in its default state; null leaves the animator idle.
    void SetController(std::shared_ptr<const AnimatorController> controller);

    // --- Triggers ------------------------------------------------------------------------------------------
    // Sets a trigger; it waits until a transition uses it. A name that no transition uses does no harm.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;

    // Jumps to a state at time 0 (a state that does not exist is logged and ignored). On a disabled animator
    // it picks the state that the next enabling starts in, instead of the default one.
    void Play(std::string_view state);

    // --- The current state ---------------------------------------------------------------------------------
    // Empty without a controller.
    const std::string& CurrentStateName() const;
    const std::string& CurrentStateTag() const;
    bool IsInState(std::string_view name) const;
    bool HasTag(std::string_view tag) const;
    // Seconds into the current pass of the state: 0 to its length.
    float StateTime() const { return time_; }
    // StateTime() over the length, 0 to 1 (1 for a state of no length).
    float NormalizedTime() const;
    // Passes of a looping state completed since it was entered.
    int LoopCount() const { return loops_; }

    // --- Playback ------------------------------------------------------------------------------------------
    float Speed() const { return speed_; }
    // Multiplies the time the animator advances by; speeds below 0 are taken as 0.
    void SetSpeed(float speed);
    // On unscaled time the animator also plays while the game's time stands still (pause menus).
    bool UsesUnscaledTime() const { return unscaledTime_; }
    void SetUnscaledTime(bool unscaled) { unscaledTime_ = unscaled; }
    // Looks the track targets up again (after the hierarchy below the animator was rebuilt).
    void Rebind();

    // --- Events --------------------------------------------------------------------------------------------
    // Adds a handler for the named event; handlers of one name run in the order they were added. The animator
    // owns its handlers: let them capture only what lives as long as it does (its object's components).
    void OnEvent(std::string name, std::function<void()> handler);
    void RemoveEventHandlers(std::string_view name);

    // --- Hooks ---------------------------------------------------------------------------------------------
    // When the animator becomes active and enabled: joins the animation phase and starts the default state.
    void OnEnable() override;
    // When it stops being active and enabled: leaves the animation phase, keeping its state for queries.
    void OnDisable() override;

private:
    friend class AnimationSystem;
    using EventList = std::vector<const std::string*>;

    // Phase 7, from the animation system.
    void Animate(float deltaTime, float unscaledDeltaTime);
    void Enter(int state, float blend);
    bool Advance(float delta, EventList& due);
    void CollectEvents(float after, float upTo, EventList& due) const;
    void CollectStartEvents(EventList& due) const;
    void Fire(const EventList& due);
    bool Allowed(const AnimatorController::Transition& t) const;
    bool ExitReady() const;
    const AnimatorController::Transition* PickTransition(bool stateEnded) const;
    void Apply();
    GameObject* Target(int slot);
    const AnimatorController::State& Current() const { return controller_->GetState(state_); }

    std::shared_ptr<const AnimatorController> controller_;
    std::set<std::string, std::less<>> triggers_;
    std::vector<std::pair<std::string, std::function<void()>>> handlers_;
    std::vector<Ref<GameObject>> targets_;                          // by target slot of the controller
    std::vector<std::optional<AnimationTrack::Sample>> blendFrom_;  // by track of the current state

    int state_ = -1;
    int startState_ = -1;  // chosen by Play() while disabled
    float time_ = 0.f;
    int loops_ = 0;
    float blend_ = 0.f;
    float blendElapsed_ = 0.f;
    bool starting_ = false;  // entered outside the animation phase; its first frame is still to come
    uint64_t entries_ = 0;   // counts state entries, to notice a jump made by an event handler
    float speed_ = 1.f;
    bool unscaledTime_ = false;
    bool running_ = false;  // registered with the animation system
};

}  // namespace engine
