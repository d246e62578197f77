// The OpenGL renderer in a real (hidden) window: the world reaches the screen the right way round. Skips when
// there is no display to open a window on.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/backends/gl/GlRenderer.h"
#include "engine/backends/gl/GlShaderLibrary.h"
#include "engine/backends/sdl/SdlWindow.h"
#include "engine/core/World.h"
#include "engine/render/Bitmap.h"
#include "engine/render/FrameStats.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneResolution.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

using namespace engine;

// A camera at the origin looking along +z over a black background.
Camera& BlackCamera(World& world) {
    auto& camera = world.CreateObject("camera").AddComponent<Camera>();
    camera.SetClear(Camera::ClearMode::SolidColor);
    camera.SetBackgroundColor(Color::Black());
    return camera;
}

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

    // A canvas over the whole 320 × 180 frame, in window pixels.
    GameObject& Canvas() {
        world_.screen().width = 320;
        world_.screen().height = 180;
        GameObject& g = world_.CreateObject("Canvas");
        RectTransform::Of(g);
        g.AddComponent<engine::Canvas>().SetConstantScale(1.f);
        return g;
    }
    Image& Box(GameObject& canvas, Rect r) {
        GameObject& g = canvas.AddChild("Box");
        RectTransform::Of(g).Place(Anchor::BottomLeft, {r.x, r.y}, {r.width, r.height});
        return g.AddComponent<Image>();
    }

    World world_;
    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<GlRenderer> renderer_;
};

TEST_F(GlRendererTest, RightIsRightAndUpIsUp) {
    BlackCamera(world_);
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

namespace {

// The mean and the spread of the grey level over a rectangle of a capture (rows from the top).
struct Stats {
    float mean = 0.f;
    float deviation = 0.f;
};
Stats Measure(const Bitmap& shot, int x0, int y0, int x1, int y1) {
    double sum = 0.0, squares = 0.0;
    int n = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            Color c = shot.GetPixel(x, y);
            double v = static_cast<double>(c.r + c.g + c.b) / 3.0;
            sum += v;
            squares += v * v;
            ++n;
        }
    }
    Stats s;
    s.mean = static_cast<float>(sum / n);
    const double mean = sum / n;
    s.deviation = static_cast<float>(std::sqrt(std::max(squares / n - mean * mean, 0.0)));
    return s;
}

}  // namespace

TEST_F(GlRendererTest, ABlurredBackdropIsSmoothAndKeepsTheMeanOfWhatIsBehind) {
    BlackCamera(world_);
    // Behind the panel: a regular grid of single bright pixels and, on the right, a hard black-white edge:
    // the pattern a blur with gaps between its taps would leave showing.
    auto dots = std::make_shared<Texture>(320, 180, "dots");
    dots->filter = Texture::Filter::Nearest;
    dots->Fill(Color::Black());
    for (int y = 0; y < 180; ++y) {
        for (int x = 0; x < 320; ++x) {
            if (x >= 240) {
                dots->SetPixel(x, y, x >= 280 ? Color::White() : Color::Black());
            } else if (x % 4 == 0 && y % 4 == 0) {
                dots->SetPixel(x, y, Color::White());
            }
        }
    }
    dots->MarkChanged();
    GameObject& canvas = Canvas();
    Box(canvas, {0, 0, 320, 180}).SetSprite(Sprite::FromTexture(dots));
    Image& panel = Box(canvas, {20, 20, 290, 140});
    panel.SetBlurredBackdrop(5.f);
    world_.Step(1.f / 30.f);
    renderer_->Render(world_, 320, 180);
    Bitmap shot = renderer_->Capture();
    ASSERT_EQ(shot.Width(), 320);

    const Stats outside = Measure(shot, 0, 0, 16, 180);
    const Stats inside = Measure(shot, 60, 50, 200, 130);
    EXPECT_GT(outside.deviation, 0.2f) << "the dots are sharp outside the panel";
    EXPECT_LT(inside.deviation, 0.01f) << "no dot grid shows through the blur";
    EXPECT_NEAR(inside.mean, 1.f / 16.f, 0.015f) << "the blur keeps the picture's brightness";
    // Across the hard edge at x = 280 the blurred picture climbs smoothly from dark to light.
    float last = -1.f;
    int steps = 0;
    for (int x = 250; x <= 300; x += 2) {
        float v = shot.GetPixel(x, 90).r;
        EXPECT_GE(v, last - 0.02f) << x;
        if (v > 0.1f && v < 0.9f) ++steps;
        last = v;
    }
    EXPECT_GE(steps, 5) << "a gradient, not a jump";
    EXPECT_GT(renderer_->DrawCalls(), 4);
}

