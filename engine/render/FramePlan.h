#pragma once
// What to draw in one frame, worked out on the CPU: for every enabled camera (in increasing depth) the
// lights, the sky and the visible mesh renderers, line strips and particles, grouped into batches; then the
// overlay (UI) triangles. Draw calls grow with the number of materials, not of objects:
//   - mesh renderers that share a mesh and a material become one instanced batch (one model matrix each),
//     mirrored ones (a negative scale) in a batch of their own;
//   - line strips and particles become camera-facing quads in one dynamic vertex range per material;
//   - overlay quads batch by texture, material and clip (DrawList2D), flattened so that each pixel is drawn
//     about once (DrawList2D::Flatten).
// A mesh renderer is left out when its bounding sphere or its world box lies outside the view; a mesh batch
// takes only the point lights whose range reaches both. Batches are ordered by render queue; within the opaque queues by material and mesh, and transparent batches
// of one queue from far to near. The GL renderer draws a plan; a benchmark can build one without any GL.
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Mat4.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList2D.h"

namespace engine {

class LineStrip;
class Material;
class Mesh;
class ParticleSource;
class World;

// A vertex of the dynamic geometry (ribbons and particle quads), in world space.
struct PlanVertex {
    Vec3 position;
    Vec2 uv;
    Color color;
};

struct PlanLight {
    bool directional = true;
    Vec3 position;
    Vec3 direction;  // where a directional light shines to (unit)
    Color color;     // times the intensity
    float range = 10.f;
};

struct PlanBatch {
    enum class Kind { Sky, Mesh, Dynamic };
    Kind kind = Kind::Mesh;
    const Material* material = nullptr;
    const Mesh* mesh = nullptr;  // Mesh batches
    uint32_t first = 0;          // Mesh: first instance; Dynamic: first index
    uint32_t count = 0;          // Mesh: instances; Dynamic: indices
    int queue = 2000;
    float distance = 0.f;  // the farthest member from the camera
    // Mesh batches: the instances are mirrored (their matrices have a negative determinant), so their
    // triangles wind the other way on screen and the renderer swaps which winding is the front.
    bool mirrored = false;
    // The point lights that light this batch, nearest first: indices into Lights(). For a mesh batch the
    // nearest lights whose range reaches its instances (instances with other lights are other batches); for
    // ribbons and particles the view's nearest.
    static constexpr int kMaxPointLights = 4;
    uint16_t pointLights[kMaxPointLights] = {0, 0, 0, 0};
    int pointLightCount = 0;
};

struct PlanView {
    const Camera* camera = nullptr;
    Mat4 view;
    Mat4 projection;
    Mat4 viewProjection;
    Vec3 cameraPosition;
    Camera::ClearMode clear = Camera::ClearMode::Sky;
    Color clearColor;
    bool fog = false;
    Color fogColor;
    float fogStart = 0.f;
    float fogEnd = 1.f;
    Color ambientSky;
    Color ambientGround;
    uint32_t firstLight = 0;
    uint32_t lightCount = 0;
    uint32_t firstBatch = 0;
    uint32_t batchCount = 0;
};

class FramePlan {
public:
    struct Stats {
        int meshRenderers = 0;  // drawn
        int culled = 0;         // outside every camera's view
        int lineStrips = 0;
        int particles = 0;
        int overlayQuads = 0;
    };

    // Plans the frame of `world` for a target of width × height pixels (the camera's aspect follows it).
    void Build(World& world, int width, int height);

    const std::vector<PlanView>& Views() const { return views_; }
    const std::vector<PlanBatch>& Batches() const { return batches_; }
    const std::vector<PlanLight>& Lights() const { return lights_; }
    // Model matrices of the mesh batches' instances.
    const std::vector<Mat4>& Instances() const { return instances_; }
    const std::vector<PlanVertex>& DynamicVertices() const { return vertices_; }
    const std::vector<uint32_t>& DynamicIndices() const { return indices_; }
    // The overlays' triangles, drawn over the scene after every camera.
    const DrawList2D& Overlay() const { return overlay_; }

    // One per scene batch of every view and one per overlay batch.
    int DrawCallCount() const { return static_cast<int>(batches_.size() + overlay_.Batches().size()); }
    const Stats& GetStats() const { return stats_; }

private:
    struct MeshItem {
        const Material* material;
        const Mesh* mesh;
        int queue;
        float distance;
        bool mirrored;
        Mat4 model;
        uint64_t lights;  // the chosen point lights, 16 bits each (index + 1, 0 ends the list)
    };
    struct DynamicItem {
        const Material* material;
        int queue;
        const void* source;  // a LineStrip or a ParticleSource
        bool particles;
        float distance;
    };

    void BuildView(World& world, const Camera& camera, float aspect);
    void AddLights(World& world, const Camera& camera, PlanView& view);
    // The nearest point lights of `view` whose range reaches both the bounding sphere and the world box
    // (centre, half sizes) of an object, packed as MeshItem::lights.
    uint64_t LightsReaching(const PlanView& view, Vec3 centre, float radius, Vec3 boxCentre,
                            Vec3 boxExtents) const;
    void AddRibbon(const LineStrip& strip, Vec3 cameraPosition);
    void AddParticles(const ParticleSource& emitter, Vec3 cameraPosition, Vec3 right, Vec3 up);

    std::vector<PlanView> views_;
    std::vector<PlanBatch> batches_;
    std::vector<PlanLight> lights_;
    std::vector<Mat4> instances_;
    std::vector<PlanVertex> vertices_;
    std::vector<uint32_t> indices_;
    DrawList2D overlay_;
    Stats stats_;

    // Scratch, kept to avoid allocating every frame.
    std::vector<MeshItem> meshItems_;
    std::vector<DynamicItem> dynamicItems_;
    std::vector<Vec3> points_;
    std::vector<float> lengths_;
    std::vector<uint32_t> order_;
};

}  // namespace engine
