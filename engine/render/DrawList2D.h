#pragma once
// Screen-space triangles for the overlay (the UI): positions in screen pixels, origin bottom-left, y up.
// Consecutive quads with the same texture, material and clip share one batch, so a canvas draws in few calls.
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"

namespace engine {

class Material;
class Texture;

struct Vertex2D {
    Vec2 position;
    Vec2 uv;
    Color color;
};

struct DrawBatch2D {
    const Texture* texture = nullptr;    // null: plain colour
    const Material* material = nullptr;  // null: the default UI material
    bool clipped = false;
    Rect clip;  // screen pixels, when clipped
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

class DrawList2D {
public:
    // A quad from its four corners (lower-left, lower-right, upper-right, upper-left) and their uvs.
    void AddQuad(const Vec2 corners[4], const Vec2 uvs[4], Color color, const Texture* texture,
                 const Material* material = nullptr);
    // An axis-aligned rectangle with a uv rectangle.
    void AddRect(Rect rect, Rect uv, Color color, const Texture* texture, const Material* material = nullptr);
    // Clipping applies to everything added until it is popped.
    void PushClip(Rect clip);
    void PopClip();
    void Clear();

    const std::vector<Vertex2D>& Vertices() const { return vertices_; }
    const std::vector<uint32_t>& Indices() const { return indices_; }
    const std::vector<DrawBatch2D>& Batches() const { return batches_; }

private:
    DrawBatch2D& BatchFor(const Texture* texture, const Material* material);
    std::vector<Vertex2D> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<DrawBatch2D> batches_;
    std::vector<Rect> clips_;
};

// Something drawn over the 3D scene each frame (the UI's canvases). Overlays draw in the order they were added.
class Overlay {
public:
    virtual ~Overlay() = default;
    // Called by the renderer once per drawn frame, after the 3D scene.
    virtual void BuildOverlay(DrawList2D& out) = 0;
};

}  // namespace engine