TEST_F(GlRendererTest, TheFrameTimeOverlayShowsItsPanelWhileVisible) {
    GameObject& cam = world_.CreateObject("camera");
    auto& camera = cam.AddComponent<Camera>();
    camera.SetClear(Camera::ClearMode::SolidColor);
    camera.SetBackgroundColor(Color::White());
    world_.screen().width = 320;
    world_.screen().height = 180;
    world_.SetPresenter(renderer_.get());
    world_.Step(1.f / 30.f);  // the renderer takes the figures from here on
    FrameStats* stats = world_.Find<FrameStats>();
    ASSERT_NE(stats, nullptr);
    const int callsHidden = stats->Mean().drawCalls;
    // The panel's upper right part: dark while shown, the white clear colour while hidden (the vignette
    // dims the corners a little).
    auto panel = [&] {
        Bitmap shot = renderer_->Capture();
        return shot.GetPixel(300, 40);
    };
    EXPECT_GT(panel().r, 0.8f);
    stats->SetVisible(true);
    world_.Step(1.f / 30.f);
    EXPECT_LT(panel().r, 0.35f);
    EXPECT_GT(stats->Mean().drawCalls, callsHidden);
    stats->SetVisible(false);
    world_.Step(1.f / 30.f);
    EXPECT_GT(panel().r, 0.8f);
}

// Coverage textures (white with alpha, as glyph pages are) are kept as one channel on the GPU; they must still
// read as white with their alpha, and a coloured texture as its colours.
TEST_F(GlRendererTest, CoverageAndColouredTexturesBothDrawAsTheyAre) {
    BlackCamera(world_);
    auto coverage = std::make_shared<Texture>(64, 1, "coverage");
    auto coloured = std::make_shared<Texture>(64, 1, "coloured");
    coverage->filter = coloured->filter = Texture::Filter::Nearest;
    for (int x = 0; x < 64; ++x) {
        coverage->SetPixel(x, 0, Color(1.f, 1.f, 1.f, static_cast<float>(x) / 63.f));
        coloured->SetPixel(x, 0, Color(1.f, 0.f, 0.f, 1.f));
    }
    coverage->MarkChanged();
    coloured->MarkChanged();
    GameObject& canvas = Canvas();
    Box(canvas, {0, 100, 320, 40}).SetSprite(Sprite::FromTexture(coverage));
    Box(canvas, {0, 20, 320, 40}).SetSprite(Sprite::FromTexture(coloured));
    world_.Step(1.f / 30.f);
    renderer_->Render(world_, 320, 180);
    Bitmap shot = renderer_->Capture();
    // Rows from the top: the coverage strip at y 40 to 80, the red one at y 120 to 160.
    const Color faint = shot.GetPixel(40, 60), strong = shot.GetPixel(280, 60), red = shot.GetPixel(160, 140);
    EXPECT_LT(faint.r, 0.3f);
    EXPECT_GT(strong.r, 0.75f);
    EXPECT_NEAR(strong.r, strong.b, 0.05f) << "white, not tinted";
    EXPECT_NEAR(strong.g, strong.b, 0.05f);
    EXPECT_GT(red.r, 0.75f);
    EXPECT_LT(red.g, 0.1f);
    // The coverage strip turns coloured: the same texture is kept with all four channels from then on.
    for (int x = 0; x < 64; ++x)
        coverage->SetPixel(x, 0, Color(0.f, 0.f, 1.f, 1.f));
    coverage->MarkChanged();
    world_.Step(1.f / 30.f);
    renderer_->Render(world_, 320, 180);
    const Color blue = renderer_->Capture().GetPixel(40, 60);
    EXPECT_GT(blue.b, 0.75f);
    EXPECT_LT(blue.r, 0.1f);
}

