#pragma once
// Builds an AnimatorController in code. State() opens a state and the calls after it describe that state;
// Transition() and AnyState() open a transition and the calls after them describe that. For example:
//
//     auto robot = AnimatorBuilder()
//         .State("Idle").Loop(2.f).Position("Arm", {{0, {0, 0, 0}}, {1, {0, 1, 0}}, {2, {0, 0, 0}}})
//         .State("Die").Tag("Dead").Length(1.f).Active("Body", {{0.9f, false}}).Event(0.5f, "Boom")
//         .Transition("Idle", "Die").OnTrigger("Die")
//         .AnyState("Die").OnTrigger("Kill")
//         .Build();
//
// Paths name objects below the animator's object ("Body/Arm"); "" is that object itself. A state's length is
// the one given by Length() or Loop(seconds), or else the time of its last key or event. The first state is
// the default one unless another says Default(). Mistakes are collected and Build() reports them all at once.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/AnimationTrack.h"
#include "engine/anim/AnimatorController.h"
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"

namespace engine {

class AnimatorBuilder {
public:
    // --- States --------------------------------------------------------------------------------------------
    AnimatorBuilder& State(std::string name);
    AnimatorBuilder& Tag(std::string tag);
    // A one-shot state of this many seconds.
    AnimatorBuilder& Length(float seconds);
    // A looping state whose pass lasts `seconds`, or, without, as long as its keys and events.
    AnimatorBuilder& Loop(float seconds);
    AnimatorBuilder& Loop();
    // Animators start in this state instead of the first one.
    AnimatorBuilder& Default();

    // Tracks of the state (see AnimationTrack.h for how keys are read).
    AnimatorBuilder& Position(std::string path, const std::vector<Keyframe<Vec3>>& keys,
                              Interpolation ease = Interpolation::Linear);
    // Euler keys in degrees, interpolated as quaternions: the short way round.
    AnimatorBuilder& Rotation(std::string path, const std::vector<Keyframe<Vec3>>& eulerDegrees,
                              Interpolation ease = Interpolation::Linear);
    // Euler keys in degrees, each angle interpolated alone: 0 to 360 is a full turn.
    AnimatorBuilder& EulerRotation(std::string path, const std::vector<Keyframe<Vec3>>& eulerDegrees,
                                   Interpolation ease = Interpolation::Linear);
    AnimatorBuilder& Scale(std::string path, const std::vector<Keyframe<Vec3>>& keys,
                           Interpolation ease = Interpolation::Linear);
    AnimatorBuilder& Active(std::string path, const std::vector<Keyframe<bool>>& keys);
    AnimatorBuilder& UiColor(std::string path, const std::vector<Keyframe<Color>>& keys,
                             Interpolation ease = Interpolation::Linear);
    AnimatorBuilder& UiAlpha(std::string path, const std::vector<Keyframe<float>>& keys,
                             Interpolation ease = Interpolation::Linear);
    AnimatorBuilder& MaterialColor(std::string path, const std::vector<Keyframe<Color>>& keys,
                                   Interpolation ease = Interpolation::Linear);
    // The colour of the line strip on the object at `path`, both ends.
    AnimatorBuilder& LineColor(std::string path, const std::vector<Keyframe<Color>>& keys,
                               Interpolation ease = Interpolation::Linear);
    // The scene's fog: its colour and the distances where it begins and where it is whole. The path only
    // has to name an object of the scene ("" for the animator's own); a fog track turns the fog on.
    AnimatorBuilder& FogColor(std::string path, const std::vector<Keyframe<Color>>& keys,
                              Interpolation ease = Interpolation::Linear);
    AnimatorBuilder& FogStart(std::string path, const std::vector<Keyframe<float>>& keys,
                              Interpolation ease = Interpolation::Linear);
    AnimatorBuilder& FogEnd(std::string path, const std::vector<Keyframe<float>>& keys,
                            Interpolation ease = Interpolation::Linear);
    // Calls the animator's handlers for `name` each time a pass over the state crosses `time`.
    AnimatorBuilder& Event(float time, std::string name);

    // --- Transitions ---------------------------------------------------------------------------------------
    AnimatorBuilder& Transition(std::string from, std::string to);
    // From whichever state is current; checked in the order given, before the current state's own ones.
    AnimatorBuilder& AnyState(std::string to);
    // Taken when the trigger is set, which it uses up. With AtEnd() too: when the state ends with it set.
    AnimatorBuilder& OnTrigger(std::string trigger);
    // Taken when the state ends: a one-shot state at its length, a looping one at the end of a pass.
    AnimatorBuilder& AtEnd();
    // The new state's tracks take over from the pose they find over this many seconds of state time.
    AnimatorBuilder& Blend(float seconds);
    // Lets an any-state transition restart the state it leads to when that state is already current.
    AnimatorBuilder& CanTransitionToSelf(bool allow = true);

    // The finished machine; throws std::invalid_argument listing every mistake. The builder stays usable.
    std::shared_ptr<const AnimatorController> Build() const;

private:
    struct DraftTrack {
        std::string path;
        TrackProperty property;
        Interpolation ease;
        std::vector<Keyframe<AnimationTrack::Sample>> keys;
    };
    struct DraftState {
        std::string name;
        std::string tag;
        std::optional<float> length;
        bool loop = false;
        bool isDefault = false;
        std::vector<DraftTrack> tracks;
        std::vector<AnimatorController::Event> events;
    };
    struct DraftTransition {
        std::optional<std::string> from;  // none: any state
        std::string to;
        std::string trigger;
        bool atEnd = false;
        float blend = 0.f;
        bool canTransitionToSelf = false;
    };

    DraftState* OpenState(const char* call);
    DraftTransition* OpenTransition(const char* call);
    AnimatorBuilder& AddTrack(const char* call, std::string path, TrackProperty property, Interpolation ease,
                              std::vector<Keyframe<AnimationTrack::Sample>> keys);

    std::vector<DraftState> states_;
    std::vector<DraftTransition> transitions_;
    std::vector<std::string> errors_;
    bool inTransition_ = false;  // the last opened thing is a transition, not a state
};

}  // namespace engine
