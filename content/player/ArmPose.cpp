/*
 * Each LateUpdate replaces the blaster's local rotation with one worked out from the arm's z turn
 * and the body's scale.
 */
#include "content/player/ArmPose.h"

#include <cmath>

#include "engine/math/Quat.h"

namespace content {

float ArmPose::BlasterTurn(float armTurn, bool mirrored) {
    if (!mirrored) return 0.f;
    // 270 wraps to -90 and gives 0; 300 wraps to -60 and gives -60.
    float turn = std::fmod(armTurn, 360.f);
    if (turn > 180.f) turn -= 360.f;
    if (turn <= -180.f) turn += 360.f;
    return -2.f * turn - 180.f;
}

void ArmPose::LateUpdate() {
    if (!blaster || !body) return;
    const engine::Vec3 s = body->transform().LocalScale();
    // Only an odd number of negative axes mirrors; two amount to a rotation.
    const bool mirrored = s.x * s.y * s.z < 0.f;
    const float turn = BlasterTurn(transform().EulerAngles().z, mirrored);
    blaster->transform().SetLocalRotation(engine::Quat::Euler(0.f, 0.f, turn));
}

}  // namespace content