namespace {

// What one surface program draws, against the light worked out by hand: lit faces at every quality (per
// pixel, and per vertex at the low ones), point lights only where they reach, fog towards its colour or
// fading out for additive things.
struct SurfaceCase {
    const char* name;
    int quality;
    const char* shader;
    BlendMode blend;
    bool pointLight;  // a white point light of range 3 one unit in front of the face
    float distance;   // of the face from the camera (the fog ends at 30)
    float expected;   // the grey of the face's middle pixel, 0 to 1
};

}  // namespace

TEST_F(GlRendererTest, EachSurfaceProgramDrawsTheLightItsMaterialAndFrameCallFor) {
    // Ambient 0.2 from the sky and 0.1 from the ground: 0.15 on a face that looks sideways. A directional
    // light of 0.6 straight onto the face; a material of grey 0.5 without specular: 0.5 × (0.15 + 0.6).
    const float lit = 0.5f * (0.15f + 0.6f);
    // The point light one unit from the face, range 3: (1 − 1/3)² of white.
    const float lamp = 0.5f * (1.f - 1.f / 3.f) * (1.f - 1.f / 3.f);
    const SurfaceCase cases[] = {
        {"lit, per pixel", 4, "Lit", BlendMode::Opaque, false, 6.f, lit},
        {"lit, per vertex", 0, "Lit", BlendMode::Opaque, false, 6.f, lit},
        {"lit with a point light, per pixel", 4, "Lit", BlendMode::Opaque, true, 6.f, lit + lamp},
        {"lit with a point light, per vertex", 0, "Lit", BlendMode::Opaque, true, 6.f, lit + lamp},
        {"unlit", 2, "Unlit", BlendMode::Opaque, false, 6.f, 0.5f},
        {"unlit in the fog", 0, "Unlit", BlendMode::Opaque, false, 40.f, 0.25f},   // all fog colour
        {"additive in the fog", 1, "Additive", BlendMode::Additive, false, 40.f, 0.f},  // faded out
    };
    for (const SurfaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        world.SetQualityLevel(c.quality);
        auto& settings = world.Get<RenderSettings>();
        settings.SetAmbientColor(Color(0.2f, 0.2f, 0.2f, 1.f));  // the ground takes half
        settings.SetFogEnabled(true);
        settings.SetFogColor(Color(0.25f, 0.25f, 0.25f, 1.f));
        settings.SetFogStart(20.f);
        settings.SetFogEnd(30.f);
        Camera& camera = BlackCamera(world);
        GameObject& sun = world.CreateObject("sun");  // shines along +z, onto the face that looks at the camera
        sun.AddComponent<Light>().SetIntensity(0.6f);
        if (c.pointLight) {
            GameObject& l = world.CreateObject("lamp");
            l.transform().SetPosition({0.f, 0.f, c.distance - 1.f});
            auto& point = l.AddComponent<Light>();
            point.SetType(Light::Type::Point);
            point.SetRange(3.f);
        }
        // A wall much wider than the view, so its middle is a flat face whatever is lit per vertex.
        GameObject& wall = world.CreateObject("wall");
        wall.transform().SetPosition({0.f, 0.f, c.distance + 0.5f});
        auto& r = wall.AddComponent<MeshRenderer>();
        r.SetMesh(MeshFactory::Box({0.5f, 0.5f, 1.f}));
        wall.transform().SetLocalScale({4.f * c.distance, 4.f * c.distance, 1.f});
        if (c.pointLight) {
            // Per vertex, the corners are far beyond the lamp's reach: a small wall of its own that the lamp
            // lights at its corners as it does at its middle.
            wall.transform().SetLocalScale({1.f, 1.f, 1.f});
            r.SetMesh(MeshFactory::Box({0.01f, 0.01f, 1.f}));
            camera.SetFieldOfView(0.05f);
        }
        auto m = Material::Create(c.shader);
        m->SetMainColor(Color(0.5f, 0.5f, 0.5f, 1.f));
        m->SetFloat("_Specular", 0.f);
        m->SetBlend(c.blend);
        r.SetMaterial(m);
        world.Step(1.f / 30.f);
        auto renderer = GlRenderer::Create(window_.get(), nullptr);
        ASSERT_NE(renderer, nullptr);
        renderer->Render(world, 320, 180);
        Bitmap shot = renderer->Capture();
        ASSERT_EQ(shot.Width(), 320);
        const Color middle = shot.GetPixel(160, 90);
        EXPECT_NEAR(middle.r, c.expected, 2.5f / 255.f);
        EXPECT_NEAR(middle.g, c.expected, 2.5f / 255.f);
        EXPECT_NEAR(middle.b, c.expected, 2.5f / 255.f);
    }
}

