// The frame plan: batching by material, queue order, culling, ribbons, particles and overlays.
#include <gtest/gtest.h>

#include <set>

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

namespace engine {
namespace {

// Checks how a world is turned into a frame plan: which objects become batches, in what order, and
// with which instances, vertices, lights and views. Each test fills the fixture's world and then
// calls Plan(), which builds a new plan for a 1280 x 720 screen. Changes to the world therefore
// have to come before that call, and particle tests must also step the world first so that their
// bursts go off. The camera is left at the origin looking along +z unless a test moves it, so
// objects with a positive z are ahead of it.
class FramePlanTest : public ::testing::Test {
protected:
    FramePlanTest() {
        world.SetQualityLevel(4);
        GameObject& cam = world.CreateObject("camera");
        camera = &cam.AddComponent<Camera>();
        // A solid clear adds no sky batch, so the batch counts in the tests cover only what each
        // test put in the world.
        camera->SetClear(Camera::ClearMode::SolidColor);
        cube = MeshFactory::Box();
    }

    // Without a mesh argument the renderer gets the shared cube. The returned reference lets a
    // test switch the renderer off or change its object's layer.
    MeshRenderer& Renderer(Vec3 position, MaterialPtr material, MeshPtr mesh = nullptr) {
        GameObject& o = world.CreateObject("thing");
        o.transform().SetPosition(position);
        return o.AddComponent<MeshRenderer>(mesh ? mesh : cube, std::move(material));
    }

    FramePlan Plan() {
        FramePlan plan;
        plan.Build(world, 1280, 720);
        return plan;
    }

