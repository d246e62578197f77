/*
 * Works out an object's world pose from its chain of parents, builds the collider's shape from
 * that pose on request, and joins or leaves the physics world as the collider is enabled or
 * disabled.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

WorldPose Collider::PoseOf(const Transform& transform) {
    const Transform* parent = transform.Parent();
    if (!parent) return {transform.LocalPosition(), transform.LocalRotation(), transform.LocalScale()};
    WorldPose p = PoseOf(*parent);
    return {p.position + p.rotation * Vec3::Scale(p.scale, transform.LocalPosition()),
            (p.rotation * transform.LocalRotation()).Normalized(),
            Vec3::Scale(p.scale, transform.LocalScale())};
}

Shape Collider::WorldShape() const {
    Shape s;
    BuildShape(PoseOf(transform()), s);
    return s;
}

void Collider::OnEnable() {
    world().Get<PhysicsWorld>().Add(*this);
}

void Collider::OnDisable() {
    // Null when the physics world was destroyed first, as its destructor clears this pointer.
    if (physics_) physics_->Remove(*this);
}

}  // namespace engine