// At half the scene resolution the frame is still the window's size, a hard edge of the scene stays within
// a few pixels of sharp (bilinear at the low qualities, Catmull-Rom at the high), and the UI keeps its exact
// pixel edges.
TEST_F(GlRendererTest, AHalfResolutionSceneIsUpscaledUnderAFullResolutionUi) {
    for (int quality : {0, 4}) {
        SCOPED_TRACE(quality);
        World world;
        world.SetQualityLevel(quality);
        world.Get<SceneResolution>().SetFixed(0.5f);
        world.screen().width = 320;
        world.screen().height = 180;
        BlackCamera(world);
        // A white wall over the right half of the view, its edge at the middle column.
        GameObject& wall = world.CreateObject("wall");
        wall.transform().SetPosition({10.f, 0.f, 10.f});
        auto& r = wall.AddComponent<MeshRenderer>();
        r.SetMesh(MeshFactory::Box({20.f, 40.f, 1.f}));
        auto m = Material::Create("Unlit");
        m->SetMainColor(Color::White());
        r.SetMaterial(m);
        GameObject& canvas = world.CreateObject("Canvas");
        RectTransform::Of(canvas);
        canvas.AddComponent<engine::Canvas>().SetConstantScale(1.f);
        GameObject& box = canvas.AddChild("Box");
        RectTransform::Of(box).Place(Anchor::BottomLeft, {31.f, 21.f}, {41.f, 17.f});
        box.AddComponent<Image>().SetColor(Color::Red());
        world.Step(1.f / 30.f);
        auto renderer = GlRenderer::Create(window_.get(), nullptr);
        ASSERT_NE(renderer, nullptr);
        renderer->Render(world, 320, 180);
        Bitmap shot = renderer->Capture();
        ASSERT_EQ(shot.Width(), 320);
        ASSERT_EQ(shot.Height(), 180);
        // The scene's edge: dark a few pixels left of the middle, bright a few right of it.
        int dark = 0, bright = 0;
        for (int x = 150; x < 170; ++x) {
            const float v = shot.GetPixel(x, 90).g;
            if (v < 0.1f) ++dark;
            if (v > 0.9f) ++bright;
        }
        EXPECT_GE(dark + bright, 16) << "more than four pixels of blur across the edge";
        EXPECT_GE(dark, 7);
        EXPECT_GE(bright, 7);
        // The UI box: 41 × 17 window pixels from (31, 21) up, rows of the capture from the top.
        auto red = [&](int x, int yUp) {
            const Color c = shot.GetPixel(x, 179 - yUp);
            return c.r > 0.9f && c.g < 0.1f;
        };
        EXPECT_TRUE(red(31, 21));
        EXPECT_TRUE(red(71, 37));
        EXPECT_FALSE(red(30, 21));
        EXPECT_FALSE(red(72, 37));
        EXPECT_FALSE(red(31, 38));
    }
}

