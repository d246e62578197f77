// The CPU side of drawing one frame: planning 200 meshes in five materials, 1000 particles, 20 line strips
// and a canvas of 300 overlay quads over four textures, beside the same objects planned one draw call each
// would need. The GL submission itself needs a window and is not timed here.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/render/Camera.h"
#include "engine/render/FramePlan.h"
#include "engine/render/Light.h"
#include "engine/render/LineStrip.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OverlayRegistry.h"
#include "engine/render/RenderSettings.h"

namespace {

using namespace engine;

constexpr int kMeshes = 200;
constexpr int kMaterials = 5;
constexpr int kEmitters = 10;
constexpr int kParticlesEach = 100;
constexpr int kLineStrips = 20;
constexpr int kLinePoints = 50;
constexpr int kQuads = 300;
constexpr int kTextures = 4;

// A canvas's worth of UI: panels, icons and glyphs over four atlases, in runs of one texture as a UI draws
// them.
class FakeCanvas : public Overlay {
public:
    FakeCanvas() {
        for (int i = 0; i < kTextures; ++i)
            textures_.push_back(std::make_shared<Texture>(64, 64));
    }
    void BuildOverlay(DrawList2D& out) override {
        for (int i = 0; i < kQuads; ++i) {
            const Texture* t = textures_[static_cast<size_t>(i * kTextures / kQuads)].get();
            float x = static_cast<float>(i % 30) * 40.f, y = static_cast<float>(i / 30) * 60.f;
            out.AddRect({x, y, 36.f, 24.f}, {0.f, 0.f, 1.f, 1.f}, Color(1.f, 1.f, 1.f, 0.9f), t);
        }
    }

private:
    std::vector<TexturePtr> textures_;
};

struct Scene {
    World world;
    FakeCanvas canvas;
    std::vector<MaterialPtr> materials;

    Scene() {
        world.SetQualityLevel(4);
        GameObject& cam = world.CreateObject("camera");
        cam.AddComponent<Camera>();
        cam.transform().SetPosition({0, 20, -80});
        cam.transform().SetEulerAngles({15, 0, 0});
        world.Get<RenderSettings>().SetSkyMaterial(
            RenderSettings::CreateSkyMaterial(Color::Black(), Color::Blue(), Color::Black()));
        world.CreateObject("moon").AddComponent<Light>();
        MeshPtr rock = MeshFactory::Rock(1.f, 3);
        for (int i = 0; i < kMaterials; ++i)
            materials.push_back(Material::Create("Lit"));
        for (int i = 0; i < kMeshes; ++i) {
            GameObject& o = world.CreateObject("rock");
            o.transform().SetPosition(
                {static_cast<float>(i % 20) * 3.f - 30.f, static_cast<float>(i / 20) * 3.f, 0.f});
            o.AddComponent<MeshRenderer>(rock, materials[static_cast<size_t>(i % kMaterials)]);
        }
        MaterialPtr glow = Material::Create("Particles/Additive");
        for (int i = 0; i < kEmitters; ++i) {
            GameObject& o = world.CreateObject("trail");
            o.transform().SetPosition({static_cast<float>(i) * 5.f - 25.f, 10.f, 0.f});
            auto& e = o.AddComponent<ParticleEmitter>();
            e.SetMaterial(glow);
            e.SetRate(0.f);
            e.AddBurst(0.f, kParticlesEach);
            e.SetStartLifetime(1e6f);
            e.SetSpace(ParticleEmitter::SimulationSpace::World);
        }
        MaterialPtr rail = Material::Create("Additive");
        for (int i = 0; i < kLineStrips; ++i) {
            auto& s = world.CreateObject("line").AddComponent<LineStrip>();
            s.SetMaterial(rail);
            s.SetPointCount(kLinePoints);
            for (int p = 0; p < kLinePoints; ++p) {
                s.SetPosition(p, {static_cast<float>(p) - 25.f, static_cast<float>(i), 5.f});
            }
        }
        world.Get<OverlayRegistry>().Add(&canvas);
        world.Step(1.f / 30.f);  // the bursts go off
    }
    ~Scene() { world.Get<OverlayRegistry>().Remove(&canvas); }
};

void BM_RenderFrame(benchmark::State& state) {
    Scene scene;
    FramePlan plan;
    for (auto _ : state) {
        plan.Build(scene.world, 1280, 720);
        benchmark::DoNotOptimize(plan.DynamicVertices().data());
    }
    state.counters["draw_calls"] = plan.DrawCallCount();
    state.counters["particles"] = plan.GetStats().particles;
    state.counters["meshes"] = plan.GetStats().meshRenderers;
    state.counters["overlay_quads"] = plan.GetStats().overlayQuads;
    // What drawing each object on its own would cost: one call per renderer, emitter, strip and quad run.
    state.counters["unbatched_calls"] = kMeshes + kEmitters + kLineStrips + kQuads + 1;
}
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMicrosecond);

// The same frame lit by eight point lights over the rocks: each rock's batch takes the nearest that reach it
// (the choice is made per object on the CPU), so the batches split by the lights they share.
void BM_RenderFrameWithPointLights(benchmark::State& state) {
    Scene scene;
    for (int i = 0; i < 8; ++i) {
        GameObject& o = scene.world.CreateObject("lamp");
        o.transform().SetPosition({static_cast<float>(i) * 8.f - 30.f, 15.f, -2.f});
        auto& l = o.AddComponent<Light>();
        l.SetType(Light::Type::Point);
        l.SetRange(12.f);
    }
    FramePlan plan;
    for (auto _ : state) {
        plan.Build(scene.world, 1280, 720);
        benchmark::DoNotOptimize(plan.Batches().data());
    }
    state.counters["draw_calls"] = plan.DrawCallCount();
    state.counters["meshes"] = plan.GetStats().meshRenderers;
}
BENCHMARK(BM_RenderFrameWithPointLights)->Unit(benchmark::kMicrosecond);

// The particles' share of the frame: 1000 living particles advancing one frame.
void BM_ParticleAdvance(benchmark::State& state) {
    Scene scene;
    float dt = 1.f / 30.f;
    for (auto _ : state) {
        scene.world.Step(dt);
    }
    state.SetItemsProcessed(state.iterations() * kEmitters * kParticlesEach);
}
BENCHMARK(BM_ParticleAdvance)->Unit(benchmark::kMicrosecond);

}  // namespace
