/*
 * Collects coloured, textured quads into shared vertex and index arrays, cut into batches that a
 * renderer can draw one by one. AddRect goes through AddQuad, which asks BatchFor for the batch to
 * extend under the clip on top of the stack. Batches cover consecutive index ranges in the order
 * of adding, so later quads draw over earlier ones.
 */
#include "engine/render/DrawList2D.h"

#include <algorithm>

namespace engine {

// Compares with the last batch alone, to keep the drawing order: textures A, B, A make three
// batches. The returned reference is good until the next batch is added.
DrawBatch2D& DrawList2D::BatchFor(const Texture* texture, const Material* material) {
    bool clipped = !clips_.empty();
    Rect clip = clipped ? clips_.back() : Rect{};
    if (!batches_.empty()) {
        DrawBatch2D& last = batches_.back();
        if (last.texture == texture && last.material == material && last.clipped == clipped &&
            (!clipped || last.clip == clip)) {
            return last;
        }
    }
    DrawBatch2D b;
    b.texture = texture;
    b.material = material;
    b.clipped = clipped;
    b.clip = clip;
    b.firstIndex = static_cast<uint32_t>(indices_.size());
    batches_.push_back(b);
    return batches_.back();
}

void DrawList2D::AddQuad(const Vec2 corners[4], const Vec2 uvs[4], Color color, const Texture* texture,
                         const Material* material) {
    DrawBatch2D& b = BatchFor(texture, material);
    auto base = static_cast<uint32_t>(vertices_.size());
    for (int i = 0; i < 4; ++i) vertices_.push_back({corners[i], uvs[i], color});
    // Indices count from the start of the whole list, not of the batch: the second quad uses 4, 5,
    // 6 and 4, 6, 7.
    const uint32_t idx[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
    indices_.insert(indices_.end(), idx, idx + 6);
    b.indexCount += 6;
}

void DrawList2D::AddRect(Rect r, Rect uv, Color color, const Texture* texture, const Material* material) {
    const Vec2 corners[4] = {{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
    const Vec2 uvs[4] = {{uv.x, uv.y}, {uv.x + uv.width, uv.y}, {uv.x + uv.width, uv.y + uv.height}, {uv.x, uv.y + uv.height}};
    AddQuad(corners, uvs, color, texture, material);
}

void DrawList2D::PushClip(Rect clip) {
    if (!clips_.empty()) {
        // Nested clips intersect.
        Rect o = clips_.back();
        float x0 = std::max(o.x, clip.x), y0 = std::max(o.y, clip.y);
        float x1 = std::min(o.x + o.width, clip.x + clip.width), y1 = std::min(o.y + o.height, clip.y + clip.height);
        // Clips that do not overlap give a zero size rather than a negative one, and are still
        // pushed so that the matching PopClip removes the right entry.
        clip = Rect{x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
    }
    clips_.push_back(clip);
}

void DrawList2D::PopClip() {
    if (!clips_.empty()) clips_.pop_back();
}

void DrawList2D::Clear() {
    vertices_.clear();
    indices_.clear();
    batches_.clear();
    clips_.clear();
}

}  // namespace engine
