/*
 * Records states and transitions as drafts through chained calls and turns them into a controller
 * in Build(). Calls apply to the state or transition opened last, and inTransition_ tells which of
 * the two that is. A misplaced call changes nothing but adds to errors_; Build() joins those with
 * its own findings and throws them together as one std::invalid_argument. States are converted
 * before transitions, because transitions name their states as text. Build() leaves the drafts
 * untouched, so it can be called again.
 */
#include "engine/anim/AnimatorBuilder.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <utility>

namespace engine {

namespace {

using Sample = AnimationTrack::Sample;

std::string Quote(const std::string& s) {
    return "\"" + s + "\"";
}

// std::to_string gives six decimals, so 2 goes from "2.000000" through "2." to "2". The test for a
// point leaves texts such as "inf" or "nan" whole.
std::string Seconds(float s) {
    std::string text = std::to_string(s);
    // "0.500000" reads better as "0.5".
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') text.pop_back();
    }
    return text + " s";
}

// Gives the builder's method names, so that an error reads like the call that caused it. Without a
// default case, compilers can warn when a new property has no name here.
const char* CallName(TrackProperty p) {
    switch (p) {
        case TrackProperty::Position:
            return "Position";
        case TrackProperty::Rotation:
            return "Rotation";
        case TrackProperty::EulerRotation:
            return "EulerRotation";
        case TrackProperty::Scale:
            return "Scale";
        case TrackProperty::Active:
            return "Active";
        case TrackProperty::UiColor:
            return "UiColor";
        case TrackProperty::UiAlpha:
            return "UiAlpha";
        case TrackProperty::MaterialColor:
            return "MaterialColor";
        case TrackProperty::LineColor:
            return "LineColor";
        case TrackProperty::FogColor:
            return "FogColor";
        case TrackProperty::FogStart:
            return "FogStart";
        case TrackProperty::FogEnd:
            return "FogEnd";
    }
    return "Track";
}

// Brings vectors, colours, floats and flags into the one Sample form, so AddTrack() and the drafts
// need no templates. Times pass through unchecked until Build().
template <class T, class Convert>
std::vector<Keyframe<Sample>> ToSamples(const std::vector<Keyframe<T>>& keys, Convert convert) {
    std::vector<Keyframe<Sample>> out;
    out.reserve(keys.size());
    for (const auto& k : keys)
        out.push_back({k.time, convert(k.value)});
    return out;
}

// The unused fourth number is set to 0 because Build() tests all four for being finite.
Sample FromVec3(Vec3 v) {
    return {v.x, v.y, v.z, 0.f};
}
Sample FromColor(Color c) {
    return {c.r, c.g, c.b, c.a};
}

}  // namespace

// --- States ------------------------------------------------------------------------------------------------

AnimatorBuilder& AnimatorBuilder::State(std::string name) {
    // Empty and repeated names are accepted here and reported by Build(). Opening a state also
    // closes the current transition, so the following calls reach this state.
    states_.push_back(DraftState{});
    states_.back().name = std::move(name);
    inTransition_ = false;
    return *this;
}

// Returns null after noting the error, and the caller then skips its change. The chain goes on,
// which lets Build() report several mistakes at once.
AnimatorBuilder::DraftState* AnimatorBuilder::OpenState(const char* call) {
    if (states_.empty()) {
        errors_.push_back(std::string(call) + " comes before any State()");
        return nullptr;
    }
    if (inTransition_) {
        errors_.push_back(std::string(call) + " follows a transition; it belongs after a State()");
        return nullptr;
    }
    return &states_.back();
}

AnimatorBuilder& AnimatorBuilder::Tag(std::string tag) {
    if (DraftState* s = OpenState("Tag()")) s->tag = std::move(tag);
    return *this;
}

AnimatorBuilder& AnimatorBuilder::Length(float seconds) {
    if (DraftState* s = OpenState("Length()")) {
        // Length() and Loop(seconds) both set length and loop, so the later call wins.
        s->length = seconds;
        s->loop = false;
    }
    return *this;
}

