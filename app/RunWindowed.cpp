#include "app/Run.h"

#include <cstdio>

#if !defined(SKYRAIL_HAVE_WINDOW)
namespace app {
int RunWindowed(engine::World&, const Options&, const std::string&) {
    std::fprintf(stderr, "skyrail: this build has no window support; run it with --headless.\n");
    return kExitFailure;
}
}  // namespace app
#else

#include <chrono>
#include <thread>

#include "engine/audio/AudioSystem.h"
#include "engine/backends/gl/GlRenderer.h"
#include "engine/backends/sdl/SdlAudioDevice.h"
#include "engine/backends/sdl/SdlInput.h"
#include "engine/backends/sdl/SdlWindow.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Bitmap.h"
#include "game/platform/ScreenCapture.h"
#include "game/platform/ScreenCaptureService.h"
#include "game/player/ControllerChoices.h"

namespace app {

namespace {

// The screenshot key reads the frame the renderer drew last.
class RendererCapture : public skyrail::ScreenCapture {
public:
    explicit RendererCapture(const engine::GlRenderer& renderer) : renderer_(renderer) {}
    bool Capture(engine::Bitmap& out, std::string& error) override {
        out = renderer_.Capture();
        if (out.Width() == 0) {
            error = "no frame has been drawn yet";
            return false;
        }
        return true;
    }

private:
    const engine::GlRenderer& renderer_;
};

}  // namespace

int RunWindowed(engine::World& world, const Options& options, const std::string& scene) {
    std::string error;
    auto window = engine::SdlWindow::Open({}, &error);
    if (!window) {
        std::fprintf(stderr, "skyrail: %s\n", error.c_str());
        return kExitFailure;
    }
    auto renderer = engine::GlRenderer::Create(window.get(), &error);
    if (!renderer) {
        std::fprintf(stderr,
                     "skyrail: the renderer could not start: %s. Try --headless to run without a window.\n",
                     error.c_str());
        return kExitFailure;
    }
    auto& audio = world.Get<engine::AudioSystem>();
    engine::SdlAudioDevice device(audio.mixer());
    audio.SetOutput(&device);
    engine::SdlInput input;
    // A first start picks the scheme for this device (the bot keeps the stored default it is built for).
    world.input().SetHasTouchScreen(engine::SdlInput::TouchScreenPresent());
    if (!options.bot) skyrail::ControllerChoices::SettleFirstStart(world.input());
    RendererCapture capture(*renderer);
    world.Get<skyrail::ScreenCaptureService>().SetCapture(&capture);
    world.SetPresenter(renderer.get());

    auto updateScreen = [&] {
        auto size = window->DrawableSize();
        world.screen().width = size.width;
        world.screen().height = size.height;
    };
    updateScreen();
    engine::SdlInput::WindowHooks hooks;
    hooks.toggleFullscreen = [&] { window->ToggleFullscreen(); };
    hooks.resized = [&](int, int) { updateScreen(); };
    hooks.drawableHeight = [&] { return window->DrawableSize().height; };
    hooks.pixelScale = [&] { return window->PixelScale(); };

    world.LoadSceneNow(scene);

    FrameRunner runner(world, options);
    struct Pump {
        engine::SdlInput& input;
        engine::World& world;
        engine::SdlInput::WindowHooks& hooks;
    } pump{input, world, hooks};
    auto pumpInput = [](void* context) {
        auto& p = *static_cast<Pump*>(context);
        p.input.Pump(p.world, p.hooks);
    };
    int status = kExitOk;
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    for (int frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
        auto now = Clock::now();
        float dt = runner.FrameTime(std::chrono::duration<float>(now - last).count());
        last = now;
        if (int s = runner.Frame(dt, pumpInput, &pump); s >= 0) {
            status = s;
            break;
        }

        // Pace to the frame-rate cap when one is set (vsync may already hold us back). The bot's frames are
        // whole frames of game time whatever the clock says, so it plays as fast as the frames can be drawn.
        int cap = world.time().targetFrameRate;
        if (cap > 0 && !runner.BotPlays()) {
            auto next =
                now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / cap));
            std::this_thread::sleep_until(next);
        }
    }

    if (!options.screenshot.empty()) {
        engine::Bitmap shot = renderer->Capture();
        std::string why;
        if (shot.Width() == 0 || !engine::WritePng(options.screenshot, shot, &why)) {
            std::fprintf(stderr, "skyrail: the screenshot could not be written to %s: %s\n",
                         options.screenshot.c_str(), shot.Width() == 0 ? "no frame was drawn" : why.c_str());
            status = kExitFailure;
        } else {
            engine::Log::Info("Screenshot written to " + options.screenshot);
        }
    }

    world.SetPresenter(nullptr);
    world.Get<skyrail::ScreenCaptureService>().SetCapture(nullptr);
    audio.SetOutput(nullptr);
    return status;
}

}  // namespace app
#endif
