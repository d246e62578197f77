#pragma once
// Screen-space triangles for the overlay (the UI): positions in screen pixels, origin bottom-left, y up.
// Consecutive quads with the same texture, material and clip share one batch, so a canvas draws in few calls.
#include <cstdint>
#include <unordered_map>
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
    // A blurred backdrop ("UI/GaussianBlur") only: a colour laid over the blurred picture (alpha: how
    // much), from the full-screen plain quads drawn right over it that Flatten folded in.
    Color over = Color(0.f, 0.f, 0.f, 0.f);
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

    // Draws each pixel of a width × height screen about once, with the same picture:
    //   - full-screen plain quads (one colour, no texture or the white one, the default material) drawn
    //     right over an opaque full-screen blurred backdrop are folded into the backdrop's `over` colour;
    //   - quads under a later opaque rectangle (one whose texels are all opaque, with the default material)
    //     are left out where it covers them: one of a single colour (or the backdrop, which reads the blur
    //     where it lands) is cut to what shows around it, others only go when wholly covered. What feeds a
    //     blurred backdrop is kept.
    // Returns the quads left out or cut.
    int Flatten(float width, float height);
    // A region of a texture that is opaque white (the UI's plain sprite in its icon atlas): quads that read
    // only from it count as plain for Flatten, as untextured ones and the built-in white texture do. Kept
    // across Clear().
    void SetPlainRegion(const Texture* texture, Rect uv) {
        plainTexture_ = texture;
        plainUv_ = uv;
    }
    // The first batch that is an opaque blurred backdrop over the whole screen (everything before it only
    // shows through its blur), or -1.
    int CoveringBackdrop(float width, float height) const;
    const std::vector<Vertex2D>& Vertices() const { return vertices_; }
    const std::vector<uint32_t>& Indices() const { return indices_; }
    const std::vector<DrawBatch2D>& Batches() const { return batches_; }

private:
    DrawBatch2D& BatchFor(const Texture* texture, const Material* material);
    std::vector<Vertex2D> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<DrawBatch2D> batches_;
    std::vector<Rect> clips_;
    const Texture* plainTexture_ = nullptr;
    Rect plainUv_;
    int cover_ = -1;        // CoveringBackdrop as Flatten found it (it may cut the backdrop's quad)
    bool flattened_ = false;
    bool Plain(const DrawBatch2D& b, uint32_t firstVertex) const;
    // What a quad reads of its texture: opaque texels only, and one colour only (checked on the texture's
    // pixels, remembered per texture version and region).
    struct Region {
        bool opaque = false;
        bool uniform = false;
    };
    Region RegionOf(const DrawBatch2D& b, uint32_t firstVertex);
    std::unordered_map<uint64_t, Region> regions_;
};

// Something drawn over the 3D scene each frame (the UI's canvases). Overlays draw in the order they were added.
class Overlay {
public:
    virtual ~Overlay() = default;
    // Called by the renderer once per drawn frame, after the 3D scene.
    virtual void BuildOverlay(DrawList2D& out) = 0;
};

}  // namespace engine
