#pragma once
// Routes pointer input to the UI in the input phase of each frame. Every touch is its own pointer (its finger
// id); the mouse is pointer 0 and counts only while no finger is down (the desktop reports a held left
// button as finger 0, so a mouse press and its release are one pointer either way).
//
// Per pointer: the topmost graphic that catches it (highest canvas sort order, then last drawn) decides what
// it is over. Going down sends OnPointerDown to the nearest object up from there that takes it; that object
// keeps the pointer: it hears OnPointerUp wherever the pointer goes up, and OnPointerClick when that happens
// over it again. Moving sends OnDrag to the nearest object that takes drags; when that is not the pressed
// object (a button inside a scroll view), the drag starts only past the drag threshold and then takes the
// press over, which hears OnPointerUp and gets no click. Pointers are independent: two fingers press and drag
// two controls at once.
#include <map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Subsystem.h"
#include "engine/math/Vec2.h"
#include "engine/ui/PointerEvent.h"

namespace engine {

class GameObject;
class World;

class EventSystem : public Subsystem {
public:
    static constexpr int kMousePointerId = 0;

    // Phase 1: reads the touches (or the mouse) and sends the pointer events.
    void OnInput(World& world) override;

    // Whether the pointer is over a graphic that catches it, as of this frame's input.
    bool IsPointerOverUi(int pointerId) const;
    // Whether any pointer is.
    bool IsPointerOverUi() const;
    // The object a pointer's press went to, or null.
    GameObject* PressedObject(int pointerId) const;
    // The object with the topmost graphic under a pointer, or null.
    GameObject* HoveredObject(int pointerId) const;

    // Screen pixels a pointer must move before a drag takes a press over from another control.
    float DragThreshold() const { return dragThreshold_; }
    void SetDragThreshold(float pixels) { dragThreshold_ = pixels < 0.f ? 0.f : pixels; }

private:
    struct Pointer {
        int id = 0;
        Vec2 position;
        Vec2 delta;
        Vec2 pressPosition;
        bool pressed = false;
        bool dragging = false;
        bool seen = false;  // sampled this frame
        Ref<GameObject> hovered;
        Ref<GameObject> press;
        Ref<GameObject> drag;
        std::vector<Ref<GameObject>> entered;  // the hovered object and its parents that heard OnPointerEnter
    };
    struct Sample {
        int id = 0;
        Vec2 position;
        bool down = false;
        bool held = false;
        bool up = false;
        bool cancelled = false;
        bool mouse = false;
    };

    void Process(World& world, const Sample& s);
    void UpdateHover(Pointer& p);
    void Press(Pointer& p);
    void Move(Pointer& p);
    void Release(Pointer& p, bool allowClick);
    void Leave(Pointer& p);
    PointerEvent MakeEvent(const Pointer& p) const;

    std::map<int, Pointer> pointers_;
    float dragThreshold_ = 8.f;
};

}  // namespace engine
