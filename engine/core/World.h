#pragma once
// The runtime of one game: its objects, clock, input, store, templates, scenes and engine services, and the
// frame that drives them. One thread. Every Step runs these phases in this order:
//
//   1. Input      the input axis advances; UI pointer events are dispatched (Subsystem::OnInput)
//   2. Time       deltaTime = real frame time, clamped to 1/3 s, × timeScale
//   3. Start      components that are active and enabled and have not started run Start
//   4. Physics    trigger contacts (enter, stay, exit); skipped while deltaTime is 0
//   5. Update     every active, enabled, started component, in creation order
//   6. Scheduled  due delayed and repeating calls, then routines whose wait is over
//   7. Animation  state machines advance (Subsystem::OnAnimate)
//   8. LateUpdate
//   9. Present    particles and audio (Subsystem::OnPresent), then the presenter draws the frame
//  10. End        routines waiting for the end of the frame resume; marked objects are destroyed (children
//                 first); a requested scene change takes place
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Subsystem.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"

namespace engine {

class KeyValueStore;

// Draws a finished frame; the window backend installs one, the headless run none.
class Presenter {
public:
    virtual ~Presenter() = default;
    // Phase 9: draw the world as it stands.
    virtual void Present(World& world) = 0;
};

// The progress of a background scene load.
class SceneLoad {
public:
    explicit SceneLoad(std::string name) : name_(std::move(name)) {}
    bool IsDone() const { return done_; }
    const std::string& SceneName() const { return name_; }

private:
    friend class World;
    std::string name_;
    bool done_ = false;
    int framesToWait_ = 1;
};

struct Screen {
    int width = 1280;
    int height = 720;
    float dpi = 96.f;
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // --- Clock, input, screen, store, quality -----------------------------------------------------------
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    float DeltaTime() const { return time_.deltaTime; }
    Input& input() { return input_; }
    Screen& screen() { return screen_; }
    const Screen& screen() const { return screen_; }
    // The persistent store; an in-memory one until a backend sets the real one.
    KeyValueStore& Store();
    void SetStore(std::unique_ptr<KeyValueStore> store);
    int QualityLevel() const { return qualityLevel_; }
    void SetQualityLevel(int level) { qualityLevel_ = level < 0 ? 0 : (level > 4 ? 4 : level); }

    // --- Objects --------------------------------------------------------------------------------------------
    GameObject& CreateObject(std::string name);
    // Marks the object (and its children) for destruction at the end of the frame.
    void Destroy(GameObject* object);
    // Marks the object for destruction after `delay` seconds of game time.
    void Destroy(GameObject* object, float delay);
    void Destroy(Component* component);
    // Keeps a root object (and its children) alive across scene changes.
    void DontDestroyOnLoad(GameObject* object);

