#pragma once
// A ball-shaped volume. Its radius in the world is Radius() times the largest axis of the object's lossy
// scale.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    explicit SphereCollider(float radius = 0.5f);

    float Radius() const { return radius_; }
    // Takes effect at the next physics step (casts see it at once). A negative or non-finite radius is
    // refused with a warning and the radius stays as it was.
    void SetRadius(float radius);
    // The radius in the world for the object's current scale.
    float WorldRadius() const { return WorldShape().radius; }

protected:
    void BuildShape(const WorldPose& pose, Shape& out) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