AnimatorBuilder& AnimatorBuilder::Loop(float seconds) {
    if (DraftState* s = OpenState("Loop()")) {
        s->length = seconds;
        s->loop = true;
    }
    return *this;
}

AnimatorBuilder& AnimatorBuilder::Loop() {
    // Leaves the length alone: Length(2).Loop() repeats every 2 s, while Loop() by itself gets its
    // length from the last key or event in Build().
    if (DraftState* s = OpenState("Loop()")) s->loop = true;
    return *this;
}

AnimatorBuilder& AnimatorBuilder::Default() {
    if (DraftState* s = OpenState("Default()")) s->isDefault = true;
    return *this;
}

// `call` serves the error text if no state is open; the keys are then dropped with the call.
AnimatorBuilder& AnimatorBuilder::AddTrack(const char* call, std::string path, TrackProperty property,
                                           Interpolation ease, std::vector<Keyframe<Sample>> keys) {
    if (DraftState* s = OpenState(call))
        s->tracks.push_back(DraftTrack{std::move(path), property, ease, std::move(keys)});
    return *this;
}

AnimatorBuilder& AnimatorBuilder::Position(std::string path, const std::vector<Keyframe<Vec3>>& keys,
                                           Interpolation ease) {
    return AddTrack("Position()", std::move(path), TrackProperty::Position, ease, ToSamples(keys, FromVec3));
}

// Keys stay in degrees here for both kinds of rotation. With keys at 0 and 270 degrees about one
// axis, this one turns 90 degrees backwards, while EulerRotation() turns 270 forwards.
AnimatorBuilder& AnimatorBuilder::Rotation(std::string path, const std::vector<Keyframe<Vec3>>& eulerDegrees,
                                           Interpolation ease) {
    return AddTrack("Rotation()", std::move(path), TrackProperty::Rotation, ease,
                    ToSamples(eulerDegrees, FromVec3));
}

AnimatorBuilder& AnimatorBuilder::EulerRotation(std::string path,
                                                const std::vector<Keyframe<Vec3>>& eulerDegrees,
                                                Interpolation ease) {
    return AddTrack("EulerRotation()", std::move(path), TrackProperty::EulerRotation, ease,
                    ToSamples(eulerDegrees, FromVec3));
}

AnimatorBuilder& AnimatorBuilder::Scale(std::string path, const std::vector<Keyframe<Vec3>>& keys,
                                        Interpolation ease) {
    return AddTrack("Scale()", std::move(path), TrackProperty::Scale, ease, ToSamples(keys, FromVec3));
}

AnimatorBuilder& AnimatorBuilder::Active(std::string path, const std::vector<Keyframe<bool>>& keys) {
    // The flag goes in the first number. Linear only fills the parameter, since an active flag
    // steps and has nothing to ease.
    auto flag = [](bool on) { return Sample{on ? 1.f : 0.f, 0.f, 0.f, 0.f}; };
    return AddTrack("Active()", std::move(path), TrackProperty::Active, Interpolation::Linear,
                    ToSamples(keys, flag));
}

AnimatorBuilder& AnimatorBuilder::UiColor(std::string path, const std::vector<Keyframe<Color>>& keys,
                                          Interpolation ease) {
    return AddTrack("UiColor()", std::move(path), TrackProperty::UiColor, ease, ToSamples(keys, FromColor));
}

AnimatorBuilder& AnimatorBuilder::UiAlpha(std::string path, const std::vector<Keyframe<float>>& keys,
                                          Interpolation ease) {
    // Only the first number counts for an alpha; the zeros are padding, not a colour.
    auto alpha = [](float a) { return Sample{a, 0.f, 0.f, 0.f}; };
    return AddTrack("UiAlpha()", std::move(path), TrackProperty::UiAlpha, ease, ToSamples(keys, alpha));
}