    // Look-ups among active objects.
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;
    GameObject* Find(std::string_view name) const;
    template <class T>
    T* FindComponent() const {
        for (Component* c : components_) {
            if (!c || c->destroyed_ || !c->gameObject().ActiveInHierarchy()) continue;
            if (auto* t = dynamic_cast<T*>(c)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindComponents() const {
        std::vector<T*> out;
        for (Component* c : components_) {
            if (!c || c->destroyed_ || !c->gameObject().ActiveInHierarchy()) continue;
            if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
        }
        return out;
    }
    int ObjectCount() const;
    int RootSiblingIndex(const GameObject& object) const;

    // --- Templates ------------------------------------------------------------------------------------------
    void RegisterTemplate(std::string path, std::function<void(GameObject&)> build, Vec3 position = {},
                          Quat rotation = {});
    // The template registered under `path`, or null.
    TemplateRef LoadTemplate(std::string_view path) const;
    bool HasTemplate(std::string_view path) const { return LoadTemplate(path) != nullptr; }
    // A fresh copy at the template's own pose, or at a given one.
    GameObject& Instantiate(TemplateRef tmpl);
    GameObject& Instantiate(TemplateRef tmpl, Vec3 position, Quat rotation);
    // A fresh copy as a child of `parent`, at the template's pose relative to it.
    GameObject& Instantiate(TemplateRef tmpl, Transform& parent);

    // --- Scenes ---------------------------------------------------------------------------------------------
    void RegisterScene(std::string name, std::function<void(World&)> build);
    bool HasScene(std::string_view name) const;
    // Replaces the current scene at the end of this frame. An unknown name logs an error and changes nothing.
    void LoadScene(std::string_view name);
    // As LoadScene, spread over the next frame; the handle's done flag turns true when the scene is in place.
    std::shared_ptr<SceneLoad> LoadSceneAsync(std::string_view name);
    // Builds a scene now (start-up, tests); asked for during a frame, it waits for the frame's end.
    void LoadSceneNow(std::string_view name);
    const std::string& ActiveSceneName() const { return activeScene_; }

    // --- Services -------------------------------------------------------------------------------------------
    template <class T>
    T& Get() {
        auto it = subsystems_.find(std::type_index(typeid(T)));
        if (it != subsystems_.end()) return static_cast<T&>(*it->second);
        auto owned = std::make_unique<T>();
        T& ref = *owned;
        subsystems_.emplace(std::type_index(typeid(T)), owned.get());
        subsystemOrder_.push_back(std::move(owned));
        return ref;
    }
    template <class T>
    T* Find() const {
        auto it = subsystems_.find(std::type_index(typeid(T)));
        return it == subsystems_.end() ? nullptr : static_cast<T*>(it->second);
    }
    void SetPresenter(Presenter* presenter) { presenter_ = presenter; }
    Presenter* presenter() const { return presenter_; }

    // --- The frame ------------------------------------------------------------------------------------------
    // Runs one frame that took `realSeconds` of real time.
    void Step(float realSeconds);
    // Runs `frames` frames of `realSeconds` each.
    void StepFrames(int frames, float realSeconds = 1.f / 30.f);
    bool InFrame() const { return inFrame_; }

    // Asks the program to end after this frame.
    void Quit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

    // While a scope lives, new components wait with Awake / OnEnable until the outermost scope ends.
    class BuildScope {
    public:
        explicit BuildScope(World& w) : world_(w) { ++world_.buildDepth_; }
        ~BuildScope() { world_.EndBuild(); }
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        World& world_;
    };

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;
    friend struct ComponentDeleter;

    struct ScheduledCall {
        Ref<Component> owner;
        std::string name;
        double remaining;  // seconds left, counted as a routine's wait is (WaitIsOver)
        float interval;    // below 0: once
        uint64_t scheduledFrame;
        std::function<void()> call;
        bool ownerless = false;  // a delayed destruction, which belongs to no component
        bool cancelled = false;
        float asked = 0.f;  // the delay, then the interval: the size of the wait under way
    };

    void Register(Component& c);
    void EndBuild();
    void Wake(Component& c);
    void RunStarts();
    void RunServices(void (Subsystem::*hook)(World&));
    void RunScheduledCalls();
    void EndOfFrame();
    void DestroyMarked();
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(Component& c);
    void DestroyAllObjects(bool includePersistent);
    void ChangeScene(const std::string& name);
    void Compact();
    void AddCall(Component& owner, std::string_view name, float delay, float interval, std::function<void()> fn);
    void CancelCalls(const Component* owner, std::string_view name, bool all);
    bool HasCalls(const Component* owner, std::string_view name, bool all) const;

    Time time_;
    Input input_;
    Screen screen_;
    int qualityLevel_ = 0;

    std::unique_ptr<KeyValueStore> store_;
    ComponentPool componentPool_;                       // outlives every component
    std::vector<std::unique_ptr<GameObject>> objects_;  // creation order
    std::vector<Component*> components_;                // creation order
    std::vector<Component*> updaters_;                  // those that may override Update, creation order
    std::vector<Component*> lateUpdaters_;              // those that may override LateUpdate
    std::vector<Component*> pendingWake_;
    std::vector<Component*> pendingStart_;
    std::vector<GameObject*> marked_;
    std::vector<Component*> markedComponents_;
    std::vector<ScheduledCall> calls_;
    RoutineScheduler routines_;
    int buildDepth_ = 0;
    bool inFrame_ = false;
    bool needsCompact_ = false;
    bool dropIdle_ = false;  // some component turned out not to override Update or LateUpdate
    bool quitRequested_ = false;

    std::map<std::string, std::unique_ptr<Template>, std::less<>> templates_;
    std::map<std::string, std::function<void(World&)>, std::less<>> scenes_;
    std::string activeScene_;
    std::string pendingScene_;
    std::shared_ptr<SceneLoad> pendingLoad_;

    std::map<std::type_index, Subsystem*> subsystems_;
    std::vector<std::unique_ptr<Subsystem>> subsystemOrder_;
    Presenter* presenter_ = nullptr;
};

}  // namespace engine
