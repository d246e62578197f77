/*
 * Copies the control points' positions each frame, samples the chained curves through them and
 * writes the samples to the line strip. The segment count is taken once in Start and sizes the
 * sample buffer, so control points added later get no extra room.
 */
#include "game/core/BezierTest.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/render/LineStrip.h"

namespace skyrail {

void BezierTest::Start() {
    if (!lineRenderer) lineRenderer = GetComponent<engine::LineStrip>();
    curveCount = MathUtils::BezierSegmentCount(static_cast<int>(controlPoints.size()));
    // Neighbouring segments share an end point: 4 points make one segment, 7 make two, and 8 leave
    // one over.
    if (!controlPoints.empty() && controlPoints.size() % 3 != 1) {
        engine::Log::Warning("The Bezier chain on \"" + gameObject().Name() + "\" has " +
                             std::to_string(controlPoints.size()) + " control points, not 3n + 1; only its " +
                             std::to_string(curveCount) + " complete segments are drawn.");
    }
}

void BezierTest::Update() {
    if (!lineRenderer || curveCount == 0) return;
    points_.clear();
    for (const auto& point : controlPoints) {
        // An empty entry counts as the origin, which keeps the later points at their index in the
        // chain.
        points_.push_back(point ? point->transform().Position() : engine::Vec3{});
    }
    samples_.assign(static_cast<size_t>(curveCount * SEGMENT_COUNT), engine::Vec3{});
    int written =
        MathUtils::SampleBezierChain(points_, SEGMENT_COUNT, samples_, value_01, value_02, value_03);
    float x = transform().Position().x;
    for (int slot = 0; slot < written; ++slot) {
        engine::Vec3 sample = samples_[static_cast<size_t>(slot)];
        lineRenderer->SetPosition(slot, {x, sample.y, sample.z});
    }
}

}  // namespace skyrail
