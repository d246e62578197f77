#pragma once
// A volume on a game object that the physics world tests: for trigger contacts when it is a trigger (the
// default) or meets one, and for ray and line casts either way. It takes part while it is enabled on an
// active object.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/physics/Shape.h"

namespace engine {

class PhysicsWorld;
class Transform;

// Where an object stands in the world, read in one walk up its hierarchy (as Transform's Position(),
// Rotation() and LossyScale() give it).
struct WorldPose {
    Vec3 position;
    Quat rotation;
    Vec3 scale = Vec3::One();
};

class Collider : public Component {
public:
    bool IsTrigger() const { return isTrigger_; }
    // Takes effect at the next physics step; a pair of two colliders that are not triggers reports nothing.
    void SetIsTrigger(bool trigger) { isTrigger_ = trigger; }
    // The volume's centre in the object's own space (scaled and turned with the object).
    Vec3 Center() const { return center_; }
    void SetCenter(Vec3 center) { center_ = center; }

    // The volume where the object stands now, and the axis-aligned box around it.
    Shape WorldShape() const;
    Bounds WorldBounds() const { return WorldShape().ToBounds(); }
    // True while the physics world tests it: from OnEnable to OnDisable.
    bool IsRegistered() const { return physics_ != nullptr; }

    // Each time the collider becomes active and enabled: it joins the world's physics (new contacts start at
    // the next physics step).
    void OnEnable() final;
    // Each time it stops being active and enabled, and before destruction: it leaves the world's physics, and
    // every overlap it had ends here, the exit going to both objects.
    void OnDisable() final;

    static WorldPose PoseOf(const Transform& transform);

protected:
    // Fills `out` with the volume for the object's pose in the world.
    virtual void BuildShape(const WorldPose& pose, Shape& out) const = 0;

private:
    friend class PhysicsWorld;
    PhysicsWorld* physics_ = nullptr;
    uint32_t slot_ = 0;
    bool isTrigger_ = true;
    Vec3 center_;
};

}  // namespace engine
