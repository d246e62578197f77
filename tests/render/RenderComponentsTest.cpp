// Line strip points, mesh renderer tints and materials, quality levels.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/LineStrip.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"

namespace engine {
namespace {

// Checks components, materials and settings by writing through their public calls and reading the
// result back. Tests that need components make a World of their own, so no object carries over
// from one to the next. Where sharing matters, pointers and ids are compared as well as values,
// since two equal materials or settings could still be separate objects.
TEST(LineStripTest, PointWritesAndReads) {
    World world;
    auto& s = world.CreateObject("line").AddComponent<LineStrip>();
    EXPECT_EQ(s.PointCount(), 0);
    s.SetPointCount(3);
    s.SetPosition(0, {1, 2, 3});
    s.SetPosition(2, {4, 5, 6});
    EXPECT_EQ(s.GetPosition(0), Vec3(1, 2, 3));
    // Point 1 was never written: the points that SetPointCount adds start at the origin.
    EXPECT_EQ(s.GetPosition(1), Vec3());
    EXPECT_EQ(s.GetPosition(2), Vec3(4, 5, 6));
    // Out of range: ignored on write, the origin on read.
    s.SetPosition(3, {9, 9, 9});
    s.SetPosition(-1, {9, 9, 9});
    EXPECT_EQ(s.PointCount(), 3);
    EXPECT_EQ(s.GetPosition(3), Vec3());
    // Growing keeps the points, shrinking drops the last ones, a negative count empties it.
    s.SetPointCount(5);
    EXPECT_EQ(s.GetPosition(2), Vec3(4, 5, 6));
    s.SetPointCount(1);
    EXPECT_EQ(s.PointCount(), 1);
    EXPECT_EQ(s.GetPosition(0), Vec3(1, 2, 3));
    s.SetPointCount(-4);
    EXPECT_EQ(s.PointCount(), 0);
}

TEST(LineStripTest, LocalPointsMoveWithTheirObject) {
    World world;
    GameObject& o = world.CreateObject("line");
    auto& s = o.AddComponent<LineStrip>();
    // The strip has no points yet, so SetPositions sets the count along with the points.
    s.SetPositions({{1, 0, 0}, {0, 0, 1}});
    std::vector<Vec3> out;
    s.WorldPositions(out);
    EXPECT_EQ(out[0], Vec3(1, 0, 0));  // world space: as written
    s.SetUseWorldSpace(false);
    o.transform().SetPosition({0, 10, 0});
    o.transform().SetEulerAngles({0, 90, 0});  // +x turns to −z
    // The vector still holds two points from the first call; out[0] must now be the new position,
    // so WorldPositions replaces the contents rather than appending to them.
    s.WorldPositions(out);
    // The 90 degree turn takes (1, 0, 0) to (0, 0, -1) and the object's position lifts it to (0,
    // 10, -1). The tolerance covers rounding in the rotation.
    EXPECT_NEAR(out[0].x, 0.f, 1e-5f);
    EXPECT_NEAR(out[0].y, 10.f, 1e-5f);
    EXPECT_NEAR(out[0].z, -1.f, 1e-5f);
}

TEST(MeshRendererTest, TintIsTheMaterialsColourAndOwnMaterialSeparatesIt) {
    World world;
    MaterialPtr shared = Material::Create("Lit");
    auto& a = world.CreateObject("a").AddComponent<MeshRenderer>(MeshFactory::Box(), shared);
    auto& b = world.CreateObject("b").AddComponent<MeshRenderer>(MeshFactory::Box(), shared);
    EXPECT_EQ(a.TintKind(), Tintable::Kind::Material);
    // The tint is written into the material itself, under "_Color", so b turns red without being
    // touched.
    a.SetTint(Color::Red());
    EXPECT_EQ(shared->GetColor("_Color"), Color::Red());
    EXPECT_EQ(b.Tint(), Color::Red());

    // OwnMaterial gives b its own copy before the colour is set, so green never reaches the shared
    // material and a stays red.
    b.OwnMaterial().SetMainColor(Color::Green());
    EXPECT_NE(b.GetMaterial().get(), shared.get());
    EXPECT_NE(b.GetMaterial()->Id(), shared->Id());
    EXPECT_EQ(a.Tint(), Color::Red());
    EXPECT_EQ(b.Tint(), Color::Green());
    EXPECT_EQ(&b.OwnMaterial(), b.GetMaterial().get());  // a second call keeps the same copy
}

TEST(MeshRendererTest, WorldBoundsFollowTheTransform) {
    World world;
    GameObject& o = world.CreateObject("tower");
    auto& r = o.AddComponent<MeshRenderer>(MeshFactory::Box({2, 10, 2}), Material::Create("Lit"));
    o.transform().SetPosition({5, 5, 0});
    o.transform().SetEulerAngles({0, 0, 90});  // lying on its side
    // A quarter turn about z swaps the box's x and y extents, from 2 by 10 to 10 by 2, while its
    // centre stays on the object at x 5.
    Bounds b = r.WorldBounds();
    EXPECT_NEAR(b.center.x, 5.f, 1e-4f);
    EXPECT_NEAR(b.Size().x, 10.f, 1e-3f);
    EXPECT_NEAR(b.Size().y, 2.f, 1e-3f);
}

TEST(MaterialTest, CloneCopiesPropertiesUnderANewId) {
    MaterialPtr m = Material::Create("Additive");
    m->SetFloat("_Glow", 2.f);
    m->SetTextureOffset("_MainTex", {0.5f, 0});
    MaterialPtr c = m->Clone();
    EXPECT_NE(c->Id(), m->Id());
    EXPECT_EQ(c->ShaderName(), "Additive");
    EXPECT_EQ(c->Blend(), BlendMode::Additive);
    EXPECT_FLOAT_EQ(c->GetFloat("_Glow"), 2.f);
    EXPECT_EQ(c->GetTextureOffset("_MainTex"), Vec2(0.5f, 0));
    // Written after the copy, to show that the clone holds its own values: the source must still
    // read 2.
    c->SetFloat("_Glow", 0.f);
    EXPECT_FLOAT_EQ(m->GetFloat("_Glow"), 2.f);
}

TEST(RenderSettingsTest, SkyMaterialCarriesItsGradientStarsAndRotation) {
    MaterialPtr sky = RenderSettings::CreateSkyMaterial(Color::Blue(), Color::White(), Color::Black(), 0.7f);
    EXPECT_EQ(sky->ShaderName(), "Sky");
    EXPECT_EQ(sky->GetColor("_TopColor"), Color::Blue());
    EXPECT_EQ(sky->GetColor("_HorizonColor"), Color::White());
    EXPECT_FLOAT_EQ(sky->GetFloat("_StarDensity"), 0.7f);
    EXPECT_TRUE(sky->HasFloat("_Rotation"));
    // Batches are drawn in ascending queue order, so the lower queue puts the sky behind the
    // opaque meshes.
    EXPECT_LT(sky->RenderQueue(), Material::Create("Lit")->RenderQueue());
}

TEST(QualitySettingsTest, HigherLevelsNeverLookWorse) {
    // Comparing the neighbours 0-1, 1-2, 2-3 and 3-4 is enough to order all five levels; equal
    // values pass.
    for (int level = 1; level <= 4; ++level) {
        const QualitySettings& lo = QualitySettings::ForLevel(level - 1);
        const QualitySettings& hi = QualitySettings::ForLevel(level);
        EXPECT_GE(hi.particleBudget, lo.particleBudget);
        EXPECT_GE(hi.smoothEdges, lo.smoothEdges);
        EXPECT_GE(hi.glow, lo.glow);
        EXPECT_GE(hi.maxPointLights, lo.maxPointLights);
    }
    EXPECT_FALSE(QualitySettings::ForLevel(0).GlowOn());
    EXPECT_TRUE(QualitySettings::ForLevel(2).GlowOn());
    EXPECT_LE(QualitySettings::ForLevel(4).glow, 1.f) << "never stronger than the glow itself";
    // Levels outside 0 to 4 clamp to the nearest end. Comparing addresses shows that the very same
    // entry comes back, not an equal copy.
    EXPECT_EQ(&QualitySettings::ForLevel(-3), &QualitySettings::ForLevel(0));
    EXPECT_EQ(&QualitySettings::ForLevel(99), &QualitySettings::ForLevel(4));
}

}  // namespace
}  // namespace engine