// The top qualities smooth the scene's edges after it is drawn: a slanted edge between a white wall and the
// black behind it gets grey pixels at the corners of its staircase (a step every seven rows or so), where a
// middle quality leaves every pixel white or black; the flat parts on either side keep their colour.
TEST_F(GlRendererTest, TheTopQualitiesSmoothASlantedEdgeAndLeaveFlatPartsAlone) {
    for (int quality : {2, 3, 4}) {
        SCOPED_TRACE(quality);
        World world;
        world.SetQualityLevel(quality);
        world.Get<SceneResolution>().SetFixed(1.f);
        BlackCamera(world);
        // A white wall over the right of the view, its left edge leaning about eight degrees off the vertical.
        GameObject& wall = world.CreateObject("wall");
        wall.transform().SetPosition({10.f, 0.f, 10.f});
        wall.transform().SetRotation(Quat::Euler(0.f, 0.f, 8.f));
        auto& r = wall.AddComponent<MeshRenderer>();
        r.SetMesh(MeshFactory::Box({20.f, 40.f, 1.f}));
        auto m = Material::Create("Unlit");
        m->SetMainColor(Color::White());
        m->SetFloat("_Glow", 0.f);
        r.SetMaterial(m);
        world.Step(1.f / 30.f);
        auto renderer = GlRenderer::Create(window_.get(), nullptr);
        ASSERT_NE(renderer, nullptr);
        renderer->Render(world, 320, 180);
        Bitmap shot = renderer->Capture();
        ASSERT_EQ(shot.Width(), 320);
        int smoothedRows = 0;
        for (int y = 60; y < 120; ++y) {
            bool grey = false;
            for (int x = 120; x < 200; ++x) {
                const float v = shot.GetPixel(x, y).g;
                grey = grey || (v > 0.1f && v < 0.85f);
            }
            smoothedRows += grey ? 1 : 0;
        }
        if (quality >= 3) {
            EXPECT_GE(smoothedRows, 12) << "of 60 rows across the edge";
        } else {
            EXPECT_EQ(smoothedRows, 0);
        }
        EXPECT_LT(shot.GetPixel(110, 90).g, 0.01f) << "the black left of the edge";
        EXPECT_GT(shot.GetPixel(220, 90).g, 0.97f) << "the wall right of it";
    }
}

namespace {

// A 2 × 2 quad at (x, 0, 5) in front of the camera, its vertices in `color`, textured left to right.
void ColouredQuad(World& world, float x, Color color, const TexturePtr& texture) {
    MeshPtr mesh = MeshFactory::Quad(2.f, 2.f);
    mesh->colors.assign(mesh->positions.size(), color);
    mesh->MarkChanged();
    GameObject& g = world.CreateObject("quad");
    g.transform().SetPosition({x, 0.f, 5.f});
    auto& r = g.AddComponent<MeshRenderer>();
    r.SetMesh(mesh);
    auto m = Material::Create("Unlit");
    m->SetTexture("_MainTex", texture);
    r.SetMaterial(m);
}

}  // namespace

