#pragma once
// Draws a world with OpenGL 3.3: the cameras' scenes (lit, unlit, transparent and additive materials, linear
// fog, the sky, line strips as camera-facing ribbons, particles as batched billboards), then a glow pass that
// makes bright additive things bloom and a soft vignette (quality 2 and up; below, the cameras draw straight
// into the frame), then the overlays (UI) with their clips. Each surface draws with a program made for what
// it uses (GlShaderLibrary). The scene draws at the share of the window's resolution SceneResolution chose,
// with the quality level's multisampling, and is upscaled; the overlays always draw at the window's own.
// Textures and meshes are uploaded when their version changes; window resizes are followed every frame.
// SKYRAIL_PASS_TIMER=1 prints where each frame's time goes (GlPassTimer).
//
// Typical use by the app:
//   auto window = SdlWindow::Open({}, &error);
//   auto renderer = GlRenderer::Create(window.get(), &error);
//   world.SetPresenter(renderer.get());   // Present draws every frame and swaps the window
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/render/Bitmap.h"
#include "engine/render/FramePlan.h"

namespace engine {

#if defined(__EMSCRIPTEN__)
class WebCanvas;
using GlWindow = WebCanvas;  // the page's canvas, whose frame the browser shows
#else
class SdlWindow;
using GlWindow = SdlWindow;
#endif

class GlSurface;

class GlRenderer : public Presenter {
public:
    // Needs the window's GL context to be current. Returns null with the reason when the shaders or buffers
    // cannot be made.
    static std::unique_ptr<GlRenderer> Create(GlWindow* window, std::string* error);
    // The same over any surface (null: frames are drawn for Render and Capture only).
    static std::unique_ptr<GlRenderer> Create(std::unique_ptr<GlSurface> surface, std::string* error);
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Phase 9: draws the world at the window's drawable size (which world.screen() is kept at) and shows it.
    void Present(World& world) override;
    // Draws a frame of the given size without showing it (captures, tools).
    void Render(World& world, int width, int height);

    // The last frame as drawn, UI included, rows from the top down. Empty before the first frame.
    Bitmap Capture() const;
    // GL draw calls of the last frame, the glow and final passes included.
    int DrawCalls() const;
    // The plan of the last frame (its batches are the scene's and the overlay's draw calls).
    const FramePlan& LastPlan() const;

private:
    GlRenderer();
    struct State;
    std::unique_ptr<State> s_;
};

}  // namespace engine
