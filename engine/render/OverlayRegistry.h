#pragma once
// The overlays the renderer draws over the 3D scene, in the order they were added.
#include <algorithm>
#include <vector>

#include "engine/core/Subsystem.h"
#include "engine/render/DrawList2D.h"

namespace engine {

class OverlayRegistry : public Subsystem {
public:
    void Add(Overlay* overlay) {
        if (std::find(overlays_.begin(), overlays_.end(), overlay) == overlays_.end()) overlays_.push_back(overlay);
    }
    void Remove(Overlay* overlay) { std::erase(overlays_, overlay); }
    const std::vector<Overlay*>& Overlays() const { return overlays_; }
    // Fills `out` with every overlay's triangles.
    void Build(DrawList2D& out) const {
        for (Overlay* o : overlays_) o->BuildOverlay(out);
    }

private:
    std::vector<Overlay*> overlays_;
};

}  // namespace engine