AnimatorBuilder& AnimatorBuilder::MaterialColor(std::string path, const std::vector<Keyframe<Color>>& keys,
                                                Interpolation ease) {
    return AddTrack("MaterialColor()", std::move(path), TrackProperty::MaterialColor, ease,
                    ToSamples(keys, FromColor));
}

AnimatorBuilder& AnimatorBuilder::LineColor(std::string path, const std::vector<Keyframe<Color>>& keys,
                                            Interpolation ease) {
    return AddTrack("LineColor()", std::move(path), TrackProperty::LineColor, ease, ToSamples(keys, FromColor));
}

// Although fog belongs to the scene, the path still has to lead to an object: Animator::Apply()
// skips a track whose target is not found.
AnimatorBuilder& AnimatorBuilder::FogColor(std::string path, const std::vector<Keyframe<Color>>& keys,
                                           Interpolation ease) {
    return AddTrack("FogColor()", std::move(path), TrackProperty::FogColor, ease, ToSamples(keys, FromColor));
}

AnimatorBuilder& AnimatorBuilder::FogStart(std::string path, const std::vector<Keyframe<float>>& keys,
                                           Interpolation ease) {
    auto distance = [](float d) { return Sample{d, 0.f, 0.f, 0.f}; };
    return AddTrack("FogStart()", std::move(path), TrackProperty::FogStart, ease, ToSamples(keys, distance));
}

AnimatorBuilder& AnimatorBuilder::FogEnd(std::string path, const std::vector<Keyframe<float>>& keys,
                                         Interpolation ease) {
    auto distance = [](float d) { return Sample{d, 0.f, 0.f, 0.f}; };
    return AddTrack("FogEnd()", std::move(path), TrackProperty::FogEnd, ease, ToSamples(keys, distance));
}

// Events may come in any order; Build() checks their times and sorts them.
AnimatorBuilder& AnimatorBuilder::Event(float time, std::string name) {
    if (DraftState* s = OpenState("Event()")) s->events.push_back({time, std::move(name)});
    return *this;
}

// --- Transitions -------------------------------------------------------------------------------------------

AnimatorBuilder& AnimatorBuilder::Transition(std::string from, std::string to) {
    // Both names stay text until Build(), so a transition may come before the states it names.
    DraftTransition& t = transitions_.emplace_back();
    t.from = std::move(from);
    t.to = std::move(to);
    inTransition_ = true;
    return *this;
}

AnimatorBuilder& AnimatorBuilder::AnyState(std::string to) {
    // `from` stays unset, which is how Build() tells an any-state transition from one with a named
    // source.
    transitions_.emplace_back().to = std::move(to);
    inTransition_ = true;
    return *this;
}

// inTransition_ is set only right after a transition is appended, so back() has an element to
// return.
AnimatorBuilder::DraftTransition* AnimatorBuilder::OpenTransition(const char* call) {
    if (!inTransition_) {
        errors_.push_back(std::string(call) + " belongs after a Transition() or AnyState()");
        return nullptr;
    }
    return &transitions_.back();
}

AnimatorBuilder& AnimatorBuilder::OnTrigger(std::string trigger) {
    // Together with AtEnd() both conditions must hold; a second OnTrigger() replaces the first
    // name.
    if (DraftTransition* t = OpenTransition("OnTrigger()")) t->trigger = std::move(trigger);
    return *this;
}

AnimatorBuilder& AnimatorBuilder::AtEnd() {
    if (DraftTransition* t = OpenTransition("AtEnd()")) t->atEnd = true;
    return *this;
}

AnimatorBuilder& AnimatorBuilder::Blend(float seconds) {
    if (DraftTransition* t = OpenTransition("Blend()")) t->blend = seconds;
    return *this;
}

AnimatorBuilder& AnimatorBuilder::CanTransitionToSelf(bool allow) {
    // Matters for any-state transitions alone, as Animator::Allowed() does not consult it for the
    // others.
    if (DraftTransition* t = OpenTransition("CanTransitionToSelf()")) t->canTransitionToSelf = allow;
    return *this;
}

