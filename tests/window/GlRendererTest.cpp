// The OpenGL renderer in a real (hidden) window: the world reaches the screen the right way round. Skips when
// there is no display to open a window on.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/backends/gl/GlRenderer.h"
#include "engine/backends/sdl/SdlWindow.h"
#include "engine/core/World.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"

namespace {

using namespace engine;

class GlRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        SdlWindow::Options options;
        options.hidden = true;
        options.width = 320;
        options.height = 180;
        std::string error;
        window_ = SdlWindow::Open(options, &error);
        if (!window_) GTEST_SKIP() << error;
        renderer_ = GlRenderer::Create(window_.get(), &error);
        ASSERT_NE(renderer_, nullptr) << error;
    }

    void Cube(Vec3 at, Color c) {
        GameObject& g = world_.CreateObject("cube");
        g.transform().SetPosition(at);
        auto& r = g.AddComponent<MeshRenderer>();
        r.SetMesh(MeshFactory::Box({2, 2, 2}));
        auto m = Material::Create("Unlit");
        m->SetMainColor(c);
        r.SetMaterial(m);
    }

    World world_;
    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<GlRenderer> renderer_;
};

TEST_F(GlRendererTest, RightIsRightAndUpIsUp) {
    GameObject& cam = world_.CreateObject("camera");
    auto& camera = cam.AddComponent<Camera>();
    camera.SetClear(Camera::ClearMode::SolidColor);
    camera.SetBackgroundColor(Color::Black());
    Cube({4, 0, 12}, Color::Red());    // to the camera's right
    Cube({-4, 0, 12}, Color::Blue());  // to its left
    Cube({0, 3, 12}, Color::Green());  // above
    world_.Step(1.f / 30.f);
    renderer_->Render(world_, 320, 180);
    Bitmap shot = renderer_->Capture();
    ASSERT_EQ(shot.Width(), 320);
    ASSERT_EQ(shot.Height(), 180);
    auto at = [&](float fx, float fyFromTop) {
        return shot.GetPixel(static_cast<int>(fx * 320.f), static_cast<int>(fyFromTop * 180.f));
    };
    // The camera looks along +z with a 60 degree vertical field: x = ±4 at z = 12 lands near a quarter of the
    // width from either edge, y = 3 near the top third.
    Color right = at(0.5f + 0.5f * (4.f / 12.f) / std::tan(30.f * 0.0174533f) / (320.f / 180.f), 0.5f);
    Color left = at(0.5f - 0.5f * (4.f / 12.f) / std::tan(30.f * 0.0174533f) / (320.f / 180.f), 0.5f);
    Color up = at(0.5f, 0.5f - 0.5f * (3.f / 12.f) / std::tan(30.f * 0.0174533f));
    EXPECT_GT(right.r, 0.5f);
    EXPECT_LT(right.b, 0.3f);
    EXPECT_GT(left.b, 0.5f);
    EXPECT_LT(left.r, 0.3f);
    EXPECT_GT(up.g, 0.5f);
    EXPECT_LT(at(0.5f, 0.9f).g + at(0.5f, 0.9f).r + at(0.5f, 0.9f).b, 0.3f);  // nothing below
    EXPECT_GT(renderer_->DrawCalls(), 0);
}

}  // namespace
