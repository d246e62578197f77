#pragma once
// Keeps a power-up beside the robot: it eases towards the robot's position plus an offset (a fraction
// `follow` of the way per second), and spins about the vertical axis at `spin` degrees per second. Without a
// robot it stays where it is.
#include "engine/core/Component.h"
#include "engine/math/Vec3.h"

namespace content {

class FollowRobot : public engine::Component {
public:
    engine::Vec3 offset;
    float follow = 6.f;
    float spin = 0.f;

    // On the first frame: straight to its place.
    void Start() override;
    // Every frame: eases after the robot and spins.
    void Update() override;

private:
    bool Target(engine::Vec3& out) const;
};

}  // namespace content
