#pragma once
// An arc of line strips around a centre, each strip at its own height, that the left and right arrow keys
// turn (5 degrees per 1/30 s, every frame at 30 frames a second) and that fades out while its start lies in the front of the view ([0, 100] or
// [300, 360] degrees) and back in elsewhere. Its points are built again whenever the start moved.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"

namespace engine {
class LineStrip;
}

namespace skyrail {

class LineRendererParameters;

class LineRendererAnim : public engine::Component {
public:
    static constexpr float kTurnPerFrame = 5.f;
    static constexpr float kFadeSpeed = 5.f;

    std::vector<engine::Ref<engine::LineStrip>> lineRenderer;    // the strips that draw the arc
    engine::Ref<LineRendererParameters> lineRendererParameters;  // settings and centre
    engine::MaterialPtr mat;                                     // the strips' material, coloured by "_Color"
    float smooth = 100.f;
    float radius = 50.f;
    float startAngle = 180.f;
    float previousStartAngle = 0.f;
    float angleLength = 360.f;
    float xPos = 0.f;
    float zPos = 0.f;
    float radAngle = 0.f;
    engine::Color color{0.7f, 0.7f, 0.7f, 1.f};

    // The alpha the arc fades towards for a start angle: 0 in the front of the view, else 1.
    static float TargetAlpha(float startAngle);
    // Lays out the points of every strip for the current start.
    void BuildPoints();

    // On the first frame: takes the settings and builds the arc.
    void Start() override;
    // Every frame: the keys turn it, it fades, and it is rebuilt when its start moved.
    void Update() override;

private:
    int heldDirection_ = 0;        // -1 left, +1 right, 0 neither, as last frame
    engine::ReferenceSteps turns_;  // 5° steps while a key is held; a fresh press turns at once
};

}  // namespace skyrail
