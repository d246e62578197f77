#pragma once
// A world with a 1280×720 screen, canvases at one pixel per unit, and pointer helpers that feed the input the
// way the backends do before a frame runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace uitest {

using namespace engine;

class UiTestWorld : public ::testing::Test {
public:
    UiTestWorld() {
        world.screen().width = 1280;
        world.screen().height = 720;
    }

    Canvas& MakeCanvas(int sortOrder = 0, const std::string& name = "Canvas") {
        GameObject& g = world.CreateObject(name);
        RectTransform::Of(g);
        Canvas& c = g.AddComponent<Canvas>();
        c.SetSortOrder(sortOrder).SetConstantScale(1.f);
        return c;
    }
    // A plain image covering a screen rectangle (in canvas units from the lower-left corner of its parent).
    Image& MakeBox(GameObject& parent, const std::string& name, Rect r) {
        GameObject& g = parent.AddChild(name);
        RectTransform::Of(g).Place(Anchor::BottomLeft, {r.x, r.y}, {r.width, r.height});
        return g.AddComponent<Image>();
    }
    Image& MakeBox(Component& parent, const std::string& name, Rect r) {
        return MakeBox(parent.gameObject(), name, r);
    }

    // --- Pointers
    // ------------------------------------------------------------------------------------------- Sets every
    // finger on the screen for the next frame.
    void Fingers(std::vector<Touch> touches) { world.input().SetTouches(std::move(touches)); }
    static Touch Finger(int id, Vec2 p, TouchPhase phase) {
        Touch t;
        t.fingerId = id;
        t.position = p;
        t.phase = phase;
        return t;
    }
    // One finger alone: down, moved, up, each running a frame.
    void Down(int id, Vec2 p) { Frame({Finger(id, p, TouchPhase::Began)}); }
    void MoveTo(int id, Vec2 p) { Frame({Finger(id, p, TouchPhase::Moved)}); }
    void Up(int id, Vec2 p) {
        Frame({Finger(id, p, TouchPhase::Ended)});
        Fingers({});
    }
    void Frame(std::vector<Touch> touches) {
        Fingers(std::move(touches));
        Step();
    }
    void Step() { world.Step(1.f / 60.f); }

    DrawList2D Draw() {
        DrawList2D list;
        world.Get<UiSystem>().BuildOverlay(list);
        return list;
    }

    World world;
};

// Writes each press event it hears into a shared journal as "<name>.<event>(<pointer>)"; it takes no drags.
class PressRecorder : public Component,
                      public PointerEnterHandler,
                      public PointerExitHandler,
                      public PointerDownHandler,
                      public PointerUpHandler,
                      public ClickHandler {
public:
    PressRecorder(std::vector<std::string>& journal, std::string name)
        : journal_(journal), name_(std::move(name)) {}
    void OnPointerEnter(const PointerEvent& e) override { Log("Enter", e, true); }
    void OnPointerExit(const PointerEvent& e) override { Log("Exit", e, true); }
    void OnPointerDown(const PointerEvent& e) override {
        Log("Down", e);
        lastDown = e;
    }
    void OnPointerUp(const PointerEvent& e) override { Log("Up", e); }
    void OnPointerClick(const PointerEvent& e) override { Log("Click", e); }

    PointerEvent lastDown;
    bool logHover = false;

protected:
    void Log(const char* what, const PointerEvent& e, bool hover = false) {
        if (hover && !logHover) return;
        journal_.push_back(name_ + "." + what + "(" + std::to_string(e.pointerId) + ")");
    }

private:
    std::vector<std::string>& journal_;
    std::string name_;
};

// As PressRecorder, and it takes drags too (an on-screen joystick).
class PointerRecorder : public PressRecorder, public DragHandler {
public:
    using PressRecorder::PressRecorder;
    void OnBeginDrag(const PointerEvent& e) override { Log("BeginDrag", e); }
    void OnDrag(const PointerEvent& e) override {
        Log("Drag", e);
        lastDrag = e;
    }
    void OnEndDrag(const PointerEvent& e) override { Log("EndDrag", e); }

    PointerEvent lastDrag;
};

using Journal = std::vector<std::string>;

}  // namespace uitest
