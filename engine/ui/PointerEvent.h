#pragma once
// One pointer's event as the UI sends it to a control: a finger, or the mouse when no finger is down.
#include "engine/math/Vec2.h"

namespace engine {

class GameObject;

struct PointerEvent {
    int pointerId = 0;   // the touch's finger id; the mouse is pointer 0 (as the desktop reports it)
    Vec2 position;       // screen pixels, origin bottom-left, y up
    Vec2 delta;          // movement since this pointer's last event, screen pixels
    Vec2 pressPosition;  // where the pointer went down
    GameObject* pressedObject = nullptr;  // the control the press went to (null before a press)
    GameObject* hoveredObject =
        nullptr;                        // the object with the topmost graphic under the pointer now, or null
    const void* pressCamera = nullptr;  // the camera the pressed canvas is seen through; null for overlays
    bool dragging = false;
};

}  // namespace engine
