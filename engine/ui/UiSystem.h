#pragma once
// The world's UI: keeps the enabled canvases, draws them as an overlay over the 3D scene (in sort order,
// each into the renderer's 2D draw list), and finds the graphic under a screen point for the event system.
// It comes into being with the first canvas, and registers itself with the overlays and the event system
// then.
#include <cstdint>
#include <vector>

#include "engine/core/Subsystem.h"
#include "engine/math/Vec2.h"
#include "engine/render/DrawList2D.h"

namespace engine {

class Canvas;
class Graphic;
class World;

class UiSystem : public Subsystem, public Overlay {
public:
    UiSystem() = default;
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // Called by a canvas when it is enabled and disabled.
    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);
    // Enabled canvases, bottom first: by sort order, then in the order they were enabled.
    std::vector<Canvas*> CanvasesInDrawOrder() const;

    // Called by the renderer once per drawn frame: adds every active canvas's quads.
    void BuildOverlay(DrawList2D& out) override;

    // The topmost graphic that catches the pointer at a screen point, or null.
    Graphic* Raycast(Vec2 screenPoint) const;
    // Every graphic that catches the pointer at a screen point, topmost first.
    std::vector<Graphic*> RaycastAll(Vec2 screenPoint) const;

private:
    std::vector<Canvas*> canvases_;
    uint64_t nextSerial_ = 1;
    World* world_ = nullptr;
};

}  // namespace engine
