#pragma once
// The settings of an arc of line strips, on the object that marks the arc's centre.
#include "engine/core/Component.h"

namespace skyrail {

class LineRendererParameters : public engine::Component {
public:
    float smooth = 50.f;        // points per line strip
    float ray = 50.f;           // the arc's radius
    float startAngle = 180.f;   // where the arc starts, degrees
    float targetAngle = 180.f;  // how long the arc is, degrees
};

}  // namespace skyrail
