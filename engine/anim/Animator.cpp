/*
 * Drives a state machine from Animate(): time moves and due events are gathered, handlers run, a
 * transition may be picked, and the tracks are written last. Handlers and track writes can call
 * back into the animator, so the later stages compare running_, controller_ and entries_ with what
 * they were before going on. Events travel as pointers to names inside the controller, so
 * Animate() holds a shared_ptr to it until they have fired. Enter() is the common way into a state
 * and resets time, loop count and blend together.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

namespace {

// The name getters return references, so their empty answer needs a string that outlives the call.
const std::string kNone;

// More passes than this in one frame (a tiny loop played fast) are skipped without their events.
constexpr int kMaxPassesPerFrame = 1000;

// Problems logged once per controller and target path.
constexpr int kMissingObject = -1;

// Words for Apply()'s warning; UiColor and UiAlpha both end at "UI graphic".
std::string TintName(TrackProperty p) {
    if (p == TrackProperty::LineColor) return "line strip";
    return p == TrackProperty::MaterialColor ? "mesh material" : "UI graphic";
}

}  // namespace

// Sets the default state without Enter(), so queries answer before the animator is enabled while
// starting_ stays false; OnEnable() does the real entry.
Animator::Animator(std::shared_ptr<const AnimatorController> controller)
    : controller_(std::move(controller)) {
    Rebind();
    if (controller_) state_ = controller_->DefaultState();
}

// A state picked by Play() while disabled is an index into the old controller, so it is dropped.
// Triggers and handlers go by name and are kept.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    startState_ = -1;
    Rebind();
    if (controller_) {
        Enter(controller_->DefaultState(), 0.f);
    } else {
        state_ = -1;
        time_ = 0.f;
        loops_ = 0;
    }
}

// Empties the cached references, one slot per target path; Target() fills them again when a track
// first needs them.
void Animator::Rebind() {
    targets_.assign(controller_ ? controller_->TargetPaths().size() : 0, Ref<GameObject>());
}

// --- Triggers and jumps ------------------------------------------------------------------------------------

void Animator::SetTrigger(std::string_view name) {
    if (!triggers_.contains(name)) triggers_.emplace(name);
}

void Animator::ResetTrigger(std::string_view name) {
    if (auto it = triggers_.find(name); it != triggers_.end()) triggers_.erase(it);
}

bool Animator::IsTriggerSet(std::string_view name) const {
    return triggers_.contains(name);
}

void Animator::Play(std::string_view state) {
    // Without a controller the index is -1 as well, so both cases end in the same warning.
    int index = controller_ ? controller_->FindState(state) : -1;
    if (index < 0) {
        Log::Warning("Animator on \"" + gameObject().Name() + "\": there is no state \"" +
                     std::string(state) + "\" to play; it stays in \"" + CurrentStateName() + "\".");
        return;
    }
    // On a disabled animator this already makes the queries name the new state. OnEnable() enters
    // a state again, so startState_ has to carry the choice until then.
    Enter(index, 0.f);
    if (!running_) startState_ = index;
}

// --- Queries -----------------------------------------------------------------------------------------------

const std::string& Animator::CurrentStateName() const {
    return state_ < 0 ? kNone : Current().name;
}
const std::string& Animator::CurrentStateTag() const {
    return state_ < 0 ? kNone : Current().tag;
}
bool Animator::IsInState(std::string_view name) const {
    return state_ >= 0 && Current().name == name;
}
bool Animator::HasTag(std::string_view tag) const {
    return state_ >= 0 && !tag.empty() && Current().tag == tag;
}

float Animator::NormalizedTime() const {
    if (state_ < 0) return 0.f;
    float length = Current().length;
    return length > 0.f ? std::min(time_ / length, 1.f) : 1.f;
}

void Animator::SetSpeed(float speed) {
    // Written as a negation so that NaN, which fails every comparison, is also turned into 0 and
    // never reaches time_.
    if (!(speed >= 0.f)) {
        Log::Warning("Animator on \"" + gameObject().Name() + "\": a speed of " + std::to_string(speed) +
                     " is below 0; it plays at speed 0.");
        speed = 0.f;
    }
    speed_ = speed;
}

// --- Events ------------------------------------------------------------------------------------------------

void Animator::OnEvent(std::string name, std::function<void()> handler) {
    // Calling an empty std::function throws, so one is never stored.
    if (handler) handlers_.emplace_back(std::move(name), std::move(handler));
}

void Animator::RemoveEventHandlers(std::string_view name) {
    std::erase_if(handlers_, [&](const auto& h) { return h.first == name; });
}

// Handlers are looked up afresh for each event: one added or removed during an event counts from
// the next event on. The list is delivered to its end even if a handler changes the state or
// disables the animator.
void Animator::Fire(const EventList& due) {
    std::vector<std::function<void()>> calls;
    for (const std::string* name : due) {
        calls.clear();
        for (const auto& [event, handler] : handlers_) {
            if (event == *name) calls.push_back(handler);  // a copy: handlers may add or remove handlers
        }
        for (auto& call : calls)
            call();
    }
}

// --- Hooks -------------------------------------------------------------------------------------------------

void Animator::OnEnable() {
    world().Get<AnimationSystem>().Add(*this);
    running_ = true;
    if (controller_) Enter(startState_ >= 0 ? startState_ : controller_->DefaultState(), 0.f);
    // A choice made by Play() serves one enabling; the next starts in the default state again.
    startState_ = -1;
}

void Animator::OnDisable() {
    if (auto* system = world().Find<AnimationSystem>()) system->Remove(*this);
    // Animate() and Apply() test this flag to stop midway when a handler or a track write disables
    // the animator.
    running_ = false;
}

// --- The frame ---------------------------------------------------------------------------------------------

void Animator::Enter(int state, float blend) {
    state_ = state;
    time_ = 0.f;
    loops_ = 0;
    starting_ = true;
    // Counts re-entry of the same state too, so a handler that restarts the current state is
    // noticed.
    ++entries_;
    blend_ = blend;
    blendElapsed_ = 0.f;
    blendFrom_.clear();
    if (blend <= 0.f) return;
    // The tracks of the new state take over from the pose they find.
    const auto& tracks = Current().tracks;
    // Shares its index with the state's tracks. A slot stays empty when the target is missing or
    // cannot be read, and that track is then written unblended.
    blendFrom_.resize(tracks.size());
    for (size_t i = 0; i < tracks.size(); ++i) {
        AnimationTrack::Sample from;
        GameObject* target = Target(tracks[i].Target());
        if (target && tracks[i].Read(*target, from)) blendFrom_[i] = from;
    }
}

void Animator::Animate(float deltaTime, float unscaledDeltaTime) {
    if (!controller_ || state_ < 0) return;
    float dt = unscaledTime_ ? unscaledDeltaTime : deltaTime;
    // The first frame passes even at dt 0, so a state entered during a pause still shows its
    // opening pose. Speed is left out of the test: at speed 0 transitions are still checked and
    // tracks written.
    if (dt <= 0.f && !starting_) return;  // the game's time stands still

    // Keeps the event names alive while handlers run, whatever they do to the animator.
    std::shared_ptr<const AnimatorController> keep = controller_;
    uint64_t entries = entries_;
    EventList due;
    bool ended;
    if (starting_) {
        // Cleared before the handlers run, because a Play() in one of them sets it again for the
        // next frame.
        starting_ = false;
        CollectStartEvents(due);
        // A step of 0 still reports a one-shot state of length 0 as ended, so it can be left in
        // this same frame.
        ended = Advance(0.f, due);
    } else {
        ended = Advance(dt * speed_, due);
    }
    Fire(due);
    if (!running_) return;

    // A handler that jumped or swapped the machine has chosen the state; it is written as it stands.
    if (entries_ == entries && controller_ == keep) {
        if (const AnimatorController::Transition* t = PickTransition(ended)) {
            if (!t->trigger.empty()) ResetTrigger(t->trigger);
            Enter(t->to, t->blend);
            // Enter() asked for a first frame, but this one serves as it; left set, the events at
            // time 0 would fire again next frame.
            starting_ = false;
            due.clear();
            CollectStartEvents(due);
            Fire(due);
            if (!running_) return;
        }
    }
    Apply();
}

bool Animator::Advance(float delta, EventList& due) {
    const AnimatorController::State& s = Current();
    // Uses the time already scaled by speed: at speed 2 a blend of 0.4 s is over in 0.2 s.
    blendElapsed_ += delta;
    if (!s.loop) {
        float end = std::min(time_ + delta, s.length);
        CollectEvents(time_, end, due);
        time_ = end;
        // Stays true on later frames, so an at-end transition can still wait for its trigger after
        // the state has stopped.
        return time_ >= s.length;
    }
    bool ended = false;
    float remaining = delta;
    for (int pass = 0;; ++pass) {
        // With length 1, time 0.8 and delta 2.5, 2.3 is left after the first end, then 1.3, then
        // 0.3: three loops and time 0.3. Landing exactly on the end counts as reaching it.
        float toEnd = s.length - time_;
        if (remaining < toEnd) {
            CollectEvents(time_, time_ + remaining, due);
            time_ += remaining;
            break;
        }
        CollectEvents(time_, s.length, due);
        ended = true;
        if (ExitReady()) {  // stop at the end: the transition leaves before the next pass begins
            // The rest of the step is dropped. If a handler then clears the trigger, the next
            // frame finds 0 s to the end and wraps as usual.
            time_ = s.length;
            break;
        }
        remaining -= toEnd;
        time_ = 0.f;
        ++loops_;
        CollectStartEvents(due);
        // Whole passes still count: 10.3 s left at length 1 adds 10 loops and leaves time 0.3.
        if (pass + 1 >= kMaxPassesPerFrame) {
            loops_ += static_cast<int>(remaining / s.length);
            time_ = std::fmod(remaining, s.length);
            break;
        }
    }
    return ended;
}

// Takes times after `after` up to and including `upTo`, so adjoining steps never collect an event
// twice. Stopping at the first later event relies on the events being sorted by time.
void Animator::CollectEvents(float after, float upTo, EventList& due) const {
    for (const auto& e : Current().events) {
        if (e.time > upTo) break;
        if (e.time > after) due.push_back(&e.name);
    }
}

// Events at 0 need their own pass, as CollectEvents() leaves out its starting time.
void Animator::CollectStartEvents(EventList& due) const {
    for (const auto& e : Current().events) {
        if (e.time > 0.f) break;
        due.push_back(&e.name);
    }
}

// The self test concerns any-state transitions alone; a transition declared from a state to itself
// is allowed regardless.
bool Animator::Allowed(const AnimatorController::Transition& t) const {
    bool selfFromAny = t.from == AnimatorController::kAnyState && t.to == state_;
    return !selfFromAny || t.canTransitionToSelf;
}

// Must agree with PickTransition() on at-end transitions, or a loop would stop at its end with
// nothing to take it further.
bool Animator::ExitReady() const {
    auto ready = [&](int index) {
        const auto& t = controller_->Transitions()[static_cast<size_t>(index)];
        return t.atEnd && Allowed(t) && (t.trigger.empty() || triggers_.contains(t.trigger));
    };
    const auto& any = controller_->AnyStateTransitions();
    const auto& own = Current().transitions;
    return std::any_of(any.begin(), any.end(), ready) || std::any_of(own.begin(), own.end(), ready);
}

// The first match wins, in list order. For a loop, stateEnded is also true when the step passed
// the end and wrapped.
const AnimatorController::Transition* Animator::PickTransition(bool stateEnded) const {
    auto ready = [&](const AnimatorController::Transition& t) {
        return Allowed(t) && (!t.atEnd || stateEnded) && (t.trigger.empty() || triggers_.contains(t.trigger));
    };
    for (int index : controller_->AnyStateTransitions()) {
        const auto& t = controller_->Transitions()[static_cast<size_t>(index)];
        if (ready(t)) return &t;
    }
    for (int index : Current().transitions) {
        const auto& t = controller_->Transitions()[static_cast<size_t>(index)];
        if (ready(t)) return &t;
    }
    return nullptr;
}

GameObject* Animator::Target(int slot) {
    Ref<GameObject>& ref = targets_[static_cast<size_t>(slot)];
    // When the reference no longer yields an object, the path is searched again. A failed search
    // is not cached, so an object added later is found.
    if (GameObject* found = ref.Get()) return found;
    const std::string& path = controller_->TargetPaths()[static_cast<size_t>(slot)];
    Transform* t = transform().Find(path);
    if (!t) {
        if (controller_->FirstReport(slot, kMissingObject)) {
            Log::Warning("Animator on \"" + gameObject().Name() + "\": there is no object \"" + path +
                         "\" below it; the tracks that animate it are skipped.");
        }
        return nullptr;
    }
    ref = &t->gameObject();
    return ref.Get();
}

void Animator::Apply() {
    if (!controller_ || state_ < 0) return;
    std::shared_ptr<const AnimatorController> keep = controller_;  // writes may wake code that swaps it
    const AnimatorController::State& s = Current();
    // A blend of 0.4 s with 0.1 s elapsed gives 0.25. Right after a transition it is 0, so blended
    // tracks start from the pose Enter() read.
    float w = blend_ > 0.f ? std::min(blendElapsed_ / blend_, 1.f) : 1.f;
    for (size_t i = 0; i < s.tracks.size(); ++i) {
        // A track may have switched off the animator's own object, or woken code that swapped its machine.
        if (controller_ != keep || !running_) break;
        const AnimationTrack& track = s.tracks[i];
        if (!track.WritesAt(time_)) continue;
        GameObject* target = Target(track.Target());
        if (!target) continue;
        AnimationTrack::Sample value = track.Evaluate(time_);
        if (w < 1.f && i < blendFrom_.size() && blendFrom_[i]) value = track.Mix(*blendFrom_[i], value, w);
        if (!track.Write(*target, value) &&
            keep->FirstReport(track.Target(), static_cast<int>(track.Property()))) {
            Log::Warning("Animator on \"" + gameObject().Name() + "\": \"" + target->Name() + "\" has no " +
                         TintName(track.Property()) + " to colour; its colour tracks are skipped.");
        }
    }
}

}  // namespace engine
