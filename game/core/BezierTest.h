#pragma once
// A design aid: draws a chain of cubic Bezier curves through scene objects on a line strip, in the vertical
// plane through its own object. No game logic depends on it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Vec3.h"
#include "game/core/MathUtils.h"

namespace engine {
class LineStrip;
}

namespace skyrail {

class BezierTest : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> controlPoints;  // control points of the chained curves
    engine::Ref<engine::LineStrip> lineRenderer;                 // where the curve is drawn
    float value_01 = MathUtils::value_01;
    float value_02 = MathUtils::value_02;
    float value_03 = MathUtils::value_03;

    // Points drawn per cubic segment.
    static constexpr int SEGMENT_COUNT = 49;

    int CurveCount() const { return curveCount; }

    // On the first frame: takes the line strip of its own object if none is set and counts the segments.
    void Start() override;
    // Every frame: redraws the chain from the control points' current positions.
    void Update() override;

private:
    int curveCount = 0;
    int layerOrder = 0;  // sorting layer of the strip; the engine's line strips draw in creation order
    std::vector<engine::Vec3> points_;
    std::vector<engine::Vec3> samples_;
};

}  // namespace skyrail
