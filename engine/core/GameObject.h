#pragma once
// A thing in a scene: a name, a tag, a layer, an active flag, a transform and its components.
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Component;
class World;

// Destroys a component and gives its memory back to the world's pool.
struct ComponentDeleter {
    void operator()(Component* c) const;
};
using ComponentPtr = std::unique_ptr<Component, ComponentDeleter>;

class GameObject : public Object {
public:
    GameObject(World& world, std::string name);
    ~GameObject() override;

    World& world() const { return *world_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    // Shows or hides the object and its children; components hear OnEnable / OnDisable.
    void SetActive(bool active);

    // True once Destroy was asked for; the object stays usable until the end of the frame.
    bool MarkedForDestruction() const { return marked_; }

    // Creates a child object at the parent's place (local pose zero).
    GameObject& AddChild(std::string name);

    // Adds a component. Its Awake and OnEnable run at once, or, while a template or scene is being built,
    // when the builder has finished.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        void* memory = AllocateComponent(sizeof(T));
        T* c;
        try {
            c = new (memory) T(std::forward<Args>(args)...);
        } catch (...) {
            FreeComponent(memory, sizeof(T));
            throw;
        }
        Attach(ComponentPtr(c), sizeof(T));
        return *c;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsDestroyed(*c)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsDestroyed(*c)) out.push_back(t);
        }
        return out;
    }
    // This object's or the first found below it, depth first; only active objects unless told otherwise.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) {
        if (includeInactive || activeInHierarchy_) {
            if (T* t = GetComponent<T>()) return t;
        }
        for (Transform* c : transform_.Children()) {
            if (T* t = c->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    // This object's, or the nearest one up the hierarchy.
    template <class T>
    T* GetComponentInParent() {
        for (Transform* t = &transform_; t; t = t->Parent()) {
            if (T* c = t->gameObject().GetComponent<T>()) return c;
        }
        return nullptr;
    }
    const std::vector<ComponentPtr>& Components() const { return components_; }

private:
    friend class World;
    friend class Transform;
    friend class Component;
    void* AllocateComponent(size_t size);
    void FreeComponent(void* memory, size_t size);
    void Attach(ComponentPtr component, size_t size);
    void OnParentChanged(bool wasActiveInHierarchy);
    void RefreshActive(bool notify);
    static bool IsDestroyed(const Component& c);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) {
        if (includeInactive || activeInHierarchy_) {
            auto mine = GetComponents<T>();
            out.insert(out.end(), mine.begin(), mine.end());
        }
        for (Transform* c : transform_.Children()) c->gameObject().CollectInChildren(out, includeInactive);
    }

    World* world_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool marked_ = false;
    bool destroyed_ = false;
    bool persistent_ = false;
    Transform transform_;
    std::vector<ComponentPtr> components_;
};

}  // namespace engine

// The component templates above need the whole Component class.
#include "engine/core/Component.h"
