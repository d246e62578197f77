#pragma once
// The pair of on-screen arrow buttons that move the robot. Holding one sets the target of `input.x` to +1
// (right) or -1 (left) and grows that button; `input.x` follows the target smoothly and returns to 0 when the
// button is let go. The arrows take their opacity from the HUD's pause button: half of it at rest, all of it
// while one is held. A press needs a finger on the screen (on a desktop the held left mouse button is one).
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace skyrail {

class MovementArrow : public engine::Component {
public:
    // The arrows' sizes at rest and while held.
    static constexpr float kRestSize = 150.2f;
    static constexpr float kPressedSize = 220.2f;

    engine::Ref<engine::Image> pauseImg;  // the HUD's pause button, whose opacity the arrows follow
    engine::Vec2 input;                   // the output; only x changes
    float sensibility = 5.f;              // fraction per second by which input.x follows its target
    engine::Vec2 inputTarget;             // what input moves towards; only x changes
    std::array<engine::Ref<engine::RectTransform>, 2> rects;  // the two buttons: right first, left second
    std::array<engine::Ref<engine::Image>, 2> imgs;           // their images
    std::array<engine::Color, 2> colors;                      // the colours applied to them
    float alphaBackground = 0.f;                              // opacity for the arrows

    // A button was pressed: `dir` +1 for the right arrow (the first rectangle), -1 for the left one.
    void PointerDown(int dir);
    // A button was let go.
    void PointerUp();

    // On the first frame: takes the arrows' colours.
    void Start() override;
    // Every frame: input.x follows its target, and the arrows follow the pause button's opacity.
    void Update() override;

private:
    void SetSizes(float first, float second);
};

}  // namespace skyrail