// Vertex colours a byte holds exactly go to the GPU as bytes, others as floats: either way the shader reads
// the same colour, and the position and uv beside it stay where they were.
TEST_F(GlRendererTest, VertexColoursReachTheShaderAsTheyAreInEitherLayout) {
    BlackCamera(world_);
    world_.Get<RenderSettings>().SetFogEnabled(false);
    // Two texels: white on the left of the quad, half grey on the right.
    auto texture = std::make_shared<Texture>(2, 1, "halves");
    texture->filter = Texture::Filter::Nearest;
    texture->SetPixel(0, 0, Color::White());
    texture->SetPixel(1, 0, Color(128.f / 255.f, 128.f / 255.f, 128.f / 255.f, 1.f));
    texture->MarkChanged();
    const Color bytes(140.f / 255.f, 60.f / 255.f, 200.f / 255.f, 1.f);
    const Color floats(0.55f, 0.235f, 0.785f, 1.f);  // between bytes
    ColouredQuad(world_, -1.2f, bytes, texture);
    ColouredQuad(world_, 1.2f, floats, texture);
    world_.Step(1.f / 30.f);
    renderer_->Render(world_, 320, 180);
    const Bitmap shot = renderer_->Capture();
    // x = ±1.2 ± 0.5 at z = 5 (60 degrees high, 320 × 180): the middles of each quad's halves.
    const float pixelsPerUnit = 90.f / (5.f * std::tan(30.f * 0.0174533f));
    auto at = [&](float x) { return shot.GetPixel(static_cast<int>(160.f + x * pixelsPerUnit), 90); };
    struct Half {
        const char* name;
        float x;
        Color color;
        float texel;
    };
    const Half halves[] = {
        {"bytes, white texel", -1.7f, bytes, 1.f},
        {"bytes, grey texel", -0.7f, bytes, 128.f / 255.f},
        {"floats, white texel", 0.7f, floats, 1.f},
        {"floats, grey texel", 1.7f, floats, 128.f / 255.f},
    };
    for (const Half& h : halves) {
        SCOPED_TRACE(h.name);
        const Color c = at(h.x);
        EXPECT_NEAR(c.r, h.color.r * h.texel, 1.5f / 255.f);
        EXPECT_NEAR(c.g, h.color.g * h.texel, 1.5f / 255.f);
        EXPECT_NEAR(c.b, h.color.b * h.texel, 1.5f / 255.f);
    }
}

// A coverage texture (one byte a pixel) draws as white with that alpha, as a white RGBA one does.
TEST_F(GlRendererTest, ACoverageTextureDrawsAsWhiteWithItsAlpha) {
    BlackCamera(world_);
    auto coverage = std::make_shared<Texture>(64, 1, "coverage", Texture::Format::Coverage);
    auto rgba = std::make_shared<Texture>(64, 1, "white rgba");
    coverage->filter = rgba->filter = Texture::Filter::Nearest;
    for (int x = 0; x < 64; ++x) {
        const Color c(1.f, 1.f, 1.f, static_cast<float>(x) / 63.f);
        coverage->SetPixel(x, 0, c);
        rgba->SetPixel(x, 0, c);
    }
    coverage->MarkChanged();
    rgba->MarkChanged();
    GameObject& canvas = Canvas();
    Box(canvas, {0, 100, 320, 40}).SetSprite(Sprite::FromTexture(coverage));
    Box(canvas, {0, 20, 320, 40}).SetSprite(Sprite::FromTexture(rgba));
    world_.Step(1.f / 30.f);
    renderer_->Render(world_, 320, 180);
    const Bitmap shot = renderer_->Capture();
    // Rows from the top: the coverage strip at y 40 to 80, the RGBA one at y 120 to 160.
    for (int x : {5, 100, 200, 315}) {
        SCOPED_TRACE(x);
        const Color a = shot.GetPixel(x, 60), b = shot.GetPixel(x, 140);
        EXPECT_NEAR(a.r, b.r, 1.f / 255.f);
        EXPECT_NEAR(a.g, b.g, 1.f / 255.f);
        EXPECT_NEAR(a.b, b.b, 1.f / 255.f);
        EXPECT_NEAR(a.r, a.b, 1.f / 255.f) << "white, not tinted";
    }
    EXPECT_LT(shot.GetPixel(5, 60).r, 0.1f);
    EXPECT_GT(shot.GetPixel(315, 60).r, 0.9f);
}

// The renderer builds its programs when first used; every source still has to compile on the driver: the
// fixed programs, every final picture and each surface feature alone.
TEST_F(GlRendererTest, EveryProgramsSourceBuildsOnTheDriver) {
    GlShaderLibrary library;
    std::string error;
    EXPECT_TRUE(library.BuildEverything(&error)) << error;
    EXPECT_GE(library.SurfaceCount(), 20);
}
