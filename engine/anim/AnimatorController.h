#pragma once
// A state machine for animators, made by AnimatorBuilder and never changed once built, so every animator that
// plays it shares one copy (std::shared_ptr<const AnimatorController>).
//
// A state has a name, an optional tag, a length in seconds, a loop flag, tracks that write properties of
// objects below the animator and events at times in the state. A transition leads from one state, or from any
// state, to another: on a trigger, at the end of the state (a one-shot state ends when its time reaches its
// length, a looping one at the end of each pass), or on a trigger that is set when the state ends.
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/AnimationTrack.h"

namespace engine {

class AnimatorController {
public:
    // `Transition::from` of a transition that may leave any state.
    static constexpr int kAnyState = -1;

    struct Event {
        float time;
        std::string name;
    };

    struct State {
        std::string name;
        std::string tag;  // empty: none
        float length = 0.f;
        bool loop = false;
        std::vector<AnimationTrack> tracks;
        std::vector<Event> events;     // by time
        std::vector<int> transitions;  // indices into Transitions() of those leaving this state, in order
    };

    struct Transition {
        int from = kAnyState;
        int to = 0;
        std::string trigger;  // empty: needs none
        bool atEnd = false;   // taken only when the state ends
        float blend = 0.f;    // seconds over which the new state's tracks take over from the pose it found
        bool canTransitionToSelf = false;  // any-state transitions: may restart the state they lead to
    };

    int StateCount() const { return static_cast<int>(states_.size()); }
    const State& GetState(int index) const { return states_[static_cast<size_t>(index)]; }
    // The index of the state called `name`, or -1.
    int FindState(std::string_view name) const;
    int DefaultState() const { return defaultState_; }

    const std::vector<Transition>& Transitions() const { return transitions_; }
    // Indices into Transitions() of the any-state ones, in order; they are checked before the state's own.
    const std::vector<int>& AnyStateTransitions() const { return anyState_; }

    // The distinct target paths of all tracks; AnimationTrack::Target() indexes this list.
    const std::vector<std::string>& TargetPaths() const { return targetPaths_; }

    // True the first time it is asked about a problem (a kind of number) on a target path, so that animators
    // sharing this controller log each broken path once between them.
    bool FirstReport(int target, int problem) const { return reported_.insert({target, problem}).second; }

private:
    friend class AnimatorBuilder;
    AnimatorController() = default;

    std::vector<State> states_;
    std::vector<Transition> transitions_;
    std::vector<int> anyState_;
    std::vector<std::string> targetPaths_;
    int defaultState_ = 0;
    // The engine runs on one thread; this record of what has been logged is not part of the machine.
    mutable std::set<std::pair<int, int>> reported_;
};

}  // namespace engine
