#pragma once
// A box-shaped volume, turned with its object: Size() along the object's own axes, times its lossy scale.
// Overlaps are exact for box–sphere and use the separating axes for box–box (see Shape::Overlaps).
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    explicit BoxCollider(Vec3 size = Vec3::One());

    Vec3 Size() const { return size_; }
    // Takes effect at the next physics step (casts see it at once). A negative or non-finite size is refused
    // with a warning and the size stays as it was.
    void SetSize(Vec3 size);

protected:
    void BuildShape(const WorldPose& pose, Shape& out) const override;

private:
    Vec3 size_ = Vec3::One();
};

}  // namespace engine
