/*
 * Turns a world's active cameras, lights, meshes, line strips and particles into flat lists that
 * can be drawn in order. Build empties the lists, runs BuildView for each camera by depth, then
 * collects and flattens the overlay. Views and batches point into the shared lists by index
 * ranges, so each view must be finished before the next starts. Within a view the lights come
 * first, because batches store light indices; meshes then become instanced batches, and strips and
 * particles become quads facing the camera. The plan holds plain pointers to cameras, materials
 * and meshes, so it is usable only while those live.
 */
#include "engine/render/FramePlan.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/math/MathUtil.h"
#include "engine/render/Light.h"
#include "engine/render/LineStrip.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OverlayRegistry.h"
#include "engine/render/ParticleSource.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/RenderSettings.h"

namespace engine {
namespace {

// A point p is on the inner side when Dot(n, p) + d is zero or more.
struct Plane {
    Vec3 n;
    float d;
};

// The six planes of the view frustum, normals inwards, from a view-projection matrix (GL clip space).
void FrustumPlanes(const Mat4& vp, Plane out[6]) {
    // The matrix is indexed column first, so a row has to be gathered from the four columns.
    auto row = [&](int r) { return std::array<float, 4>{vp.m[0][r], vp.m[1][r], vp.m[2][r], vp.m[3][r]}; };
    auto r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    const std::array<float, 4>* rows[3] = {&r0, &r1, &r2};
    for (int i = 0; i < 3; ++i) {
        for (int s = 0; s < 2; ++s) {
            float sign = s == 0 ? 1.f : -1.f;
            const auto& r = *rows[i];
            // A point is in view when -w <= x <= w in clip space, and likewise for y and z. Row 3
            // gives w, so w + x >= 0 and w - x >= 0 are each a plane: left and right, then bottom
            // and top, then near and far.
            Vec3 n{r3[0] + sign * r[0], r3[1] + sign * r[1], r3[2] + sign * r[2]};
            float d = r3[3] + sign * r[3];
            float len = n.Length();
            // With a unit normal, n·p + d is a true distance, which the tests against a radius or
            // box size need.
            if (len > 0.f) {
                n = n / len;
                d /= len;
            }
            out[i * 2 + s] = {n, d};
        }
    }
}

// Rejects only a sphere wholly behind one plane. One near a corner of the view may pass though it
// is outside, which costs a draw but never loses an object.
bool SphereVisible(const Plane planes[6], Vec3 c, float r) {
    for (int i = 0; i < 6; ++i) {
        if (Vec3::Dot(planes[i].n, c) + planes[i].d < -r) return false;
    }
    return true;
}

// A box in world space (centre, half sizes) round a mesh's local bounds moved by `m`.
struct WorldBox {
    Vec3 centre;
    Vec3 extents;
};

WorldBox BoxOf(const Mat4& m, const Bounds& b) {
    WorldBox box{m.MultiplyPoint3x4(b.center), {}};
    const Vec3 e = b.extents;
    // The absolute values add up each local axis's share, so the box holds the mesh at any
    // rotation. Extents (2, 1, 1) turned 90 degrees about z become (1, 2, 1); at 45 degrees they
    // become about (2.12, 2.12, 1).
    box.extents = {std::fabs(m.m[0][0]) * e.x + std::fabs(m.m[1][0]) * e.y + std::fabs(m.m[2][0]) * e.z,
                   std::fabs(m.m[0][1]) * e.x + std::fabs(m.m[1][1]) * e.y + std::fabs(m.m[2][1]) * e.z,
                   std::fabs(m.m[0][2]) * e.x + std::fabs(m.m[1][2]) * e.y + std::fabs(m.m[2][2]) * e.z};
    return box;
}

// A box wholly behind one plane is out of view (a long flat mesh, such as a chunk of the city, often is when
// its bounding sphere still touches the view).
bool BoxVisible(const Plane planes[6], const WorldBox& box) {
    for (int i = 0; i < 6; ++i) {
        const Vec3 n = planes[i].n;
        // The box's half size measured along the normal. For n = (0.6, 0.8, 0) and extents (10, 1,
        // 10) it is 6.8, where a bounding sphere would reach about 14.2.
        const float reach = std::fabs(n.x) * box.extents.x + std::fabs(n.y) * box.extents.y +
                            std::fabs(n.z) * box.extents.z;
        if (Vec3::Dot(n, box.centre) + planes[i].d < -reach) return false;
    }
    return true;
}

// How far a point lies from the box (0 inside it).
float DistanceToBox(const WorldBox& box, Vec3 p) {
    // Only the part beyond the half size counts on each axis: a point 5 from the centre of a box
    // with half size 2 is 3 away on that axis.
    const float dx = std::max(std::fabs(p.x - box.centre.x) - box.extents.x, 0.f);
    const float dy = std::max(std::fabs(p.y - box.centre.y) - box.extents.y, 0.f);
    const float dz = std::max(std::fabs(p.z - box.centre.z) - box.extents.z, 0.f);
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// The columns are the scaled axes; taking the longest keeps a bounding sphere big enough under
// uneven scale.
float MaxScale(const Mat4& m) {
    auto len = [&](int c) {
        return std::sqrt(m.m[c][0] * m.m[c][0] + m.m[c][1] * m.m[c][1] + m.m[c][2] * m.m[c][2]);
    };
    return std::max(len(0), std::max(len(1), len(2)));
}

// A negative determinant: the matrix mirrors what it draws.
bool Mirrors(const Mat4& m) {
    const Vec3 x{m.m[0][0], m.m[0][1], m.m[0][2]};
    const Vec3 y{m.m[1][0], m.m[1][1], m.m[1][2]};
    const Vec3 z{m.m[2][0], m.m[2][1], m.m[2][2]};
    // The triple product of the axes is the determinant of the 3 × 3 part. One or three negative
    // scales make it negative, two cancel out.
    return Vec3::Dot(Vec3::Cross(x, y), z) < 0.f;
}

bool IsTransparent(const Material& m) {
    return m.Blend() != BlendMode::Opaque;
}

}  // namespace

void FramePlan::Build(World& world, int width, int height) {
    views_.clear();
    batches_.clear();
    lights_.clear();
    instances_.clear();
    vertices_.clear();
    indices_.clear();
    overlay_.Clear();
    stats_ = Stats{};

    // A height of zero gives an aspect of 1 instead of a division by zero.
    float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(std::max(height, 1)) : 1.f;
    if (RenderRegistry* registry = world.Find<RenderRegistry>()) {
        std::vector<const Camera*> cameras;
        for (const Camera* c : registry->cameras.Items()) {
            if (c->IsActiveAndEnabled()) cameras.push_back(c);
        }
        // Being stable, the sort leaves cameras of equal depth in registry order.
        std::stable_sort(cameras.begin(), cameras.end(),
                         [](const Camera* a, const Camera* b) { return a->Depth() < b->Depth(); });
        for (const Camera* c : cameras)
            BuildView(world, *c, aspect);
    }
    if (OverlayRegistry* overlays = world.Find<OverlayRegistry>()) overlays->Build(overlay_);
    // Runs once every overlay has added its quads, since a later one may hide parts of an earlier
    // one.
    overlay_.Flatten(static_cast<float>(width), static_cast<float>(height));
    // Counted after flattening, so quads left out don't count and each piece of a cut quad counts
    // as one.
    stats_.overlayQuads = static_cast<int>(overlay_.Indices().size() / 6);
}

// Appends this camera's lights to the shared list: directional ones first, in registry order, then
// point lights sorted by nearness. LightsReaching and the dynamic batches rely on that order for
// the point lights.
void FramePlan::AddLights(World& world, const Camera& camera, PlanView& view) {
    RenderRegistry& registry = world.Get<RenderRegistry>();
    const QualitySettings& quality = QualitySettings::ForLevel(world.QualityLevel());
    view.firstLight = static_cast<uint32_t>(lights_.size());
    Vec3 eye = camera.transform().Position();
    int directional = 0;
    std::vector<std::pair<float, PlanLight>> points;
    for (const Light* l : registry.lights.Items()) {
        if (!l->IsActiveAndEnabled() || l->Intensity() <= 0.f) continue;
        PlanLight p;
        // Intensity is carried in the colour; alpha is set back to 1 whatever the product made of
        // it.
        p.color = l->LightColor() * l->Intensity();
        p.color.a = 1.f;
        if (l->LightType() == Light::Type::Directional) {
            // The first two directional lights are taken and further ones dropped.
            if (directional >= 2) continue;
            ++directional;
            p.directional = true;
            p.direction = l->transform().Forward().Normalized();
            lights_.push_back(p);
        } else {
            p.directional = false;
            p.position = l->transform().Position();
            p.range = std::max(l->Range(), 0.01f);
            // Nearest first, by how far the camera is from the light's reach.
            points.push_back({Vec3::Distance(eye, p.position) - p.range, p});
        }
    }
    std::stable_sort(points.begin(), points.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // The cut comes after the sort, so the quality limit drops the lights whose reach is farthest
    // from the camera.
    for (size_t i = 0; i < points.size() && static_cast<int>(i) < quality.maxPointLights; ++i) {
        lights_.push_back(points[i].second);
    }
    view.lightCount = static_cast<uint32_t>(lights_.size()) - view.firstLight;
}

// Returns the chosen lights packed in 16-bit slots, the nearest lowest. Each slot holds the
// light's index plus one, so that 0 can mark the end of the list. The packed value serves both as
// a sort key and as a quick test for the same set of lights.
uint64_t FramePlan::LightsReaching(const PlanView& view, Vec3 centre, float radius, Vec3 boxCentre,
                                   Vec3 boxExtents) const {
    // The view's point lights come nearest to the camera first; an object takes the nearest to itself.
    const WorldBox box{boxCentre, boxExtents};
    std::array<std::pair<float, uint32_t>, PlanBatch::kMaxPointLights> best{};
    int count = 0;
    for (uint32_t i = view.firstLight; i < view.firstLight + view.lightCount; ++i) {
        const PlanLight& l = lights_[i];
        if (l.directional) continue;
        // Negative when the light is inside the bounding sphere.
        const float gap = Vec3::Distance(centre, l.position) - radius;
        // Its light falls to nothing before the object: short of its bounding sphere or of its box.
        if (gap >= l.range || DistanceToBox(box, l.position) >= l.range) continue;
        std::pair<float, uint32_t> entry{gap, i};
        if (count < PlanBatch::kMaxPointLights) {
            best[static_cast<size_t>(count++)] = entry;
        } else if (entry.first < best[static_cast<size_t>(count - 1)].first) {
            // The list is kept sorted, so the last entry is the farthest and the one to give up.
            best[static_cast<size_t>(count - 1)] = entry;
        } else {
            continue;
        }
        // Moves the new entry down to its place. Equal gaps don't swap, so the light found first
        // stays ahead.
        for (int k = count - 1; k > 0 && best[static_cast<size_t>(k)].first < best[static_cast<size_t>(k - 1)].first; --k)
            std::swap(best[static_cast<size_t>(k)], best[static_cast<size_t>(k - 1)]);
    }
    // Lights 3 and then 5 are stored as 4 and 6, giving 0x00060004.
    uint64_t packed = 0;
    for (int k = 0; k < count; ++k)
        packed |= static_cast<uint64_t>(best[static_cast<size_t>(k)].second + 1) << (16 * k);
    return packed;
}

// Fills one view and appends its batches. The order of steps matters: lights before anything that
// refers to them, grouping only after sorting, and the final sort only once the batches are full.
void FramePlan::BuildView(World& world, const Camera& camera, float aspect) {
    RenderRegistry& registry = world.Get<RenderRegistry>();
    const RenderSettings& settings = world.Get<RenderSettings>();
    PlanView view;
    view.camera = &camera;
    view.view = camera.ViewMatrix();
    view.projection = camera.ProjectionMatrix(aspect);
    view.viewProjection = view.projection * view.view;
    view.cameraPosition = camera.transform().Position();
    view.clear = camera.Clear();
    view.clearColor = camera.BackgroundColor();
    view.fog = settings.FogEnabled();
    view.fogColor = settings.FogColor();
    view.fogStart = settings.FogStart();
    // Keeps the end beyond the start even when the settings have them equal or swapped: start 50
    // with end 20 gives 50.001.
    view.fogEnd = std::max(settings.FogEnd(), settings.FogStart() + 0.001f);
    view.ambientSky = settings.AmbientColor();
    view.ambientGround = settings.AmbientGroundColor();
    AddLights(world, camera, view);
    view.firstBatch = static_cast<uint32_t>(batches_.size());

    Plane planes[6];
    FrustumPlanes(view.viewProjection, planes);
    const Vec3 eye = view.cameraPosition;
    const uint32_t mask = camera.CullingMask();
    auto layerVisible = [mask](const GameObject& o) { return (mask & Layers::Bit(o.Layer())) != 0; };

    // The sky, behind everything.
    if (view.clear == Camera::ClearMode::Sky && settings.SkyMaterial()) {
        // Its count stays 0, which is why the removal of empty batches further down spares this
        // kind.
        PlanBatch sky;
        sky.kind = PlanBatch::Kind::Sky;
        sky.material = settings.SkyMaterial().get();
        sky.queue = settings.SkyMaterial()->RenderQueue();
        batches_.push_back(sky);
    }

    // Mesh renderers: grouped by queue, material and mesh; one instanced batch per group.
    meshItems_.clear();
    // Gathers what is visible first; batches can be formed only after the sort, when equal items
    // lie side by side.
    for (const MeshRenderer* r : registry.meshRenderers.Items()) {
        const Mesh* mesh = r->GetMesh().get();
        const Material* material = r->GetMaterial().get();
        if (!mesh || !material || mesh->indices.empty() || !r->IsActiveAndEnabled()) continue;
        if (!layerVisible(r->gameObject())) continue;
        Mat4 model = r->transform().LocalToWorldMatrix();
        const Bounds& b = mesh->LocalBounds();
        Vec3 centre = model.MultiplyPoint3x4(b.center);
        // Half the diagonal of the local bounds times the largest scale, so the sphere encloses
        // the mesh however it is turned.
        float radius = b.extents.Length() * MaxScale(model);
        const WorldBox box = BoxOf(model, b);
        // The sphere and the box must both touch the view. The count is per view, so an object
        // missed by two cameras adds 2.
        if (!SphereVisible(planes, centre, radius) || !BoxVisible(planes, box)) {
            ++stats_.culled;
            continue;
        }
        ++stats_.meshRenderers;
        meshItems_.push_back({material, mesh, material->RenderQueue(), Vec3::Distance(eye, centre),
                              Mirrors(model), model,
                              LightsReaching(view, centre, radius, box.centre, box.extents)});
    }
    // Everything that must be the same within a batch is a key here, so each group comes out as
    // one unbroken run. A new per-batch property needs adding here and in the test below, or
    // instances would be drawn with another's setting.
    std::stable_sort(meshItems_.begin(), meshItems_.end(), [](const MeshItem& a, const MeshItem& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.material->Id() != b.material->Id()) return a.material->Id() < b.material->Id();
        if (a.mesh->Id() != b.mesh->Id()) return a.mesh->Id() < b.mesh->Id();
        if (a.mirrored != b.mirrored) return a.mirrored < b.mirrored;
        return a.lights < b.lights;
    });
    // The packed lights of the batch being filled, kept here because the batch itself holds them
    // unpacked.
    uint64_t groupLights = 0;
    for (const MeshItem& item : meshItems_) {
        // The size test keeps this view from joining the last batch of the view before. Ten crates
        // with one mesh and material, seven lit by one lamp and three by two, make batches of 7
        // and 3.
        bool sameGroup = !batches_.empty() && batches_.size() > view.firstBatch &&
                         batches_.back().kind == PlanBatch::Kind::Mesh &&
                         batches_.back().material == item.material && batches_.back().mesh == item.mesh &&
                         batches_.back().mirrored == item.mirrored &&
                         groupLights == item.lights;
        if (!sameGroup) {
            PlanBatch b;
            b.kind = PlanBatch::Kind::Mesh;
            b.material = item.material;
            b.mesh = item.mesh;
            b.first = static_cast<uint32_t>(instances_.size());
            b.queue = item.queue;
            b.mirrored = item.mirrored;
            // Undoes the packing of LightsReaching: 0x00060004 gives lights 3 and 5, and the first
            // empty slot ends the loop.
            for (uint64_t packed = item.lights; (packed & 0xffffu) != 0 && b.pointLightCount < PlanBatch::kMaxPointLights;
                 packed >>= 16)
                b.pointLights[b.pointLightCount++] = static_cast<uint16_t>((packed & 0xffffu) - 1);
            groupLights = item.lights;
            batches_.push_back(b);
        }
        PlanBatch& b = batches_.back();
        // Instances of a batch must lie together, as it stores just the first and a count; nothing
        // else may be pushed in between.
        instances_.push_back(item.model);
        ++b.count;
        // The farthest instance stands for the batch when transparent batches are sorted.
        b.distance = std::max(b.distance, item.distance);
    }

    // Line strips and particles: camera-facing quads, one dynamic batch per material.
    dynamicItems_.clear();
    // Fewer than two points make no segment to draw.
    for (const LineStrip* s : registry.lineStrips.Items()) {
        if (!s->IsActiveAndEnabled() || s->PointCount() < 2 || !layerVisible(s->gameObject())) continue;
        const Material* m = s->GetMaterial() ? s->GetMaterial().get() : LineStrip::DefaultMaterial().get();
        dynamicItems_.push_back(
            {m, m->RenderQueue(), s, false, Vec3::Distance(eye, s->transform().Position())});
    }
    for (const ParticleSource* e : registry.particleEmitters.Items()) {
        if (!e->IsActiveAndEnabled() || e->ParticleCount() == 0 || !layerVisible(e->gameObject())) continue;
        const Material* m =
            e->GetMaterial() ? e->GetMaterial().get() : ParticleSource::DefaultMaterial().get();
        dynamicItems_.push_back(
            {m, m->RenderQueue(), e, true, Vec3::Distance(eye, e->transform().Position())});
    }
    // Distance is compared only between sources sharing a material, so depth order never splits a
    // material into several batches at this stage.
    std::stable_sort(dynamicItems_.begin(), dynamicItems_.end(),
                     [](const DynamicItem& a, const DynamicItem& b) {
                         if (a.queue != b.queue) return a.queue < b.queue;
                         if (a.material->Id() != b.material->Id()) return a.material->Id() < b.material->Id();
                         // Within an alpha-blended material, far sources first.
                         return IsTransparent(*a.material) && a.distance > b.distance;
                     });
    const Transform& ct = camera.transform();
    const Vec3 right = ct.Right(), up = ct.Up();
    for (const DynamicItem& item : dynamicItems_) {
        bool sameGroup = batches_.size() > view.firstBatch &&
                         batches_.back().kind == PlanBatch::Kind::Dynamic &&
                         batches_.back().material == item.material;
        if (!sameGroup) {
            PlanBatch b;
            b.kind = PlanBatch::Kind::Dynamic;
            b.material = item.material;
            // For this kind `first` and `count` are in indices, where a mesh batch uses them for
            // instances.
            b.first = static_cast<uint32_t>(indices_.size());
            b.queue = item.queue;
            // One batch may hold sources far apart, so it takes the point lights nearest to the
            // camera rather than to an object. They come in that order from AddLights, so the
            // first ones found are the right ones.
            for (uint32_t i = view.firstLight;
                 i < view.firstLight + view.lightCount && b.pointLightCount < PlanBatch::kMaxPointLights; ++i) {
                if (!lights_[i].directional) b.pointLights[b.pointLightCount++] = static_cast<uint16_t>(i);
            }
            batches_.push_back(b);
        }
        // The source may add nothing, or less than its size suggests, so what it added is measured
        // from the index count.
        auto before = static_cast<uint32_t>(indices_.size());
        if (item.particles) {
            AddParticles(*static_cast<const ParticleSource*>(item.source), eye, right, up);
        } else {
            AddRibbon(*static_cast<const LineStrip*>(item.source), eye);
        }
        PlanBatch& b = batches_.back();
        b.count += static_cast<uint32_t>(indices_.size()) - before;
        b.distance = std::max(b.distance, item.distance);
    }

    // Batches of this view: by queue; transparent batches of one queue far to near.
    std::erase_if(batches_,
                  [](const PlanBatch& b) { return b.kind != PlanBatch::Kind::Sky && b.count == 0; });
    // Taken after the removal, which would invalidate it. Earlier views lost their empty batches
    // in their own turn, so firstBatch hasn't shifted.
    auto first = batches_.begin() + view.firstBatch;
    std::stable_sort(first, batches_.end(), [](const PlanBatch& a, const PlanBatch& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (IsTransparent(*a.material) && IsTransparent(*b.material)) return a.distance > b.distance;
        return false;
    });
    view.batchCount = static_cast<uint32_t>(batches_.size()) - view.firstBatch;
    views_.push_back(view);
}

// Builds a strip with two vertices at each point, spread across the line and turned towards the
// eye: n points give 2n vertices and n - 1 quads.
void FramePlan::AddRibbon(const LineStrip& strip, Vec3 eye) {
    strip.WorldPositions(points_);
    // Repeating the first point closes the loop: 4 points become 5, with 4 segments. Two points
    // would only run back over themselves, so they stay open.
    if (strip.Loop() && points_.size() > 2) points_.push_back(points_.front());
    const size_t n = points_.size();
    if (n < 2) return;
    ++stats_.lineStrips;
    // Length along the strip up to each point, starting at 0; segments of 3 and 4 give 0, 3, 7.
    lengths_.assign(n, 0.f);
    for (size_t i = 1; i < n; ++i)
        lengths_[i] = lengths_[i - 1] + Vec3::Distance(points_[i - 1], points_[i]);
    const float total = lengths_[n - 1];
    const bool tile = strip.GetTextureMode() == LineStrip::TextureMode::Tile;
    const auto base = static_cast<uint32_t>(vertices_.size());
    Vec3 lastSide = Vec3::Right();
    for (size_t i = 0; i < n; ++i) {
        // In a closed strip the first and last entries are the same point, so each looks past the
        // other for its neighbour (n - 2 and 1). Both then get the same tangent and the seam lines
        // up. An open end uses itself as the missing neighbour.
        Vec3 prev = points_[i > 0 ? i - 1 : (strip.Loop() && n > 2 ? n - 2 : 0)];
        Vec3 next = points_[i + 1 < n ? i + 1 : (strip.Loop() && n > 2 ? 1 : n - 1)];
        Vec3 tangent = next - prev;
        if (tangent.SqrLength() < 1e-12f)
            tangent = points_[std::min(i + 1, n - 1)] - points_[i > 0 ? i - 1 : 0];
        Vec3 side = Vec3::Cross(tangent, eye - points_[i]).Normalized();
        // The cross product vanishes where the line points straight at the eye, so the previous
        // point's side is reused to keep the strip's width.
        if (side.SqrLength() == 0.f) side = lastSide;
        lastSide = side;
        // The fraction goes by length, so uneven spacing doesn't bunch the width and colour
        // changes. If all points coincide it goes by position in the list.
        float s = total > 0.f ? lengths_[i] / total : static_cast<float>(i) / static_cast<float>(n - 1);
        float width = math::LerpUnclamped(strip.StartWidth(), strip.EndWidth(), s);
        Color color = Color::Lerp(strip.StartColor(), strip.EndColor(), s);
        // Tiling counts in widths: 6 units along a strip 2 wide gives u = 3, so the texture
        // repeats once per width. Otherwise it is stretched once over the whole strip.
        float u = tile ? (width > 0.f ? lengths_[i] / width : 0.f) : s;
        Vec3 half = side * (width * 0.5f);
        vertices_.push_back({points_[i] - half, {u, 0.f}, color});
        vertices_.push_back({points_[i] + half, {u, 1.f}, color});
    }
    for (uint32_t i = 0; i + 1 < n; ++i) {
        uint32_t a = base + i * 2;
        // a and a + 1 are the two sides at this point, a + 2 and a + 3 those at the next.
        const uint32_t quad[6] = {a, a + 1, a + 3, a, a + 3, a + 2};
        indices_.insert(indices_.end(), quad, quad + 6);
    }
}

// Writes one quad for each particle that shows. Local particles have their position and velocity
// taken to world space, but their size is used as it stands.
void FramePlan::AddParticles(const ParticleSource& emitter, Vec3 eye, Vec3 right, Vec3 up) {
    const auto& particles = emitter.Particles();
    const bool local = emitter.Space() == ParticleSource::SimulationSpace::Local;
    const Mat4 toWorld = emitter.SimulationToWorld();
    const bool stretched = emitter.GetRenderMode() == ParticleSource::RenderMode::Stretched;
    const Material* material = emitter.GetMaterial() ? emitter.GetMaterial().get() : nullptr;
    // Alpha blending depends on the order of drawing, so the farthest must come first; other
    // blends skip the cost of the sort.
    const bool sortBackToFront = material && material->Blend() == BlendMode::Alpha;

    // Indices are sorted instead of the particles, which belong to the emitter and are only read
    // here.
    order_.resize(particles.size());
    for (uint32_t i = 0; i < order_.size(); ++i)
        order_[i] = i;
    if (sortBackToFront) {
        std::sort(order_.begin(), order_.end(), [&](uint32_t a, uint32_t b) {
            Vec3 pa = local ? toWorld.MultiplyPoint3x4(particles[a].position) : particles[a].position;
            Vec3 pb = local ? toWorld.MultiplyPoint3x4(particles[b].position) : particles[b].position;
            return (pa - eye).SqrLength() > (pb - eye).SqrLength();
        });
    }
    // Counts every particle of the source, including those skipped below for having no size or no
    // alpha.
    stats_.particles += static_cast<int>(particles.size());
    vertices_.reserve(vertices_.size() + particles.size() * 4);
    indices_.reserve(indices_.size() + particles.size() * 6);
    for (uint32_t idx : order_) {
        const ParticleSource::Particle& p = particles[idx];
        if (p.size <= 0.f || p.color.a <= 0.f) continue;
        Vec3 c = local ? toWorld.MultiplyPoint3x4(p.position) : p.position;
        float h = p.size * 0.5f;
        Vec3 r, u;
        Vec3 velocity = local ? toWorld.MultiplyVector(p.velocity) : p.velocity;
        float speed = velocity.Length();
        // Below this speed there is no usable direction to stretch along, so the particle is drawn
        // as an ordinary facing quad.
        if (stretched && speed > 1e-4f) {
            Vec3 axis = velocity / speed;
            Vec3 side = Vec3::Cross(axis, eye - c).Normalized();
            // Seen end on, the streak has no side of its own, so the camera's right is used.
            if (side.SqrLength() == 0.f) side = right;
            // Size 0.5 with length scale 2, speed 10 and speed scale 0.1 gives 1 + 1 = 2. Half of
            // that is u, and the centre then moves back by 0.5, so the streak runs from 1.5 behind
            // the particle to 0.5 ahead.
            float length = p.size * emitter.LengthScale() + speed * emitter.SpeedScale();
            r = side * h;
            u = axis * (length * 0.5f);
            c -= u * 0.5f;  // the streak trails behind the particle
        } else {
            // Turns the camera's axes within the screen plane: at 90 degrees r points along up and
            // u along minus right.
            float a = p.rotation * math::kDegToRad;
            float cs = std::cos(a), sn = std::sin(a);
            r = (right * cs + up * sn) * h;
            u = (up * cs - right * sn) * h;
        }
        auto base = static_cast<uint32_t>(vertices_.size());
        // From lower-left round to upper-left, with the uvs to match, so both triangles share the
        // diagonal from the first corner to the third.
        vertices_.push_back({c - r - u, {0.f, 0.f}, p.color});
        vertices_.push_back({c + r - u, {1.f, 0.f}, p.color});
        vertices_.push_back({c + r + u, {1.f, 1.f}, p.color});
        vertices_.push_back({c - r + u, {0.f, 1.f}, p.color});
        const uint32_t quad[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
        indices_.insert(indices_.end(), quad, quad + 6);
    }
}

}  // namespace engine