// --- Build -------------------------------------------------------------------------------------------------

std::shared_ptr<const AnimatorController> AnimatorBuilder::Build() const {
    // A copy, so that building twice reports the same errors instead of piling them up.
    std::vector<std::string> errors = errors_;
    auto controller = std::shared_ptr<AnimatorController>(new AnimatorController());
    // Maps a path to its slot across all states, so tracks of different states on one object share
    // one slot and one cached lookup in the animator.
    std::map<std::string, int, std::less<>> targets;

    if (states_.empty()) errors.push_back("it has no states");
    std::string defaultName;
    for (size_t si = 0; si < states_.size(); ++si) {
        const DraftState& draft = states_[si];
        const std::string where = "state " + Quote(draft.name);
        if (draft.name.empty()) errors.push_back("a state has no name");
        // Looks at earlier states only, so a repeated name is reported where it is repeated, and
        // once per state.
        for (size_t sj = 0; sj < si; ++sj) {
            if (states_[sj].name == draft.name) {
                errors.push_back(where + " is declared twice");
                break;
            }
        }
        if (draft.isDefault) {
            if (!defaultName.empty()) {
                errors.push_back("both " + Quote(defaultName) + " and " + Quote(draft.name) +
                                 " say Default()");
            } else {
                defaultName = draft.name;
                // The draft's index is also the state's index in the controller, because each
                // draft is pushed at the end of this loop, faulty or not.
                controller->defaultState_ = static_cast<int>(si);
            }
        }

        AnimatorController::State state;
        state.name = draft.name;
        state.tag = draft.tag;
        state.loop = draft.loop;

        // The latest valid key or event time; it becomes the length of a state that was given
        // none.
        float lastTime = 0.f;
        for (const DraftTrack& track : draft.tracks) {
            const std::string what = where + ": " + CallName(track.property) + "(" + Quote(track.path) + ")";
            // A track must have at least one key: AnimationTrack::LastKeyTime() reads the last one
            // without a test.
            if (track.keys.empty()) {
                errors.push_back(what + " has no keys");
                continue;
            }
            bool ok = true;
            for (const auto& k : track.keys) {
                // The finite test is needed beside the comparison, because NaN < 0 is false. The
                // first bad key ends the check, giving one error per track.
                if (!std::isfinite(k.time) || k.time < 0.f) {
                    errors.push_back(what + " has a key at " + Seconds(k.time) + "; key times are 0 or more");
                    ok = false;
                    break;
                }
                if (!std::all_of(k.value.begin(), k.value.end(), [](float v) { return std::isfinite(v); })) {
                    errors.push_back(what + " has a value at " + Seconds(k.time) +
                                     " that is not a finite number");
                    ok = false;
                    break;
                }
                lastTime = std::max(lastTime, k.time);
            }
            if (!ok) continue;
            // The next free slot number is used only if the path is new. With two paths stored, a
            // new one gets slot 2 and is pushed to index 2, while a known path returns the slot it
            // had.
            auto [it, added] =
                targets.try_emplace(track.path, static_cast<int>(controller->targetPaths_.size()));
            if (added) controller->targetPaths_.push_back(track.path);
            // Copies the keys, as the draft must survive for another Build().
            state.tracks.emplace_back(it->second, track.property, track.ease, track.keys);
        }
        for (const auto& e : draft.events) {
            if (e.name.empty()) errors.push_back(where + " has an event without a name");
            if (!std::isfinite(e.time) || e.time < 0.f) {
                errors.push_back(where + ": event " + Quote(e.name) + " at " + Seconds(e.time) +
                                 "; event times are 0 or more");
                continue;
            }
            lastTime = std::max(lastTime, e.time);
            state.events.push_back(e);
        }
        // Animator stops collecting at the first event that is too late, so it needs this order.
        // The stable sort lets events at the same time fire in the order they were declared.
        std::stable_sort(state.events.begin(), state.events.end(),
                         [](const auto& a, const auto& b) { return a.time < b.time; });

        if (draft.length) {
            float length = *draft.length;
            // A one-shot state of 0 s is allowed and ends in its first frame. A loop needs more,
            // since the animator divides by its length.
            if (!std::isfinite(length) || length < 0.f || (draft.loop && length <= 0.f)) {
                errors.push_back(where + ": " + (draft.loop ? "Loop(" : "Length(") + Seconds(length) +
                                 ") is not a length; a state lasts 0 s or more, a loop more than 0 s");
            }
            // Time never runs past the length, so such an event could not fire. Keys past the end
            // are accepted and still shape the curve: a linear track from 0 at 0 s to 4 at 2 s
            // reaches 3 when the state ends at 1.5 s.
            for (const auto& e : state.events) {
                if (e.time > length) {
                    errors.push_back(where + ": event " + Quote(e.name) + " at " + Seconds(e.time) +
                                     " lies past the state's end at " + Seconds(length));
                }
            }
            state.length = length;
        } else {
            state.length = lastTime;
            // A one-shot state may end up at 0 s, for instance with a single key at 0 that just
            // sets a pose.
            if (draft.loop && lastTime <= 0.f) {
                errors.push_back(where + " loops but has no length; give it Loop(seconds) or keys past 0 s");
            }
        }
        // Faulty states are added too, which keeps the indices in step and spares transitions a
        // second error about a missing name.
        controller->states_.push_back(std::move(state));
    }

    // Searches the controller being built, so it works only once the states are all in place. A
    // negative result means no such state.
    auto find = [&](const std::string& name) { return controller->FindState(name); };
    for (const DraftTransition& draft : transitions_) {
        const std::string where =
            "transition from " + (draft.from ? Quote(*draft.from) : "any state") + " to " + Quote(draft.to);
        AnimatorController::Transition t;
        t.from = draft.from ? find(*draft.from) : AnimatorController::kAnyState;
        t.to = find(draft.to);
        t.trigger = draft.trigger;
        t.atEnd = draft.atEnd;
        t.blend = draft.blend;
        t.canTransitionToSelf = draft.canTransitionToSelf;
        bool ok = true;
        // Testing draft.from first keeps kAnyState from being mistaken for a failed lookup.
        if (draft.from && t.from < 0) {
            errors.push_back(where + ": no state is called " + Quote(*draft.from));
            ok = false;
        }
        if (t.to < 0) {
            errors.push_back(where + ": no state is called " + Quote(draft.to));
            ok = false;
        }
        if (t.trigger.empty() && !t.atEnd) {
            errors.push_back(where + " has neither OnTrigger() nor AtEnd(), so it could never be taken");
            ok = false;
        }
        if (!std::isfinite(t.blend) || t.blend < 0.f) {
            errors.push_back(where + ": Blend(" + Seconds(t.blend) + ") is not a duration of 0 s or more");
            ok = false;
        }
        // Has to come before the lists are filled: t.from is used as an index below, and a failed
        // lookup has none to offer.
        if (!ok) continue;
        // The index this transition gets when it is pushed below. The lists therefore follow the
        // order of declaration, and as PickTransition() takes the first match, an earlier
        // transition goes before a later one in the same list.
        int index = static_cast<int>(controller->transitions_.size());
        if (t.from == AnimatorController::kAnyState) {
            controller->anyState_.push_back(index);
        } else {
            controller->states_[static_cast<size_t>(t.from)].transitions.push_back(index);
        }
        controller->transitions_.push_back(std::move(t));
    }

    // A controller with any error is not handed out; the half-built one is released as the
    // exception leaves.
    if (!errors.empty()) {
        std::string message = "Animator controller: ";
        for (size_t i = 0; i < errors.size(); ++i)
            message += (i ? "; " : "") + errors[i];
        throw std::invalid_argument(message);
    }
    // Leaves as a pointer to const, so that several animators can share one controller without
    // changing its states.
    return controller;
}

}  // namespace engine
