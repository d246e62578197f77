/*
 * Gathers screen-space quads into one vertex list and one index list, split into batches, then
 * trims what later quads would paint over. AddRect goes through AddQuad, which asks BatchFor for a
 * batch and appends four vertices and six indices; the innermost clip at that moment is stamped on
 * the batch. Flatten reads those quads back by that fixed layout, so it belongs after the last
 * quad is added and before the lists are drawn. It folds, drops or cuts quads and then writes the
 * index list anew. Clear readies the list for the next frame but keeps the remembered texture
 * regions.
 */
#include "engine/render/DrawList2D.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#include "engine/render/BuiltinTextures.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace engine {

// Only the last batch can be joined: adding to an earlier one would draw the quad beneath things
// added after that batch. A new batch starts at the current end of the index list, so the caller
// must append its indices straight away. The reference holds only until the next batch is pushed.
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

// The quad is split along the diagonal from corner 0 to corner 2. With 8 vertices already stored,
// the indices are 8, 9, 10 and 8, 10, 11. Flatten and CoveringBackdrop count on this: the first
// index of each six names the first of four consecutive vertices.
void DrawList2D::AddQuad(const Vec2 corners[4], const Vec2 uvs[4], Color color, const Texture* texture,
                         const Material* material) {
    // This comes before the pushes below because a new batch records the index count as its start.
    DrawBatch2D& b = BatchFor(texture, material);
    auto base = static_cast<uint32_t>(vertices_.size());
    for (int i = 0; i < 4; ++i) vertices_.push_back({corners[i], uvs[i], color});
    const uint32_t idx[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
    indices_.insert(indices_.end(), idx, idx + 6);
    b.indexCount += 6;
}

void DrawList2D::AddRect(Rect r, Rect uv, Color color, const Texture* texture, const Material* material) {
    const Vec2 corners[4] = {{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
    const Vec2 uvs[4] = {{uv.x, uv.y}, {uv.x + uv.width, uv.y}, {uv.x + uv.width, uv.y + uv.height}, {uv.x, uv.y + uv.height}};
    AddQuad(corners, uvs, color, texture, material);
}

// Each entry is stored already cut by those beneath it, so the top alone is the whole clip and
// BatchFor need not walk the stack. {0, 0, 100, 100} followed by {50, 50, 100, 100} stores {50,
// 50, 50, 50}.
void DrawList2D::PushClip(Rect clip) {
    if (!clips_.empty()) {
        // Nested clips intersect.
        Rect o = clips_.back();
        float x0 = std::max(o.x, clip.x), y0 = std::max(o.y, clip.y);
        float x1 = std::min(o.x + o.width, clip.x + clip.width), y1 = std::min(o.y + o.height, clip.y + clip.height);
        // Clips that don't meet give a zero-sized rectangle, which is still pushed so that each
        // push keeps its matching pop.
        clip = Rect{x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
    }
    clips_.push_back(clip);
}

void DrawList2D::PopClip() {
    if (!clips_.empty()) clips_.pop_back();
}

namespace {

// One quad as Flatten works on it, listed in drawing order; its vertices are base to base + 3.
struct Quad {
    uint32_t batch = 0;
    uint32_t base = 0;  // its first vertex
    Rect rect;          // when axis-aligned
    bool axis = false;
    bool alive = true;
    // These replace the whole quad in the output once `cut` is set; an empty list then draws
    // nothing.
    std::vector<Rect> pieces;  // what is left of a cut plain quad
    bool cut = false;
};

bool Blurred(const DrawBatch2D& b) {
    return b.material && std::string_view(b.material->ShaderName()) == "UI/GaussianBlur";
}

// Shared edges count as inside, so a rectangle contains itself.
bool Contains(const Rect& outer, const Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

// Rectangles that don't meet give a zero width or height, which the callers test for.
Rect Intersection(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

// What of `r` lies outside `hole`: up to four rectangles (below, above, left, right).
void Subtract(const Rect& r, const Rect& hole, std::vector<Rect>& out) {
    // The strips below and above take the full width and the side ones only the hole's height, so
    // the pieces never overlap. Cutting {4, 4, 2, 2} out of {0, 0, 10, 10} leaves areas of 40, 40,
    // 8 and 8, which is 100 less the hole's 4.
    const Rect h = Intersection(r, hole);
    if (h.width <= 0.f || h.height <= 0.f) {
        out.push_back(r);
        return;
    }
    const float rx1 = r.x + r.width, ry1 = r.y + r.height, hx1 = h.x + h.width, hy1 = h.y + h.height;
    if (h.y > r.y) out.push_back({r.x, r.y, r.width, h.y - r.y});
    if (hy1 < ry1) out.push_back({r.x, hy1, r.width, ry1 - hy1});
    if (h.x > r.x) out.push_back({r.x, h.y, h.x - r.x, h.height});
    if (hx1 < rx1) out.push_back({hx1, h.y, rx1 - hx1, h.height});
}

}  // namespace

// True when the vertex colour alone decides what the quad looks like. That colour may still be
// translucent; callers that need it opaque test its alpha themselves.
bool DrawList2D::Plain(const DrawBatch2D& b, uint32_t firstVertex) const {
    if (b.material) return false;
    if (!b.texture || b.texture == BuiltinTextures::White().get()) return true;
    if (b.texture != plainTexture_) return false;
    for (uint32_t i = firstVertex; i < firstVertex + 4; ++i) {
        const Vec2 uv = vertices_[i].uv;
        if (uv.x < plainUv_.x || uv.y < plainUv_.y || uv.x > plainUv_.x + plainUv_.width ||
            uv.y > plainUv_.y + plainUv_.height)
            return false;
    }
    return true;
}

// Answers false for both whenever it can't tell, which only means that the quad hides nothing and
// isn't cut.
DrawList2D::Region DrawList2D::RegionOf(const DrawBatch2D& b, uint32_t firstVertex) {
    if (b.material) return {};
    if (Plain(b, firstVertex)) return {true, true};
    const Texture* t = b.texture;
    const auto bpp = static_cast<size_t>(t ? t->BytesPerPixel() : 4);
    // A pixel array too short for the texture's size can't be scanned.
    if (!t || t->Pixels().size() < static_cast<size_t>(t->Width()) * static_cast<size_t>(t->Height()) * bpp)
        return {};
    float u0 = 1e9f, v0 = 1e9f, u1 = -1e9f, v1 = -1e9f;
    for (uint32_t i = firstVertex; i < firstVertex + 4; ++i) {
        u0 = std::min(u0, vertices_[i].uv.x), u1 = std::max(u1, vertices_[i].uv.x);
        v0 = std::min(v0, vertices_[i].uv.y), v1 = std::max(v1, vertices_[i].uv.y);
    }
    // The key hashes the uv bounds with the texture's id and version, so a texture whose version
    // has changed is scanned afresh.
    uint64_t key = 1469598103934665603ull;
    const float parts[4] = {u0, v0, u1, v1};
    const uint64_t refs[2] = {t->Id(), t->Version()};
    auto mix = [&key](const void* data, size_t bytes) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < bytes; ++i) key = (key ^ p[i]) * 1099511628211ull;
    };
    mix(parts, sizeof parts);
    mix(refs, sizeof refs);
    if (auto it = regions_.find(key); it != regions_.end()) return it->second;
    // Entries for old versions are never looked up again; dropping the lot now and then stops them
    // from piling up.
    if (regions_.size() > 4096) regions_.clear();
    // The texels a bilinear read of the region may touch, one more on each side.
    const int w = t->Width(), h = t->Height();
    // On a texture 64 texels wide, u from 0.25 to 0.5 gives columns 16 - 1 = 15 to 32 + 1 = 33.
    // The clamp keeps uvs at or beyond the edges within the texture.
    const int x0 = std::clamp(static_cast<int>(std::floor(u0 * static_cast<float>(w))) - 1, 0, w - 1);
    const int x1 = std::clamp(static_cast<int>(std::ceil(u1 * static_cast<float>(w))) + 1, 0, w - 1);
    const int y0 = std::clamp(static_cast<int>(std::floor(v0 * static_cast<float>(h))) - 1, 0, h - 1);
    const int y1 = std::clamp(static_cast<int>(std::ceil(v1 * static_cast<float>(h))) + 1, 0, h - 1);
    Region r{true, true};
    if ((x1 - x0 + 1) * (y1 - y0 + 1) > 160 * 160) return regions_[key] = {};  // big regions are not scanned
    // A coverage texture keeps the alpha alone (white): its one byte is the alpha.
    const uint8_t* first = &t->Pixels()[(static_cast<size_t>(y0) * static_cast<size_t>(w) + static_cast<size_t>(x0)) * bpp];
    // Opacity looks at the last byte of each texel, uniformity compares whole texels with the
    // first one. The scan ends after the row in which both have failed.
    for (int y = y0; y <= y1 && (r.opaque || r.uniform); ++y) {
        for (int x = x0; x <= x1; ++x) {
            const uint8_t* p = &t->Pixels()[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * bpp];
            if (p[bpp - 1] != 255) r.opaque = false;
            if (std::memcmp(p, first, bpp) != 0) r.uniform = false;
        }
    }
    return regions_[key] = r;
}

int DrawList2D::CoveringBackdrop(float width, float height) const {
    // After Flatten the backdrop's quad may be in pieces and would fail the tests below, so the
    // index found beforehand is returned.
    if (flattened_) return cover_;
    const Rect screen{0.f, 0.f, width, height};
    for (size_t i = 0; i < batches_.size(); ++i) {
        const DrawBatch2D& b = batches_[i];
        // A batch of exactly one quad is needed, so that its six indices describe the whole shape.
        if (!Blurred(b) || b.indexCount != 6) continue;
        const Vertex2D* v = &vertices_[indices_[b.firstIndex]];
        // Its shape must be opaque: a plain texture (the material only brings the blur).
        const DrawBatch2D shape{b.texture, nullptr, false, {}, 0, 0, {}};
        if (!Plain(shape, indices_[b.firstIndex])) continue;
        const Rect r{v[0].position.x, v[0].position.y, v[2].position.x - v[0].position.x,
                     v[2].position.y - v[0].position.y};
        const bool axis = v[1].position.y == v[0].position.y && v[3].position.x == v[0].position.x;
        const Color tint = b.material->GetColor("_Color");
        // Half a pixel may be missing at each edge: on a screen 1920 wide, reaching from 0.5 to
        // 1919.5 is enough. Additive blending is ruled out because what lies beneath would still
        // show.
        if (axis && Contains(r, {0.5f, 0.5f, width - 1.f, height - 1.f}) && v[0].color.a >= 1.f &&
            tint.a >= 1.f && (!b.clipped || Contains(b.clip, screen)) && b.material->Blend() != BlendMode::Additive)
            return static_cast<int>(i);
    }
    return -1;
}

// Works in three passes: fold tints into the covering backdrop, hide or cut quads under later
// opaque ones, then rebuild the index list. The first two only mark entries of `quads`, so the
// indices stay valid until the last.
int DrawList2D::Flatten(float width, float height) {
    // Every quad in drawing order.
    std::vector<Quad> quads;
    quads.reserve(indices_.size() / 6);
    for (uint32_t bi = 0; bi < batches_.size(); ++bi) {
        const DrawBatch2D& b = batches_[bi];
        for (uint32_t k = b.firstIndex; k + 6 <= b.firstIndex + b.indexCount; k += 6) {
            Quad q;
            q.batch = bi;
            q.base = indices_[k];
            const Vertex2D* v = &vertices_[q.base];
            // Rotated, mirrored and empty quads fail this test, so they neither hide others nor
            // get hidden or cut.
            q.axis = v[1].position.y == v[0].position.y && v[3].position.x == v[0].position.x &&
                     v[2].position.x == v[1].position.x && v[2].position.y == v[3].position.y &&
                     v[2].position.x > v[0].position.x && v[2].position.y > v[0].position.y;
            q.rect = {v[0].position.x, v[0].position.y, v[2].position.x - v[0].position.x,
                      v[2].position.y - v[0].position.y};
            // The rectangle is what can actually be seen, so a clipped quad hides only within its
            // clip.
            if (b.clipped) q.rect = Intersection(q.rect, b.clip);
            quads.push_back(q);
        }
    }
    const Rect screen{0.f, 0.f, width, height};
    const Rect inner{0.5f, 0.5f, width - 1.f, height - 1.f};
    auto plainColor = [&](const Quad& q) { return vertices_[q.base].color; };
    int changed = 0;

    // Full-screen plain quads right over an opaque full-screen backdrop go into its colour.
    flattened_ = false;
    // The flag is down during this call so that the batches are really searched, and the result is
    // kept before any cut changes the backdrop's quad.
    const int cover = CoveringBackdrop(width, height);
    cover_ = cover;
    flattened_ = true;
    for (size_t i = 0; cover >= 0 && i < quads.size(); ++i) {
        if (quads[i].batch != static_cast<uint32_t>(cover)) continue;
        DrawBatch2D& backdrop = batches_[static_cast<size_t>(cover)];
        // Stops at the first quad that doesn't qualify. A tint drawn after an icon must colour the
        // icon too, so it can't move beneath it.
        for (size_t j = i + 1; j < quads.size(); ++j) {
            const Quad& d = quads[j];
            const DrawBatch2D& db = batches_[d.batch];
            if (!Plain(db, d.base) || !d.axis || !Contains(d.rect, inner) || (db.clipped && !Contains(db.clip, screen)))
                break;
            const Color c = plainColor(d);
            Color& o = backdrop.over;
            // Ordinary "over" blending with colours not multiplied by alpha. Two layers of alpha
            // 0.5 give a = 0.75, with keep = 0.25 / 0.75 = 1/3 and add = 2/3. When both are fully
            // transparent the division is skipped and the quad simply goes.
            const float a = 1.f - (1.f - o.a) * (1.f - c.a);
            if (a > 0.f) {
                const float keep = o.a * (1.f - c.a) / a, add = c.a / a;
                o = Color(o.r * keep + c.r * add, o.g * keep + c.g * add, o.b * keep + c.b * add, a);
            }
            quads[j].alive = false;
            ++changed;
        }
        break;
    }

    // Quads under later opaque rectangles. A blurred backdrop reads what was drawn before it, so nothing
    // is left out across one; the covering backdrop itself may be cut (it reads its blur where it lands).
    size_t since = 0;  // the first quad after the last blurred batch (or the covering backdrop's)
    // One hundredth of the screen: 20736 pixels at 1920 × 1080.
    const float minArea = width * height * 0.01f;
    for (size_t i = 0; i < quads.size(); ++i) {
        const Quad& q = quads[i];
        const DrawBatch2D& qb = batches_[q.batch];
        if (Blurred(qb)) {
            // The covering backdrop stays within reach of later quads; another blurred batch is
            // left out of it along with everything before.
            since = static_cast<int>(q.batch) == cover ? i : i + 1;
            continue;
        }
        // A quad is still whole when its turn comes, since only later quads cut it; one that is no
        // longer alive here was folded into the backdrop.
        if (!q.alive || !q.axis || plainColor(q).a < 1.f) continue;
        if (q.rect.width * q.rect.height < minArea) continue;  // small ones hide little
        if (!RegionOf(qb, q.base).opaque) continue;
        for (size_t j = since; j < i; ++j) {
            Quad& p = quads[j];
            if (!p.alive || !p.axis) continue;
            const Rect& pr = p.rect;
            if (Intersection(pr, q.rect).width <= 0.f || Intersection(pr, q.rect).height <= 0.f) continue;
            // Wholly covered quads go whatever their texture, material or clip, as none of their
            // rectangle shows.
            if (Contains(q.rect, pr)) {
                p.alive = false;
                ++changed;
                continue;
            }
            const DrawBatch2D& pb = batches_[p.batch];
            const bool backdrop = static_cast<int>(p.batch) == cover;
            // Pieces repeat the first vertex's uv and colour, which would spoil a picture, so a
            // quad with more than one texel colour stays whole.
            if (pb.clipped || (!backdrop && !RegionOf(pb, p.base).uniform)) continue;
            std::vector<Rect> rest;
            // A quad cut before has each of its remaining pieces cut again, so the pieces still
            // don't overlap.
            if (p.cut) {
                for (const Rect& piece : p.pieces)
                    Subtract(piece, q.rect, rest);
            } else {
                Subtract(pr, q.rect, rest);
            }
            p.pieces = std::move(rest);
            if (!p.cut) ++changed;
            p.cut = true;
        }
    }
    if (changed == 0) return 0;

    // The index list again, batch by batch; cut quads become their pieces (new vertices at the end).
    std::vector<uint32_t> indices;
    indices.reserve(indices_.size());
    size_t next = 0;
    for (uint32_t bi = 0; bi < batches_.size(); ++bi) {
        DrawBatch2D& b = batches_[bi];
        const auto first = static_cast<uint32_t>(indices.size());
        // The quads were listed batch by batch, so one cursor running through them serves all
        // batches.
        for (; next < quads.size() && quads[next].batch == bi; ++next) {
            const Quad& q = quads[next];
            if (!q.alive) continue;
            if (!q.cut) {
                const uint32_t idx[6] = {q.base, q.base + 1, q.base + 2, q.base, q.base + 2, q.base + 3};
                indices.insert(indices.end(), idx, idx + 6);
                continue;
            }
            // A copy, not a reference: the pushes below may move the vertex storage.
            const Vertex2D model = vertices_[q.base];
            for (const Rect& r : q.pieces) {
                if (r.width <= 0.f || r.height <= 0.f) continue;
                const auto base = static_cast<uint32_t>(vertices_.size());
                const Vec2 corners[4] = {{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height},
                                         {r.x, r.y + r.height}};
                for (const Vec2& c : corners)
                    vertices_.push_back({c, model.uv, model.color});
                const uint32_t idx[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
                indices.insert(indices.end(), idx, idx + 6);
            }
        }
        // Batches left with no quads keep their place with a count of 0, so cover_ still names the
        // right one.
        b.firstIndex = first;
        b.indexCount = static_cast<uint32_t>(indices.size()) - first;
    }
    indices_ = std::move(indices);
    return changed;
}

// Emptying the clip stack as well keeps a clip that was never popped out of the next frame.
void DrawList2D::Clear() {
    flattened_ = false;
    cover_ = -1;
    vertices_.clear();
    indices_.clear();
    batches_.clear();
    clips_.clear();
}

}  // namespace engine
