// The browser's frame loop: the page's animation frame calls the same frame as the desktop's loop.
#include <emscripten.h>
#include <emscripten/html5.h>

// EM_ASM blocks name their arguments $0, $1...
#pragma clang diagnostic ignored "-Wdollar-in-identifier-extension"

#include <cstdio>
#include <memory>
#include <string>

#include "app/Run.h"
#include "app/replay/Recorder.h"
#include "app/replay/ReplayShelf.h"
#include "app/RendererCapture.h"
#include "engine/audio/AudioSystem.h"
#include "engine/backends/gl/GlRenderer.h"
#include "engine/backends/gl/GlShaderLibrary.h"
#include "engine/backends/web/WebAudioOutput.h"
#include "engine/backends/web/WebCanvas.h"
#include "engine/backends/web/WebInput.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Bitmap.h"
#include "engine/store/KeyValueStore.h"
#include "game/core/CameraManager.h"
#include "game/core/SettingsManager.h"
#include "game/hud/HudManager.h"
#include "game/menu/MenuManager.h"
#include "game/platform/ScreenCapture.h"
#include "game/platform/ScreenCaptureService.h"

namespace app {

namespace {

constexpr const char* kCanvas = "#canvas";

// Everything the page's frames use; it lives as long as the page.
struct Session {
    Session(engine::World& w, const Options& o) : world(w), options(o), runner(w, o) {}
    engine::World& world;
    Options options;
    FrameRunner runner;
    std::unique_ptr<engine::WebCanvas> canvas;
    std::unique_ptr<engine::GlRenderer> renderer;
    std::unique_ptr<engine::WebAudioOutput> audio;
    std::unique_ptr<engine::WebInput> input;
    std::unique_ptr<RendererCapture> capture;
    double lastMs = 0.0;
    int status = -1;
    std::string state;  // the last answer of skyrail_state()
};

Session* session = nullptr;

// A level in play pauses when the page is hidden, as a player who looks away would want.
void PauseLevel(engine::World& world) {
    skyrail::HudManager* hud = world.FindComponent<skyrail::HudManager>();
    if (hud && !hud->EndLayoutOpen() && hud->currentWindow == static_cast<int>(skyrail::HudManager::Window::DEFAULT))
        hud->ChangeLayout(1);
}

void UpdateScreen(Session& s) {
    const auto size = s.canvas->DrawableSize();
    s.world.screen().width = size.width;
    s.world.screen().height = size.height;
}

void Finish(Session& s, int status) {
    s.status = status;
    emscripten_cancel_main_loop();
    // The run under way is kept, as at a desktop game's end.
    if (replay::Recorder* recorder = s.runner.recorder()) recorder->FinishRun();
    if (!s.world.Store().Flush()) engine::Log::Warning("The last settings and progress could not be saved.");
    std::printf("skyrail: the game ended with status %d.\n", status);
    std::fflush(stdout);
    EM_ASM({ if (Module.onGameEnded) Module.onGameEnded($0); }, status);
}

void Frame(void* context) {
    Session& s = *static_cast<Session*>(context);
    const double now = emscripten_get_now();
    const float measured = static_cast<float>((now - s.lastMs) / 1000.0);
    s.lastMs = now;
    UpdateScreen(s);
    auto pump = [](void* c) {
        Session& self = *static_cast<Session*>(c);
        // The options' full-screen toggle asked in the last frame, just after the player's tap.
        if (const int asked = self.world.input().TakeFullscreenRequest(); asked >= 0)
            self.canvas->SetFullscreen(asked == 1);
        self.world.input().SetFullscreen(self.canvas->IsFullscreen());
        self.input->Pump(self.world, self.canvas->PixelScale());
    };
    const int status = s.runner.Frame(s.runner.FrameTime(measured), pump, &s);
    if (status >= 0) {
        Finish(s, status);
    } else if (s.options.frames >= 0 && s.runner.FramesRun() >= s.options.frames) {
        Finish(s, kExitOk);
    }
}

// Whether this device is held rather than set before a keyboard: a phone or a tablet.
bool TouchDevice() {
    return EM_ASM_INT({
        return (window.matchMedia && window.matchMedia('(hover: none) and (pointer: coarse)').matches) ? 1 : 0;
    }) != 0;
}

}  // namespace

int RunInBrowser(engine::World& world, const Options& options, const std::string& scene) {
    std::string error;
    auto canvas = engine::WebCanvas::Open(kCanvas, &error);
    if (!canvas) {
        std::fprintf(stderr, "skyrail: %s.\n", error.c_str());
        EM_ASM({ if (Module.onStartFailed) Module.onStartFailed(UTF8ToString($0)); }, error.c_str());
        return kExitFailure;
    }
    auto renderer = engine::GlRenderer::Create(canvas.get(), &error);
    if (!renderer) {
        std::fprintf(stderr, "skyrail: the renderer could not start: %s\n", error.c_str());
        EM_ASM({ if (Module.onStartFailed) Module.onStartFailed(UTF8ToString($0)); }, error.c_str());
        return kExitFailure;
    }
    // Never freed: the page's frames use it until the page goes.
    session = new Session(world, options);
    Session& s = *session;
    s.canvas = std::move(canvas);
    s.renderer = std::move(renderer);
    auto& audio = world.Get<engine::AudioSystem>();
    s.audio = std::make_unique<engine::WebAudioOutput>(audio.mixer());
    audio.SetOutput(s.audio.get());
    engine::WebInput::Hooks hooks;
    hooks.toggleFullscreen = [] { session->canvas->ToggleFullscreen(); };
    hooks.visibility = [](bool visible) {
        if (visible) return;
        if (!session->runner.BotPlays()) PauseLevel(session->world);
        session->world.Store().Flush();
    };
    hooks.leaving = [] { session->world.Store().Flush(); };
    s.input = std::make_unique<engine::WebInput>(kCanvas, std::move(hooks));
    world.input().SetHasKeyboard(!TouchDevice());
    s.capture = std::make_unique<RendererCapture>(*s.renderer);
    world.Get<skyrail::ScreenCaptureService>().SetCapture(s.capture.get());
    world.SetPresenter(s.renderer.get());
    UpdateScreen(s);
    world.LoadSceneNow(scene);
    s.lastMs = emscripten_get_now();
    EM_ASM({ if (Module.onGameStarted) Module.onGameStarted(); });
    // The browser calls Frame at each animation frame; this call does not return.
    emscripten_set_main_loop_arg(Frame, &s, 0, 1);
    return kExitOk;
}

// The page has no command line to name a replay file with: replays play in the desktop build.
int RunWindowedReplay(engine::World&, const Options&, replay::Playback&) {
    std::fprintf(stderr, "skyrail: the page plays no replay files; play them with the desktop build.\n");
    return kExitFailure;
}

}  // namespace app