    World world;
    Camera* camera = nullptr;
    // Shared by the renderers on purpose: batches are split by mesh as well as by material.
    MeshPtr cube;
};

TEST_F(FramePlanTest, TwoHundredRenderersInFiveMaterialsDrawInFiveCalls) {
    std::vector<MaterialPtr> materials;
    for (int i = 0; i < 5; ++i)
        materials.push_back(Material::Create("Lit"));
    // The grid has 20 columns and 10 rows, with x from -10 to 9 and y from -5 to 4. Materials take
    // turns, so each one gets 200 / 5 = 40 renderers.
    for (int i = 0; i < 200; ++i) {
        // Interleaved, so that creation order alone would not group them.
        Renderer({static_cast<float>(i % 20) - 10.f, static_cast<float>(i / 20) - 5.f, 40.f},
                 materials[static_cast<size_t>(i) % 5]);
    }
    FramePlan plan = Plan();
    EXPECT_EQ(plan.DrawCallCount(), 5);
    EXPECT_EQ(plan.GetStats().meshRenderers, 200);
    ASSERT_EQ(plan.Batches().size(), 5u);
    std::set<const Material*> seen;
    uint32_t instances = 0;
    for (const PlanBatch& b : plan.Batches()) {
        EXPECT_EQ(b.kind, PlanBatch::Kind::Mesh);
        EXPECT_EQ(b.count, 40u);
        seen.insert(b.material);
        instances += b.count;
    }
    // Five batches of 40 could still repeat a material, so the distinct ones are counted as well.
    EXPECT_EQ(seen.size(), 5u);
    // The batch counts must add up to the whole instance list, with none left over.
    EXPECT_EQ(instances, plan.Instances().size());
}

TEST_F(FramePlanTest, MeshesOfOneMaterialBatchPerMesh) {
    MaterialPtr m = Material::Create("Lit");
    MeshPtr sphere = MeshFactory::Icosphere();
    for (int i = 0; i < 10; ++i)
        Renderer({static_cast<float>(i), 0, 20}, m, i % 2 ? sphere : cube);
    // Cubes and spheres alternate in creation order, yet five of each end up in just two calls.
    EXPECT_EQ(Plan().DrawCallCount(), 2);
}

TEST_F(FramePlanTest, MirroredRenderersDrawInBatchesOfTheirOwn) {
    // A negative scale on the renderer or on a parent mirrors; two negative axes turn instead.
    MaterialPtr m = Material::Create("Lit");
    struct Case {
        Vec3 ownScale;
        Vec3 parentScale;
        bool mirrored;
    };
    const Case cases[] = {
        {{1, 1, 1}, {1, 1, 1}, false},   {{-1, 1, 1}, {1, 1, 1}, true},  {{1, 1, 1}, {1, -1, 1}, true},
        {{-1, 1, 1}, {1, -1, 1}, false}, {{1, 1, -2}, {1, 1, 1}, true},
    };
    // The parents stay at the origin and none scales z, so all five children end up at z = 20, in
    // front of the camera.
    for (const Case& c : cases) {
        GameObject& parent = world.CreateObject("parent");
        parent.transform().SetLocalScale(c.parentScale);
        GameObject& child = parent.AddChild("child");
        child.transform().SetLocalPosition({0, 0, 20});
        child.transform().SetLocalScale(c.ownScale);
        child.AddComponent<MeshRenderer>(cube, m);
    }
    FramePlan plan = Plan();
    ASSERT_EQ(plan.Batches().size(), 2u) << "one plain and one mirrored batch of the same mesh and material";
    int plain = 0, mirrored = 0;
    for (const PlanBatch& b : plan.Batches()) {
        (b.mirrored ? mirrored : plain) += static_cast<int>(b.count);
        // A batch owns the instances from first up to, but not including, first + count.
        for (uint32_t i = b.first; i < b.first + b.count; ++i) {
            const Mat4& x = plan.Instances()[i];
            // The triple product of the matrix's three axes is its determinant, which is negative
            // when an odd number of axes is mirrored. A scale of (1, 1, -2) gives -2, while -1 in
            // x under a parent with -1 in y gives +1.
            const float det = Vec3::Dot(Vec3::Cross({x.m[0][0], x.m[0][1], x.m[0][2]}, {x.m[1][0], x.m[1][1], x.m[1][2]}),
                                        {x.m[2][0], x.m[2][1], x.m[2][2]});
            EXPECT_EQ(det < 0.f, b.mirrored);
        }
    }
    // The plain rows are the unscaled one and the one mirrored twice; the other three are mirrored
    // once.
    EXPECT_EQ(plain, 2);
    EXPECT_EQ(mirrored, 3);
}

TEST_F(FramePlanTest, TransparentDrawsAfterOpaqueAndFarBeforeNear) {
    MaterialPtr opaque = Material::Create("Lit");
    MaterialPtr nearGlass = Material::Create("Transparent");
    MaterialPtr farGlass = Material::Create("Transparent");
    MaterialPtr glow = Material::Create("Additive");
    // Creation order is deliberately unlike the drawing order: the glow comes first and the opaque
    // object last.
    Renderer({0, 0, 10}, glow);
    Renderer({0, 0, 8}, nearGlass);
    Renderer({0, 0, 30}, farGlass);
    Renderer({0, 0, 50}, opaque);
    world.Get<RenderSettings>().SetSkyMaterial(
        RenderSettings::CreateSkyMaterial(Color::Blue(), Color::White(), Color::Black()));
    // The sky needs both its material and this clear mode, and it adds the fifth batch.
    camera->SetClear(Camera::ClearMode::Sky);

    FramePlan plan = Plan();
    ASSERT_EQ(plan.Batches().size(), 5u);
    EXPECT_EQ(plan.Batches()[0].kind, PlanBatch::Kind::Sky);
    EXPECT_EQ(plan.Batches()[1].material, opaque.get());
    EXPECT_EQ(plan.Batches()[2].material, farGlass.get());
    EXPECT_EQ(plan.Batches()[3].material, nearGlass.get());
    // The glow at 10 is farther away than the near glass at 8 but still comes after it, so the
    // queue decides before distance does.
    EXPECT_EQ(plan.Batches()[4].material, glow.get());
    for (size_t i = 1; i < plan.Batches().size(); ++i) {
        EXPECT_LE(plan.Batches()[i - 1].queue, plan.Batches()[i].queue);
    }
}

TEST_F(FramePlanTest, OnlyVisibleEnabledRenderersOnTheCamerasLayersAreDrawn) {
    MaterialPtr m = Material::Create("Lit");
    Renderer({0, 0, 10}, m);                    // in view
    Renderer({0, 0, -10}, m);                   // behind the camera
    Renderer({500, 0, 10}, m);                  // far off to the side
    Renderer({0, 0, 5000}, m);                  // beyond the far plane
    Renderer({0, 1, 10}, m).SetEnabled(false);  // switched off
    Renderer({0, 2, 10}, m).gameObject().SetActive(false);
    MeshRenderer& hidden = Renderer({0, -1, 10}, m);  // on a layer the camera leaves out
    hidden.gameObject().SetLayer(5);
    // Every layer bit stays set except bit 5, the hidden renderer's layer.
    camera->SetCullingMask(~(1u << 5));

    FramePlan plan = Plan();
    EXPECT_EQ(plan.GetStats().meshRenderers, 1);
    // Only the renderers behind, to the side and beyond the far plane count as culled. The
    // disabled, inactive and masked-out ones appear in neither number, so seven renderers give 1
    // drawn and 3 culled.
    EXPECT_EQ(plan.GetStats().culled, 3);
    ASSERT_EQ(plan.Instances().size(), 1u);
    // Transforming the zero point gives the instance's position, which shows that the survivor is
    // the one meant to be in view.
    EXPECT_EQ(plan.Instances()[0].MultiplyPoint3x4({}), Vec3(0, 0, 10));
}

// Long flat meshes (a chunk of a city, a ground) whose bounding sphere reaches into the view while their
// box lies wholly outside it are left out; one that reaches into the view is drawn.
TEST_F(FramePlanTest, FlatMeshesOutsideTheViewAreCulledByTheirBox) {
    struct Case {
        const char* what;
        Vec3 size, position;
        bool drawn;
    };
    const Case cases[] = {
        {"a slab behind the camera", {200.f, 1.f, 200.f}, {0.f, 0.f, -110.f}, false},
        {"a strip off to the right", {200.f, 1.f, 40.f}, {160.f, 0.f, 20.f}, false},
        {"a slab reaching past the camera", {200.f, 1.f, 200.f}, {0.f, 0.f, -80.f}, true},
    };
    MaterialPtr m = Material::Create("Lit");
    for (const Case& c : cases) {
        MeshRenderer& r = Renderer(c.position, m, MeshFactory::Box(c.size));
        FramePlan plan = Plan();
        EXPECT_EQ(plan.GetStats().meshRenderers, c.drawn ? 1 : 0) << c.what;
        EXPECT_EQ(plan.GetStats().culled, c.drawn ? 0 : 1) << c.what;
        r.gameObject().SetActive(false);
    }
}

// A lamp inside a wide slab's bounding sphere but out of reach of the slab itself gives it no light.
TEST_F(FramePlanTest, AWideMeshTakesOnlyTheLampsThatReachItsBox) {
    auto lamp = [&](Vec3 at, float range) {
        GameObject& o = world.CreateObject("lamp");
        o.transform().SetPosition(at);
        auto& l = o.AddComponent<Light>();
        l.SetType(Light::Type::Point);
        l.SetRange(range);
    };
    lamp({0.f, 0.f, 80.f}, 9.f);    // 9.5 over the slab's top: in its sphere, short of it
    lamp({15.f, -5.f, 80.f}, 5.f);  // 4.5 over it
    Renderer({0.f, -10.f, 80.f}, Material::Create("Lit"), MeshFactory::Box({40.f, 1.f, 40.f}));
    FramePlan plan = Plan();
    ASSERT_EQ(plan.Batches().size(), 1u);
    const PlanBatch& slab = plan.Batches()[0];
    ASSERT_EQ(slab.pointLightCount, 1);
    EXPECT_FLOAT_EQ(plan.Lights()[slab.pointLights[0]].position.x, 15.f);
}

TEST_F(FramePlanTest, LineStripsOfOneMaterialShareOneBatchOfCameraFacingRibbons) {
    MaterialPtr rail = Material::Create("Additive");
    for (int i = 0; i < 20; ++i) {
        auto& s = world.CreateObject("line").AddComponent<LineStrip>();
        s.SetMaterial(rail);
        s.SetPointCount(3);
        s.SetPosition(0, {-2.f, static_cast<float>(i), 20.f});
        s.SetPosition(1, {0.f, static_cast<float>(i), 20.f});
        s.SetPosition(2, {2.f, static_cast<float>(i), 20.f});
        s.SetWidth(0.5f);
    }
    FramePlan plan = Plan();
    ASSERT_EQ(plan.DrawCallCount(), 1);
    const PlanBatch& b = plan.Batches()[0];
    EXPECT_EQ(b.kind, PlanBatch::Kind::Dynamic);
    EXPECT_EQ(b.count, 20u * 2u * 6u);  // two quads per strip
    // The ribbon lies across the view: its two edges are half the width above and below the points.
    const auto& v = plan.DynamicVertices();
    // Each point has two vertices, and neighbouring quads share them: three points make 6 vertices
    // where two separate quads would need 8. The size is asserted before the elements are read.
    ASSERT_EQ(v.size(), 20u * 6u);
    EXPECT_NEAR(std::fabs(v[0].position.y - v[1].position.y), 0.5f, 1e-4f);
    EXPECT_NEAR(v[0].position.z, 20.f, 1e-4f);
}

TEST_F(FramePlanTest, LoopedStripClosesAndLocalStripFollowsItsObject) {
    GameObject& o = world.CreateObject("ring");
    o.transform().SetPosition({0, 0, 30});
    auto& s = o.AddComponent<LineStrip>();
    // The points are now relative to the object at z = 30. All of them have z = 0, so vertices
    // near 30 show that the object's position was applied.
    s.SetUseWorldSpace(false);
    s.SetLoop(true);
    s.SetPositions({{-1, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, -1, 0}});
    FramePlan plan = Plan();
    ASSERT_EQ(plan.DrawCallCount(), 1);
    EXPECT_EQ(plan.Batches()[0].count, 4u * 6u);  // four segments, the last back to the start
    for (const PlanVertex& v : plan.DynamicVertices())
        EXPECT_NEAR(v.position.z, 30.f, 0.2f);
}

TEST_F(FramePlanTest, ParticlesOfOneMaterialShareOneBatch) {
    MaterialPtr additive = Material::Create("Particles/Additive");
    for (int i = 0; i < 4; ++i) {
        GameObject& o = world.CreateObject("fx");
        o.transform().SetPosition({static_cast<float>(i), 0, 20});
        auto& e = o.AddComponent<ParticleEmitter>();
        e.SetMaterial(additive);
        // With no steady rate the burst is the only source, so the count is exactly 4 * 25 = 100.
        // The ten-second lifetime keeps every particle alive through the single step.
        e.SetRate(0.f);
        e.AddBurst(0.f, 25);
        e.SetStartLifetime(10.f);
    }
    world.Step(1.f / 30.f);
    FramePlan plan = Plan();
    ASSERT_EQ(plan.DrawCallCount(), 1);
    EXPECT_EQ(plan.GetStats().particles, 100);
    // Each particle is a quad of four vertices drawn with six indices, which gives 600 indices
    // over 400 vertices.
    EXPECT_EQ(plan.Batches()[0].count, 100u * 6u);
    EXPECT_EQ(plan.DynamicVertices().size(), 400u);
}

TEST_F(FramePlanTest, BillboardsFaceTheCamera) {
    auto& e = world.CreateObject("fx").AddComponent<ParticleEmitter>();
    e.SetRate(0.f);
    e.AddBurst(0.f, 1);
    // One particle with no speed, from a point shape, stays at the emitter, so the plan holds a
    // single quad.
    e.SetStartSpeed(0.f);
    e.SetStartSize(2.f);
    e.SetShape(ParticleEmitter::Shape::Point);
    e.transform().SetPosition({0, 0, 10});
    // The turn separates facing the camera from facing along world z: a quad fixed to z would give
    // cos 30°, about 0.866, instead of 1.
    camera->transform().SetEulerAngles({0, 30, 0});
    world.Step(1.f / 30.f);
    FramePlan plan = Plan();
    const auto& v = plan.DynamicVertices();
    ASSERT_EQ(v.size(), 4u);
    // Corners 1 and 3 are both neighbours of corner 0, so the cross product of those two sides is
    // the quad's normal. Its sign depends on the winding, which is why the check takes the
    // absolute value.
    Vec3 normal = Vec3::Cross(v[1].position - v[0].position, v[3].position - v[0].position).Normalized();
    EXPECT_NEAR(std::fabs(Vec3::Dot(normal, camera->transform().Forward())), 1.f, 1e-4f);
    EXPECT_NEAR(Vec3::Distance(v[0].position, v[1].position), 2.f, 1e-4f);
}

TEST_F(FramePlanTest, OverlayQuadsBatchByTexture) {
    struct Canvas : Overlay {
        std::vector<TexturePtr> textures;
        void BuildOverlay(DrawList2D& out) override {
            // The quads of one texture are added one after another, giving three runs of ten.
            for (const TexturePtr& t : textures) {
                for (int i = 0; i < 10; ++i) {
                    out.AddRect({static_cast<float>(i) * 10.f, 0, 10, 10}, {0, 0, 1, 1}, Color::White(),
                                t.get());
                }
            }
        }
    } canvas;
    for (int i = 0; i < 3; ++i)
        canvas.textures.push_back(std::make_shared<Texture>(8, 8));
    // The registry is given a pointer to a local object that goes away before the fixture's world
    // does, so it must be removed at the end. The checks in between are EXPECTs, which do not
    // leave the test early and skip that removal.
    world.Get<OverlayRegistry>().Add(&canvas);
    FramePlan plan = Plan();
    EXPECT_EQ(plan.DrawCallCount(), 3);
    EXPECT_EQ(plan.GetStats().overlayQuads, 30);
    world.Get<OverlayRegistry>().Remove(&canvas);
}

TEST_F(FramePlanTest, LightsAreCollectedNearestPointLightsFirstWithinTheBudget) {
    GameObject& sun = world.CreateObject("sun");
    auto& moon = sun.AddComponent<Light>();
    moon.SetIntensity(0.5f);
    // The lamps run from z = 100 down to 45 in steps of 5, so the nearest are the last created and
    // creation order cannot pass for distance order.
    for (int i = 0; i < 12; ++i) {
        GameObject& o = world.CreateObject("lamp");
        o.transform().SetPosition({0, 0, static_cast<float>(100 - i * 5)});
        auto& l = o.AddComponent<Light>();
        l.SetType(Light::Type::Point);
        l.SetRange(2.f);
    }
    world.SetQualityLevel(0);  // two point lights
    FramePlan plan = Plan();
    ASSERT_EQ(plan.Views().size(), 1u);
    // One directional light plus the two point lights allowed at this level. The directional one
    // comes first and does not use up the point-light budget.
    ASSERT_EQ(plan.Views()[0].lightCount, 3u);
    EXPECT_TRUE(plan.Lights()[0].directional);
    // The intensity of 0.5 is already worked into the colour the plan holds.
    EXPECT_FLOAT_EQ(plan.Lights()[0].color.r, 0.5f);
    EXPECT_NEAR(plan.Lights()[1].position.z, 45.f, 1e-4f);
    EXPECT_NEAR(plan.Lights()[2].position.z, 50.f, 1e-4f);
}

// Each mesh batch carries the point lights that reach its instances (nearest first, at most four); instances
// lit alike share a batch, others get their own.
TEST_F(FramePlanTest, MeshBatchesCarryThePointLightsThatReachThem) {
    auto lamp = [&](Vec3 at, float range) {
        GameObject& o = world.CreateObject("lamp");
        o.transform().SetPosition(at);
        auto& l = o.AddComponent<Light>();
        l.SetType(Light::Type::Point);
        l.SetRange(range);
    };
    // Unit cubes (bounding radius about 0.87) on a row at z 80; a lamp's light reaches a cube when the gaps
    // from the lamp to the cube's sphere and to its box are below its range.
    lamp({-20.f, 0.f, 80.f}, 3.f);   // near the first cube only
    lamp({-20.f, 4.f, 80.f}, 3.6f);  // reaches the first cube's box (gap 3.5), not its centre
    lamp({-20.f, 9.f, 80.f}, 3.f);   // out of reach of everything
    for (int i = 0; i < 5; ++i)
        lamp({20.f, static_cast<float>(i) + 1.f, 80.f}, 30.f);  // five reach the cubes at 0, 20 and 21
    auto material = Material::Create("Lit");
    Renderer({-20.f, 0.f, 80.f}, material);
    Renderer({0.f, 0.f, 80.f}, material);  // the five big ones only (gap 19.1 < 30)
    Renderer({20.f, 0.f, 80.f}, material);
    Renderer({21.f, 0.f, 80.f}, material);
    Renderer({-60.f, 0.f, 80.f}, material);  // out of every lamp's reach
    FramePlan plan = Plan();
    ASSERT_EQ(plan.Views().size(), 1u);

    auto lightsOf = [&](float x) {
        for (const PlanBatch& b : plan.Batches()) {
            for (uint32_t i = b.first; i < b.first + b.count; ++i) {
                if (std::abs(plan.Instances()[i].m[3][0] - x) < 1e-3f) {
                    std::vector<Vec3> out;
                    for (int k = 0; k < b.pointLightCount; ++k)
                        out.push_back(plan.Lights()[b.pointLights[k]].position);
                    return std::make_pair(&b, out);
                }
            }
        }
        return std::make_pair(static_cast<const PlanBatch*>(nullptr), std::vector<Vec3>{});
    };
    struct Case {
        float x;
        std::vector<float> lampYs;  // expected lamp heights, nearest first (x tells the lamp's side)
        float lampX;
    };
    const Case cases[] = {
        {-20.f, {0.f, 4.f}, -20.f},           // the near lamp, then the one that only reaches its sphere
        {20.f, {1.f, 2.f, 3.f, 4.f}, 20.f},   // five reach it: the nearest four
        {0.f, {1.f, 2.f, 3.f, 4.f}, 20.f},
        {-60.f, {}, 0.f},
    };
    for (const Case& c : cases) {
        auto [batch, lights] = lightsOf(c.x);
        ASSERT_NE(batch, nullptr) << c.x;
        ASSERT_EQ(lights.size(), c.lampYs.size()) << "cube at x " << c.x;
        for (size_t k = 0; k < lights.size(); ++k) {
            EXPECT_FLOAT_EQ(lights[k].x, c.lampX) << "cube at x " << c.x << ", light " << k;
            EXPECT_FLOAT_EQ(lights[k].y, c.lampYs[k]) << "cube at x " << c.x << ", light " << k;
        }
    }
    // Lit alike, the cubes at 0, 20 and 21 share one instanced batch; the others have batches of their own.
    EXPECT_EQ(lightsOf(20.f).first, lightsOf(21.f).first);
    EXPECT_EQ(lightsOf(0.f).first, lightsOf(21.f).first);
    EXPECT_EQ(lightsOf(20.f).first->count, 3u);
    EXPECT_NE(lightsOf(-20.f).first, lightsOf(20.f).first);
    EXPECT_NE(lightsOf(-20.f).first, lightsOf(-60.f).first);
    EXPECT_EQ(plan.Batches().size(), 3u);
}

TEST_F(FramePlanTest, CamerasDrawInDepthOrderAndADisabledOneNotAtAll) {
    GameObject& second = world.CreateObject("overlay camera");
    auto& top = second.AddComponent<Camera>();
    top.SetDepth(5.f);
    camera->SetDepth(1.f);
    GameObject& third = world.CreateObject("off");
    third.AddComponent<Camera>().SetEnabled(false);
    FramePlan plan = Plan();
    // Three cameras exist, but the disabled one gets no view. Lower depths come first, so depth 1
    // precedes depth 5.
    ASSERT_EQ(plan.Views().size(), 2u);
    EXPECT_EQ(plan.Views()[0].camera, camera);
    EXPECT_EQ(plan.Views()[1].camera, &top);
}

}  // namespace
}  // namespace engine
