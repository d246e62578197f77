#pragma once
// An on-screen joystick: the robot's movement stick and its aim stick are two of them. It sits on the object
// whose rectangle takes the presses; its first child is the base image and the base's first child the knob.
// A press on its rectangle near the place where the base rests (on the ring drawn there, or a finger's width
// around it) brings the base under the finger; dragging moves the knob and sets `input`, a vector of length at
// most 1 that reaches full length 1/1.2 of the base's size from its centre. Releasing recentres it. Base and
// knob fade in while it is held and out when it is let go. A press farther out on the rectangle is not the
// stick's: it neither moves the stick nor hides the play area from the mouse's aim (InputManager).
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {
class Image;
}

namespace skyrail {

class Joystick : public engine::Component,
                 public engine::PointerDownHandler,
                 public engine::DragHandler,
                 public engine::PointerUpHandler {
public:
    // The knob reaches full input this fraction of the base's size short of the base's edge.
    static constexpr float kReach = 1.2f;
    // Fraction per second by which base and knob fade towards their target opacities.
    static constexpr float kFadeRate = 15.f;
    // A press is the stick's within this many times the base's radius of the place where the base rests.
    static constexpr float kCatchRadius = 2.f;

    engine::Ref<engine::Image> background;              // the base
    engine::Ref<engine::Image> handler;                 // the knob
    engine::Vec2 input;                                 // the output, length at most 1
    engine::Color colorBackground{0.f, 0.f, 0.f, 0.f};  // colours applied to base and knob
    engine::Color colorHandler{0.f, 0.f, 0.f, 0.f};
    float alphaBackground = 0.f;  // target opacities of base and knob
    float alphaHandler = 0.f;
    engine::Ref<engine::GameObject> myObj;  // the joystick's own object

    // Whether a press at this screen point is the stick's own: within kCatchRadius base radii of where the
    // base rests. Before the stick has found its base, any point of its rectangle is.
    bool Catches(engine::Vec2 screenPoint) const;

    // On the first frame: finds the base and the knob, takes their colours and where the base rests.
    void Start() override;
    // Every frame: hides itself once the level is over, and fades base and knob.
    void Update() override;
    // When a pointer goes down on the joystick's rectangle near its resting place: the base jumps under it
    // and the drag starts. The drags and the release of that pointer alone move and let go of the stick.
    void OnPointerDown(const engine::PointerEvent& e) override;
    // Each frame the pressing pointer moves: the knob follows it within the base.
    void OnDrag(const engine::PointerEvent& e) override;
    // When the pressing pointer goes up: no input, knob recentred, base fading out.
    void OnPointerUp(const engine::PointerEvent& e) override;

private:
    void MoveBaseTo(engine::Vec2 screenPoint);
    engine::Vec2 PerUnit() const;

    engine::Vec2 restPosition_;  // the base's anchored position before any press
    int heldBy_ = -1;            // the pointer holding the stick, or -1
};

}  // namespace skyrail