// What the page's tests read of the game: the scene, the shots the robot fired, how far it walked, the HUD's
// open window in a level (1: paused), the levels open, why saving fails (empty while it works), whether a text
// field edits, the name chosen, the level runs kept for watching in this visit. A JSON object.
extern "C" EMSCRIPTEN_KEEPALIVE const char* skyrail_state() {
    if (!app::session) return "{}";
    app::Session& s = *app::session;
    engine::World& world = s.world;
    int shots = 0, hudWindow = -1;
    float travel = 0.f;
    if (skyrail::HudManager* hud = world.FindComponent<skyrail::HudManager>()) {
        shots = hud->ShotsFired();
        travel = hud->RobotTravel();
        hudWindow = hud->currentWindow;
    }
    // The level's intro is over once the camera rig takes over: the controls answer from then on.
    const skyrail::CameraManager* rig = world.FindComponent<skyrail::CameraManager>();
    const bool introDone = rig && rig->Enabled();
    // The menu's open window: 4 home, 1 options, 2 colours, 3 play (-1 outside the menu).
    int menuWindow = -1;
    if (skyrail::MenuManager* menu = world.FindComponent<skyrail::MenuManager>()) menuWindow = menu->OpenWindow();
    auto escapedText = [](const std::string& text) {
        std::string out;
        for (char c : text) {
            if (c == '"' || c == '\\') out += '\\';
            if (static_cast<unsigned char>(c) >= 0x20) out += c;
        }
        return out;
    };
    const std::string escaped = escapedText(world.Store().SaveProblem());
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, "\"frames\":%d,\"shotsFired\":%d,\"robotTravel\":%.3f,\"unlockedLevels\":%d,",
                  s.runner.FramesRun(), shots, static_cast<double>(travel), skyrail::SettingsManager::UnlockedLevels());
    s.state = "{\"scene\":\"" + world.ActiveSceneName() + "\"," + buffer + "\"touches\":" +
              std::to_string(world.input().TouchCount()) + ",\"hudWindow\":" + std::to_string(hudWindow) +
              ",\"menuWindow\":" + std::to_string(menuWindow) + ",\"introDone\":" +
              (introDone ? "true" : "false") + ",\"fullscreen\":" +
              (world.input().IsFullscreen() ? "true" : "false") + ",\"controller\":" +
              std::to_string(static_cast<int>(skyrail::SettingsManager::Controller())) + ",\"width\":" + std::to_string(world.screen().width) +
              ",\"height\":" + std::to_string(world.screen().height) + ",\"status\":" + std::to_string(s.status) +
              ",\"saveProblem\":\"" + escaped + "\",\"typing\":" + (world.input().TextInputActive() ? "true" : "false") +
              ",\"playerName\":\"" + escapedText(skyrail::SettingsManager::PlayerName("")) + "\",\"replaysKept\":" +
              std::to_string(s.runner.recorder() ? s.runner.recorder()->Shelf().LastRuns().size() : 0) + "}";
    return s.state.c_str();
}

// Builds every GL program of the renderer in the page's WebGL 2 context (they are otherwise built when first
// drawn with, and a quality a test does not choose would never compile them): empty when all build, else the
// driver's first error.
extern "C" EMSCRIPTEN_KEEPALIVE const char* skyrail_check_programs() {
    static std::string error;
    error.clear();
    engine::GlShaderLibrary library;
    if (!library.BuildEverything(&error) && error.empty()) error = "a program did not build";
    return error.c_str();
}
