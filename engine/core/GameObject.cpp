/*
 * Ties components to their object and keeps the active state of a hierarchy up to date. A
 * component's memory comes from the world's pool, Attach hands its ownership to the object and
 * registers it with the world, and ComponentDeleter later returns the memory. SetActive and a
 * change of parent both lead to RefreshActive, which works down the tree and runs the enable and
 * disable hooks.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name) : world_(&world), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

bool GameObject::IsDestroyed(const Component& c) { return c.destroyed_; }

GameObject& GameObject::AddChild(std::string name) {
    GameObject& child = world_->CreateObject(std::move(name));
    child.transform().SetParent(&transform_, false);
    return child;
}

void* GameObject::AllocateComponent(size_t size) { return world_->componentPool_.Allocate(size); }
void GameObject::FreeComponent(void* memory, size_t size) { world_->componentPool_.Free(memory, size); }

void ComponentDeleter::operator()(Component* c) const {
    if (!c) return;
    // World and size are read first because the component's fields are gone once its destructor
    // has run.
    World& world = c->world();
    size_t size = c->allocSize_;
    c->~Component();
    world.componentPool_.Free(c, size);
}

void GameObject::Attach(ComponentPtr component, size_t size) {
    Component& c = *component;
    c.gameObject_ = this;
    c.allocSize_ = static_cast<uint32_t>(size);
    components_.push_back(std::move(component));
    world_->Register(c);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActive(true);
}

void GameObject::OnParentChanged(bool /*wasActiveInHierarchy*/) {
    RefreshActive(true);
}

void GameObject::RefreshActive(bool notify) {
    const Transform* parent = transform_.Parent();
    // Reads the parent's stored result, so a parent has to be refreshed before its children. Under
    // an inactive parent, SetActive(true) changes activeSelf_ but leaves this false.
    bool now = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    if (now != activeInHierarchy_) {
        activeInHierarchy_ = now;
        if (notify && !destroyed_) {
            // Goes by index because a hook may add components, which can reallocate the vector and
            // would invalidate iterators.
            for (size_t i = 0; i < components_.size(); ++i) {
                Component& c = *components_[i];
                c.RefreshLive();
                if (c.destroyed_ || !c.awoken_) continue;
                if (now && c.enabled_ && !c.enabledHookRan_) {
                    // The flag is set before the hook, so a nested refresh from inside OnEnable
                    // does not run it a second time.
                    c.enabledHookRan_ = true;
                    c.OnEnable();
                } else if (!now && c.enabledHookRan_) {
                    c.enabledHookRan_ = false;
                    c.OnDisable();
                }
                // Routines do not outlive the deactivation of their object.
                if (!now) c.StopAllRoutines();
            }
        }
    }
    for (Transform* child : transform_.Children()) child->gameObject().RefreshActive(notify);
}

}  // namespace engine
