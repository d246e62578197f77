/*
 * Owns a scene's objects, services, templates and scheduled calls, and steps them through the
 * phases of a frame. Work that would disturb a list being walked is put off: destruction marks,
 * cancelled calls and scene changes are recorded during the frame, and EndOfFrame carries them out
 * in a fixed order before Compact frees the memory. Raw component pointers in the update and start
 * lists therefore stay valid for the whole frame. Hooks may create, mark or schedule more at
 * nearly any point, so loops fix their count first or move the list out before walking it.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/log/Log.h"
#include "engine/store/MemoryStore.h"

namespace engine {

namespace {
// A repeat shorter than a frame runs at most this often in one frame: a frame is at most 1/3 s long.
constexpr int kMaxShortRepeats = 10;
}  // namespace

World::World() = default;

World::~World() {
    // Objects go first, while the services still exist, because their OnDisable and OnDestroy
    // hooks run here.
    DestroyAllObjects(true);
    routines_.Collect();
    calls_.clear();
    subsystems_.clear();
    // Services go in reverse order of creation, so later ones may still use earlier ones while going.
    while (!subsystemOrder_.empty()) subsystemOrder_.pop_back();
}

KeyValueStore& World::Store() {
    // The fallback is made on first use; setting a null store brings it back on the next call.
    if (!store_) store_ = std::make_unique<MemoryStore>();
    return *store_;
}

void World::SetStore(std::unique_ptr<KeyValueStore> store) { store_ = std::move(store); }

// --- Objects ----------------------------------------------------------------------------------------------

GameObject& World::CreateObject(std::string name) {
    // Objects are held by pointer, so the returned reference survives later growth of objects_.
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    return *objects_.back();
}

// A new component enters both update lists whether it needs them or not; Compact can drop the idle
// ones later. During a build its Awake is held back until the build ends, so it can see the
// finished object.
void World::Register(Component& c) {
    components_.push_back(&c);
    updaters_.push_back(&c);
    lateUpdaters_.push_back(&c);
    if (buildDepth_ > 0) {
        pendingWake_.push_back(&c);
    } else {
        Wake(c);
    }
}

void World::Wake(Component& c) {
    if (c.destroyed_ || c.awoken_) return;
    c.awoken_ = true;
    c.Awake();
    // Awake may have destroyed or disabled the component, or its enable hook may already have run,
    // so all three are checked again here.
    if (!c.destroyed_ && c.IsActiveAndEnabled() && !c.enabledHookRan_) {
        c.enabledHookRan_ = true;
        c.OnEnable();
    }
    // Queued even when inactive: RunStarts holds it until it becomes active.
    pendingStart_.push_back(&c);
}

void World::EndBuild() {
    // Builds nest, as when a template's builder instantiates another; the waiting components wake
    // when the outermost one ends.
    if (--buildDepth_ > 0) return;
    // Components added while waking go through Register again and wake at once.
    auto waking = std::move(pendingWake_);
    pendingWake_.clear();
    for (Component* c : waking) Wake(*c);
}

void World::Destroy(GameObject* object) {
    if (!object || object->marked_ || object->destroyed_) return;
    // Marking is all that happens now, so the object stays usable until DestroyMarked runs at the
    // end of the frame. A second call on a marked object does nothing.
    object->marked_ = true;
    marked_.push_back(object);
}

void World::Destroy(GameObject* object, float delay) {
    if (!object) return;
    if (delay <= 0.f) {
        Destroy(object);
        return;
    }
    // A delayed destruction is a call owned by no component: it lives as long as the object.
    Ref<GameObject> target = object;
    // The interval of -1 makes the call run once, and the ownerless flag keeps RunScheduledCalls
    // from dropping it for its empty owner.
    calls_.push_back(ScheduledCall{Ref<Component>(), "Destroy", static_cast<double>(delay), -1.f, time_.frameCount,
                                   [this, target] {
                                       if (target) Destroy(target.Get());
                                   },
                                   true, false, delay});
}

void World::Destroy(Component* component) {
    if (!component || component->destroyed_) return;
    if (std::find(markedComponents_.begin(), markedComponents_.end(), component) != markedComponents_.end()) return;
    markedComponents_.push_back(component);
}

void World::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // Flags the whole tree from its root, since DestroyAllObjects tests the flag on roots and
    // destroys children with them.
    Transform& root = object->transform().Root();
    std::vector<GameObject*> stack{&root.gameObject()};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        g->persistent_ = true;
        for (Transform* c : g->transform().Children()) stack.push_back(&c->gameObject());
    }
}

// Inactive objects are not found; among several matches the one created first wins.
GameObject* World::FindWithTag(std::string_view tag) const {
    for (const auto& o : objects_) {
        if (!o->destroyed_ && o->activeInHierarchy_ && o->tag_ == tag) return o.get();
    }
    return nullptr;
}

std::vector<GameObject*> World::FindAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_) {
        if (!o->destroyed_ && o->activeInHierarchy_ && o->tag_ == tag) out.push_back(o.get());
    }
    return out;
}

GameObject* World::Find(std::string_view name) const {
    for (const auto& o : objects_) {
        if (!o->destroyed_ && o->activeInHierarchy_ && o->name_ == name) return o.get();
    }
    return nullptr;
}

int World::ObjectCount() const {
    return static_cast<int>(std::count_if(objects_.begin(), objects_.end(), [](const auto& o) { return !o->destroyed_; }));
}

int World::RootSiblingIndex(const GameObject& object) const {
    int i = 0;
    // Counts the living roots created before this one; destroyed objects and children do not take
    // a place.
    for (const auto& o : objects_) {
        if (o.get() == &object) return i;
        if (!o->destroyed_ && !o->transform_.Parent()) ++i;
    }
    return 0;
}

// --- Templates --------------------------------------------------------------------------------------------

void World::RegisterTemplate(std::string path, std::function<void(GameObject&)> build, Vec3 position, Quat rotation) {
    auto t = std::make_unique<Template>();
    size_t slash = path.rfind('/');
    // "Enemies/Slime" names its copies "Slime"; a path without a slash is used whole.
    t->name = slash == std::string::npos ? path : path.substr(slash + 1);
    t->path = path;
    t->build = std::move(build);
    t->position = position;
    t->rotation = rotation;
    // Registering a path again replaces the earlier template, so a TemplateRef loaded before that
    // must not be used afterwards.
    templates_[std::move(path)] = std::move(t);
}

TemplateRef World::LoadTemplate(std::string_view path) const {
    auto it = templates_.find(path);
    return it == templates_.end() ? nullptr : it->second.get();
}

GameObject& World::Instantiate(TemplateRef tmpl) { return Instantiate(tmpl, tmpl->position, tmpl->rotation); }

GameObject& World::Instantiate(TemplateRef tmpl, Vec3 position, Quat rotation) {
    // The pose is set and the builder run inside the build scope, so the new components wake with
    // both in place.
    BuildScope scope(*this);
    GameObject& root = CreateObject(tmpl->name);
    root.transform().SetPosition(position);
    root.transform().SetRotation(rotation);
    if (tmpl->build) tmpl->build(root);
    return root;
}

GameObject& World::Instantiate(TemplateRef tmpl, Transform& parent) {
    BuildScope scope(*this);
    GameObject& root = CreateObject(tmpl->name);
    // The local pose is set right after, so there is no world pose to keep: here the template's
    // pose is relative to the parent, not to the world.
    root.transform().SetParent(&parent, false);
    root.transform().SetLocalPosition(tmpl->position);
    root.transform().SetLocalRotation(tmpl->rotation);
    if (tmpl->build) tmpl->build(root);
    return root;
}

// --- Scenes -----------------------------------------------------------------------------------------------

void World::RegisterScene(std::string name, std::function<void(World&)> build) { scenes_[std::move(name)] = std::move(build); }

bool World::HasScene(std::string_view name) const { return scenes_.find(name) != scenes_.end(); }

void World::LoadScene(std::string_view name) {
    if (!HasScene(name)) {
        Log::Error("Scene \"" + std::string(name) + "\" is not registered; staying in the current scene.");
        return;
    }
    pendingScene_ = std::string(name);
    // The latest request wins: this drops a waiting asynchronous load, and LoadSceneAsync clears a
    // waiting name in turn.
    pendingLoad_.reset();
}

std::shared_ptr<SceneLoad> World::LoadSceneAsync(std::string_view name) {
    auto load = std::make_shared<SceneLoad>(std::string(name));
    if (!HasScene(name)) {
        Log::Error("Scene \"" + std::string(name) + "\" is not registered; staying in the current scene.");
        return load;
    }
    pendingScene_.clear();
    pendingLoad_ = load;
    return load;
}

void World::LoadSceneNow(std::string_view name) {
    if (!HasScene(name)) {
        Log::Error("Scene \"" + std::string(name) + "\" is not registered; staying in the current scene.");
        return;
    }
    // Inside a frame the objects being walked must live to its end: the change waits for it.
    if (inFrame_) {
        LoadScene(name);
        return;
    }
    ChangeScene(std::string(name));
}

void World::ChangeScene(const std::string& name) {
    // The old scene is gone before the new one is built, so the builder meets just the persistent
    // objects.
    DestroyAllObjects(false);
    activeScene_ = name;
    auto it = scenes_.find(name);
    {
        BuildScope scope(*this);
        // The iterator is not checked, so the name must be registered; the load methods refuse
        // unknown names before they get here.
        it->second(*this);
    }
    Log::Info("Scene \"" + name + "\" is loaded.");
}

// --- Destruction ------------------------------------------------------------------------------------------

void World::DestroyComponentNow(Component& c) {
    if (c.destroyed_) return;
    if (c.enabledHookRan_) {
        // OnDisable pairs with an OnEnable that ran. The flag is cleared first so the hook cannot
        // run twice.
        c.enabledHookRan_ = false;
        c.OnDisable();
    }
    // Set before OnDestroy, so a hook that leads back here returns at the first check.
    c.destroyed_ = true;
    c.live_ = false;
    if (c.awoken_) c.OnDestroy();
    // Routines and calls are matched through their weak owner reference, which reads as null after
    // MarkDead, so both must be ended before it.
    routines_.StopAll(&c);
    CancelCalls(&c, {}, true);
    c.MarkDead();
    needsCompact_ = true;
}

void World::DestroyNow(GameObject& object) {
    if (object.destroyed_) return;
    object.destroyed_ = true;
    // Children first, last child first.
    while (!object.transform_.children_.empty()) {
        Transform* child = object.transform_.children_.back();
        DestroyNow(child->gameObject());
        // The child's own DestroyNow has normally detached it already. If that returned early
        // because the child was already being destroyed, this detach is what lets the loop go on.
        child->DetachFromParent();
    }
    for (auto& c : object.components_) DestroyComponentNow(*c);
    object.transform_.DetachFromParent();
    object.MarkDead();
    needsCompact_ = true;
}

void World::DestroyMarked() {
    // Destroy hooks may mark further objects; they go in the same pass.
    for (int guard = 0; guard < 64 && (!marked_.empty() || !markedComponents_.empty()); ++guard) {
        // The lists are moved out because hooks may mark more while they are walked; those form
        // the next round. After 64 rounds the rest stays marked for a later pass.
        auto comps = std::move(markedComponents_);
        markedComponents_.clear();
        for (Component* c : comps) {
            if (!c->destroyed_) DestroyComponentNow(*c);
        }
        auto objs = std::move(marked_);
        marked_.clear();
        for (GameObject* o : objs) {
            if (!o->destroyed_) DestroyNow(*o);
        }
    }
}

void World::DestroyAllObjects(bool includePersistent) {
    // Roots in reverse creation order, each with its children.
    for (size_t i = objects_.size(); i-- > 0;) {
        GameObject& o = *objects_[i];
        if (o.destroyed_ || o.transform_.Parent()) continue;
        if (o.persistent_ && !includePersistent) continue;
        DestroyNow(o);
    }
    // Picks up what the hooks marked on the way, before the memory is freed.
    DestroyMarked();
    Compact();
}

void World::Compact() {
    if (dropIdle_) {
        dropIdle_ = false;
        // Runs apart from the check below, as components can stop wanting updates without anything
        // being destroyed.
        std::erase_if(updaters_, [](Component* c) { return !c->wantsUpdate_; });
        std::erase_if(lateUpdaters_, [](Component* c) { return !c->wantsLateUpdate_; });
    }
    if (!needsCompact_) return;
    needsCompact_ = false;
    // The order matters: these lists hold plain pointers and read destroyed_ through them, so they
    // are cleaned before the components and objects that own the memory are freed.
    std::erase_if(components_, [](Component* c) { return c->destroyed_; });
    std::erase_if(updaters_, [](Component* c) { return c->destroyed_; });
    std::erase_if(lateUpdaters_, [](Component* c) { return c->destroyed_; });
    std::erase_if(pendingStart_, [](Component* c) { return c->destroyed_; });
    std::erase_if(pendingWake_, [](Component* c) { return c->destroyed_; });
    std::erase_if(marked_, [](GameObject* o) { return o->destroyed_; });
    std::erase_if(calls_, [](const ScheduledCall& s) { return s.cancelled; });
    // Routine frames are destroyed while the objects their locals may point to still have their
    // memory.
    routines_.Collect();
    // Components of a living object may have been destroyed on their own.
    for (auto& o : objects_) {
        if (!o->destroyed_) {
            std::erase_if(o->components_, [](const ComponentPtr& c) { return c->destroyed_; });
        }
    }
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->destroyed_; });
}

// --- Scheduled calls --------------------------------------------------------------------------------------

void World::AddCall(Component& owner, std::string_view name, float delay, float interval, std::function<void()> fn) {
    // A negative interval means a single run. The frame number keeps the current frame's time from
    // counting towards the delay.
    calls_.push_back(
        ScheduledCall{Ref<Component>(&owner), std::string(name), static_cast<double>(delay), interval, time_.frameCount, std::move(fn),
                      false, false, delay});
}

void World::CancelCalls(const Component* owner, std::string_view name, bool all) {
    for (auto& s : calls_) {
        // Entries are flagged and not erased, since this may be called from a running call while
        // RunScheduledCalls walks the list by index.
        if (s.owner.Get() == owner && (all || s.name == name)) s.cancelled = true;
    }
    needsCompact_ = true;
}

bool World::HasCalls(const Component* owner, std::string_view name, bool all) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const ScheduledCall& s) {
        return !s.cancelled && s.owner.Get() == owner && (all || s.name == name);
    });
}

void World::RunScheduledCalls() {
    float dt = time_.deltaTime;
    // Calls added by the calls run here lie past `count` and wait for the next frame.
    size_t count = calls_.size();
    for (size_t i = 0; i < count; ++i) {
        ScheduledCall& s = calls_[i];
        if (s.cancelled) continue;
        if (!s.ownerless && !s.owner) {
            s.cancelled = true;
            needsCompact_ = true;
            continue;
        }
        if (s.scheduledFrame >= time_.frameCount) continue;  // began counting this frame
        s.remaining -= static_cast<double>(dt);
        if (!WaitIsOver(s.remaining, static_cast<double>(s.asked))) continue;
        std::function<void()> call = s.call;  // the call may add to calls_, which may move s
        if (s.interval < 0.f) {
            // Marked before it runs, so HasCalls no longer reports it from inside the call, which
            // may schedule the same name again.
            s.cancelled = true;
            needsCompact_ = true;
            call();
            continue;
        }
        if (s.interval >= kReferenceFrameTime) {
            // The next repeat counts from this frame, as a wait asked now would.
            s.remaining = static_cast<double>(s.interval);
            // Both fields are written before the call, since it may grow calls_ and leave `s`
            // dangling.
            s.asked = s.interval;
            call();
            continue;
        }
        // An interval shorter than a frame repeats once per 1/30 s of game time, whatever the frame rate:
        // once a frame at 30 frames a second, every other frame at 60, and twice in a long frame, so that what
        // it does per second stays the same.
        const double step = static_cast<double>(kReferenceFrameTime);
        // Copied because the loop below still needs them after `s` may have moved.
        const Ref<Component> owner = s.owner;
        const bool ownerless = s.ownerless;
        double remaining = s.remaining;
        int runs = 0;
        // `asked` tells the two stages apart: it holds the first delay until the first run, and
        // one step from then on.
        if (s.asked != static_cast<float>(step)) {
            // The first run after the delay: the repeats count from this frame.
            remaining = step;
            runs = 1;
        }
        // Counts the steps that fell due. After a frame of 0.1 s a full step of 1/30 s stands at
        // about -0.067; adding a step three times brings it back above zero, so the call runs
        // three times. The longest default frame, 1/3 s, gives ten.
        while (WaitIsOver(remaining, step) && runs < kMaxShortRepeats) {
            remaining += step;
            ++runs;
        }
        s.remaining = remaining;
        s.asked = static_cast<float>(step);
        for (int n = 0; n < runs; ++n) {
            // Looks the entry up again by index, as an earlier run may have moved the list,
            // cancelled the call or destroyed its owner.
            if (n > 0 && (calls_[i].cancelled || (!ownerless && !owner))) break;
            call();
        }
    }
}

// --- The frame --------------------------------------------------------------------------------------------

void World::RunStarts() {
    // Components woken during these Starts begin next frame.
    auto pending = std::move(pendingStart_);
    pendingStart_.clear();
    std::vector<Component*> waiting;
    for (Component* c : pending) {
        if (c->destroyed_ || c->started_) continue;
        if (!c->IsActiveAndEnabled()) {
            waiting.push_back(c);
            continue;
        }
        c->started_ = true;
        c->RefreshLive();
        c->Start();
    }
    // Inactive components go back ahead of those woken meanwhile, which keeps the order of waking.
    pendingStart_.insert(pendingStart_.begin(), waiting.begin(), waiting.end());
}

void World::RunServices(void (Subsystem::*hook)(World&)) {
    // A hook may create a service on first use; it joins from the next frame on.
    size_t count = subsystemOrder_.size();
    // Walks by index because a hook that creates a service can make the vector reallocate.
    for (size_t i = 0; i < count; ++i) (subsystemOrder_[i].get()->*hook)(*this);
}

void World::Step(float realSeconds) {
    inFrame_ = true;
    ++time_.frameCount;
    uint64_t frame = time_.frameCount;
    // A wait asked from here on, in any phase, is counted from the next frame.
    routines_.SetFrame(frame);

    // 1. Input
    float unscaled = std::clamp(realSeconds, 0.f, time_.maximumDeltaTime);
    input_.Advance(unscaled);
    RunServices(&Subsystem::OnInput);

    // 2. Time
    time_.unscaledDeltaTime = unscaled;
    // With the default limit, 0.5 real seconds become 1/3, and a timeScale of 0.5 makes that 1/6.
    // A negative scale counts as 0, so game time does not run backwards.
    time_.deltaTime = unscaled * std::max(time_.timeScale, 0.f);
    time_.time += time_.deltaTime;
    time_.unscaledTime += unscaled;

    // 3. Start
    RunStarts();

    // 4. Physics
    if (time_.deltaTime > 0.f) {
        RunServices(&Subsystem::OnPhysics);
    }

    // 5. Update
    size_t count = updaters_.size();
    // Components added by an Update lie past `count` and join next frame. Entries are not removed
    // before Compact, so the index stays true; live_ skips those destroyed on the way.
    for (size_t i = 0; i < count; ++i) {
        Component* c = updaters_[i];
        if (c->live_) c->Update();
    }

    // 6. Scheduled calls and routines
    RunScheduledCalls();
    routines_.RunTimed(time_.deltaTime, frame);

    // 7. Animation
    RunServices(&Subsystem::OnAnimate);

    // 8. LateUpdate
    count = lateUpdaters_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = lateUpdaters_[i];
        if (c->live_) c->LateUpdate();
    }

    // 9. Present
    RunServices(&Subsystem::OnPresent);
    // Without a presenter the world steps the same but draws nothing.
    if (presenter_) presenter_->Present(*this);

    // 10. End of frame
    EndOfFrame();
    // Cleared after EndOfFrame, so a LoadSceneNow from a destroy hook or a scene builder is still
    // put off to a later frame.
    inFrame_ = false;
}

void World::EndOfFrame() {
    // Runs before destruction, so these routines still see the objects marked this frame, and what
    // they mark goes in the same frame.
    routines_.RunEndOfFrame(time_.frameCount);
    DestroyMarked();
    if (pendingLoad_) {
        // Tested before it is lowered: a count of 1 passes one frame end and loads at the second.
        if (pendingLoad_->framesToWait_-- <= 0) {
            // Taken out of the member first, so a load requested while the new scene is built is
            // kept for a later frame.
            auto load = std::move(pendingLoad_);
            pendingLoad_.reset();
            ChangeScene(load->name_);
            load->done_ = true;
        }
    } else if (!pendingScene_.empty()) {
        std::string name = std::move(pendingScene_);
        pendingScene_.clear();
        ChangeScene(name);
    }
    Compact();
    input_.EndFrame();
}

void World::StepFrames(int frames, float realSeconds) {
    // The time is given per frame and clamped in each: 10 frames of 1 s advance the real clock by
    // about 3.3 s at the default limit.
    for (int i = 0; i < frames; ++i) Step(realSeconds);
}

}  // namespace engine
