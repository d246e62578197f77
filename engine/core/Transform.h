#pragma once
// Where an object is: local position, rotation and scale relative to its parent, and the hierarchy.
#include <string_view>
#include <vector>

#include "engine/math/Mat4.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace engine {

class GameObject;

enum class Space { Self, World };

class Transform {
public:
    explicit Transform(GameObject& owner) : gameObject_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *gameObject_; }

    // --- Local pose -----------------------------------------------------------------------------------------
    Vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) { localPosition_ = p; }
    Quat LocalRotation() const { return localRotation_; }
    void SetLocalRotation(Quat q) { localRotation_ = q.Normalized(); }
    Vec3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vec3 degrees) { localRotation_ = Quat::Euler(degrees); }
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) { localScale_ = s; }

    // --- World pose -----------------------------------------------------------------------------------------
    Vec3 Position() const;
    void SetPosition(Vec3 p);
    Quat Rotation() const;
    void SetRotation(Quat q);
    Vec3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::Euler(degrees)); }
    // The product of the scales up the hierarchy (exact without rotated non-uniform parents).
    Vec3 LossyScale() const;
    void SetPositionAndRotation(Vec3 p, Quat q) {
        SetPosition(p);
        SetRotation(q);
    }

    Vec3 Right() const { return Rotation() * Vec3::Right(); }
    Vec3 Up() const { return Rotation() * Vec3::Up(); }
    Vec3 Forward() const { return Rotation() * Vec3::Forward(); }

    // --- Moving and turning ---------------------------------------------------------------------------------
    void Translate(Vec3 offset, Space space = Space::Self);
    // Turns by Euler angles (z, then x, then y) about the object's own axes or the world's.
    void Rotate(Vec3 eulerDegrees, Space space = Space::Self);
    void Rotate(Vec3 axis, float degrees, Space space = Space::Self);
    // Turns the object about `axis` through the world point `point`, moving and rotating it.
    void RotateAround(Vec3 point, Vec3 axis, float degrees);
    // Points the forward axis at a world point, keeping up as close to `up` as possible.
    void LookAt(Vec3 worldPoint, Vec3 up = Vec3::Up());

    // --- Conversions ----------------------------------------------------------------------------------------
    Mat4 LocalToWorldMatrix() const;
    Mat4 WorldToLocalMatrix() const;
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const { return Rotation() * local; }
    Vec3 InverseTransformDirection(Vec3 world) const { return Quat::Inverse(Rotation()) * world; }

    // --- Hierarchy ------------------------------------------------------------------------------------------
    Transform* Parent() const { return parent_; }
    // Re-parents; with worldPositionStays the world pose is kept, else the local pose is.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& Children() const { return children_; }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    Transform& Root();
    // A direct child by name, or a path of names separated by '/'. Null when there is none.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& other) const;

private:
    friend class GameObject;
    friend class World;
    void DetachFromParent();

    GameObject* gameObject_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_;
    Quat localRotation_;
    Vec3 localScale_ = Vec3::One();
};

}  // namespace engine
