#include "app/Run.h"

#include <cstdio>

#if !defined(SKYRAIL_HAVE_WINDOW)
namespace app {
int RunWindowed(engine::World&, const Options&, const std::string&) {
    std::fprintf(stderr, "skyrail: this build has no window support; run it with --headless.\n");
    return kExitFailure;
}
int RunWindowedReplay(engine::World& world, const Options& options, replay::Playback&) {
    return RunWindowed(world, options, {});
}
}  // namespace app
#else

#include "app/RendererCapture.h"
#include "app/replay/Playback.h"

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
#include "engine/render/QualityProbe.h"
#include "game/core/SettingsManager.h"
#include "game/platform/ScreenCapture.h"
#include "game/platform/ScreenCaptureService.h"
#include "game/player/ControllerChoices.h"

namespace app {

namespace {

// The window as the player left it last time.
engine::SdlWindow::Options StoredWindow() {
    using skyrail::SettingsManager;
    engine::SdlWindow::Options o;
    if (SettingsManager::WindowWidth() > 0 && SettingsManager::WindowHeight() > 0) {
        o.width = SettingsManager::WindowWidth();
        o.height = SettingsManager::WindowHeight();
    }
    o.hasPosition = SettingsManager::HasWindowPosition();
    o.x = SettingsManager::WindowX();
    o.y = SettingsManager::WindowY();
    o.fullscreen = SettingsManager::WindowFullscreen();
    return o;
}

int RunWindow(engine::World& world, const Options& options, const std::string& scene, replay::Playback* playback);

}  // namespace

int RunWindowed(engine::World& world, const Options& options, const std::string& scene) {
    return RunWindow(world, options, scene, nullptr);
}

int RunWindowedReplay(engine::World& world, const Options& options, replay::Playback& playback) {
    return RunWindow(world, options, {}, &playback);
}

namespace {

int RunWindow(engine::World& world, const Options& options, const std::string& scene, replay::Playback* playback) {
    std::string error;
    auto window = engine::SdlWindow::Open(StoredWindow(), &error);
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
    if (!options.bot && !playback) skyrail::ControllerChoices::SettleFirstStart(world.input());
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
    hooks.toggleFullscreen = [&] {
        window->ToggleFullscreen();
        updateScreen();
    };
    hooks.resized = [&](int, int) { updateScreen(); };
    hooks.drawableHeight = [&] { return window->DrawableSize().height; };
    hooks.pixelScale = [&] { return window->PixelScale(); };

    if (playback) {
        // The recorded start lays the screen the run had: its layout decides where the recorded touches land.
        playback->Start();
    } else {
        world.LoadSceneNow(scene);
    }

    FrameRunner runner(world, options);
    runner.SetPlayback(playback);
    std::string title;
    struct Pump {
        engine::SdlInput& input;
        engine::World& world;
        engine::SdlInput::WindowHooks& hooks;
        engine::SdlWindow& window;
    } pump{input, world, hooks, *window};
    auto pumpInput = [](void* context) {
        auto& p = *static_cast<Pump*>(context);
        // The options' full-screen toggle asked in the last frame: the same switch as F11.
        if (const int asked = p.world.input().TakeFullscreenRequest();
            asked >= 0 && (asked == 1) != p.window.IsFullscreen() && p.hooks.toggleFullscreen)
            p.hooks.toggleFullscreen();
        p.input.Pump(p.world, p.hooks);
        p.world.input().SetFullscreen(p.window.IsFullscreen());
        // Without a window manager no resize event may follow a change to or from full screen: the layout
        // follows the size the window really has.
        const int height = p.hooks.drawableHeight ? p.hooks.drawableHeight() : 0;
        if (height > 0 && height != p.world.screen().height && p.hooks.resized) p.hooks.resized(0, 0);
    };

    // The pace: --fps, else the player's rate (60 unless chosen; 0 leaves it to the display's vsync). The
    // game manager sets the stored rate again when a level starts.
    world.time().targetFrameRate = options.fps > 0 ? options.fps : skyrail::SettingsManager::FrameRate();
    // A first start that opens on the menu measures the quality level this machine keeps the rate at.
    std::unique_ptr<engine::QualityProbe> probe;
    if (!options.bot && !playback && !skyrail::SettingsManager::QualityChosen() && options.scene.empty() &&
        options.level < 0) {
        int rate = world.time().targetFrameRate;
        if (rate <= 0) rate = window->DisplayRefreshRate() > 0 ? window->DisplayRefreshRate() : 60;
        probe = std::make_unique<engine::QualityProbe>(rate);
        window->SetVsync(false);  // frames are timed as long as they take, not as the display waits
    }
    int status = kExitOk;
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    auto deadline = last;
    for (int frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
        auto now = Clock::now();
        float dt = runner.FrameTime(std::chrono::duration<float>(now - last).count());
        last = now;
        if (probe) world.SetQualityLevel(probe->Level());
        if (int s = runner.Frame(dt, pumpInput, &pump); s >= 0) {
            status = s;
            break;
        }
        if (playback) {
            if (std::string shown = runner.PlaybackTitle(); shown != title) {
                title = shown;
                window->SetTitle(title);
            }
            // At the recorded pace over the speed, from one deadline to the next.
            const auto period = std::chrono::duration_cast<Clock::duration>(
                std::chrono::duration<double>(static_cast<double>(runner.PlaybackPeriod())));
            deadline += period;
            const auto after = Clock::now();
            if (deadline < after - period) deadline = after;
            std::this_thread::sleep_until(deadline);
            continue;
        }
        if (probe) {
            probe->AddFrame(std::chrono::duration<float>(Clock::now() - now).count());
            if (probe->Done()) {
                skyrail::SettingsManager::SetQuality(static_cast<skyrail::Quality>(probe->Level()));
                engine::Log::Info("Quality level " + std::to_string(probe->Level()) + " chosen: its frames take " +
                                  std::to_string(static_cast<int>(probe->LastJudged() * 1000.f + 0.5f)) +
                                  " ms of the " + std::to_string(static_cast<int>(probe->Budget() * 1000.f + 0.5f)) +
                                  " ms a frame may take.");
                probe.reset();
                window->SetVsync(true);
            }
            continue;  // unpaced while measuring
        }

        // Pace to the frame rate when one is set, frame after frame from one deadline to the next (vsync
        // may already hold us back); a frame that ran late starts the count again. The bot's frames are
        // whole frames of game time whatever the clock says, so it plays as fast as the frames can be drawn.
        int cap = options.fps > 0 ? options.fps : world.time().targetFrameRate;
        if (cap > 0 && !runner.BotPlays()) {
            const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / cap));
            deadline += period;
            const auto after = Clock::now();
            if (deadline < after - period) deadline = after;  // far behind: no burst of catch-up frames
            std::this_thread::sleep_until(deadline);
        } else {
            deadline = Clock::now();
        }
    }

    if (!options.bot && !playback) {
        const engine::SdlWindow::Placement placed = window->CurrentPlacement();
        skyrail::SettingsManager::SetWindowPlacement(placed.windowed.width, placed.windowed.height, placed.windowed.x,
                                                     placed.windowed.y, placed.fullscreen);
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

}  // namespace

}  // namespace app
#endif
