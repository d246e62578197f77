#pragma once
// The base of everything in a scene that others may refer to: game objects and their components.
// References between objects are weak: a `Ref` reads as empty once its target has been destroyed.
#include <memory>
#include <type_traits>

namespace engine {

class Object {
public:
    Object() = default;
    virtual ~Object() { MarkDead(); }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // False once the object has been destroyed (at the end of the frame in which it was marked).
    bool IsAlive() const { return alive_; }

private:
    template <class T>
    friend class Ref;
    friend class World;
    struct Life {
        bool alive = true;
    };
    // The shared flag that references read; made when the first reference is, so objects nobody refers to
    // stay small and close together in memory.
    const std::shared_ptr<Life>& SharedLife() const {
        if (!life_) {
            life_ = std::make_shared<Life>();
            life_->alive = alive_;
        }
        return life_;
    }
    void MarkDead() {
        alive_ = false;
        if (life_) life_->alive = false;
    }
    bool alive_ = true;
    mutable std::shared_ptr<Life> life_;
};

// A weak reference to an object or a component. Empty when never set or when the target was destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
    Ref(T* target) : target_(target) {  // NOLINT(google-explicit-constructor)
        if (target) life_ = static_cast<const Object*>(target)->SharedLife();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}  // NOLINT(google-explicit-constructor)

    T* Get() const { return (life_ && life_->alive) ? target_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    void Reset() {
        target_ = nullptr;
        life_.reset();
    }

private:
    T* target_ = nullptr;
    std::shared_ptr<Object::Life> life_;
};

}  // namespace engine
