#pragma once
// Points the robot's blaster along its aim on both sides. The robot turns its arm about the screen's normal
// to the aim on the left, and to the aim less 180 degrees on the right, where its body is mirrored; drawn
// through the mirror, that right-hand pose would show the blaster at 180 degrees less the aim (below the
// horizon where it should be above). While the body is mirrored this turns the blaster, inside the arm, the
// rest of the way: by −2z − 180 degrees for the arm's turn z, which leaves the level rest pose as it is.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace content {

class ArmPose : public engine::Component {
public:
    engine::Ref<engine::GameObject> blaster;  // the arm's visible part, a child of the arm
    engine::Ref<engine::GameObject> body;     // the robot's body, whose local scale mirrors

    // The extra turn of the blaster for the arm's turn `armTurn` (degrees) with the body mirrored or not.
    static float BlasterTurn(float armTurn, bool mirrored);

    // After every Update (the robot turns its arm in Update): turns the blaster to match.
    void LateUpdate() override;
};

}  // namespace content
