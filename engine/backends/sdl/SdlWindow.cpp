/*
 * Opens the game's SDL window with an OpenGL 3.3 core context and looks after its size, place,
 * full screen and vsync. Opening starts SDL's video, turns down drivers that show nothing, fits
 * the wanted rectangle to a screen, then creates window and context and checks the version; a step
 * that fails leaves a message for the player and gives no window. The rectangle the window has
 * outside full screen is remembered from the start, because SDL cannot be asked for it while full
 * screen is on.
 */
#include "engine/backends/sdl/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <string_view>
#include <epoxy/gl.h>

#include "engine/backends/sdl/QuietStderr.h"

namespace engine {
namespace {

// Starts with a space because it is appended to a finished sentence.
constexpr const char* kHeadlessHint = " Run with --headless to play without a window.";

SDL_Window* AsWindow(void* w) {
    return static_cast<SDL_Window*>(w);
}

// Needs a current GL context. glGetString may give null, which becomes an empty string, since
// building a std::string from null is undefined.
std::string GlString(GLenum name) {
    const GLubyte* s = glGetString(name);
    return s ? std::string(reinterpret_cast<const char*>(s)) : std::string();
}

// The message is optional: a caller that passes no string just gets the failure.
bool Fail(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return false;
}

// A variable that is set but empty counts as not set.
bool Set(const char* value) {
    return value && *value;
}

// Why no window came: no display named at all, or the named one could not be reached.
std::string NoDisplay(const std::string& detail) {
    const char* display = SDL_getenv("DISPLAY");
    const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
    if (!Set(display) && !Set(wayland)) return "no display is set (neither DISPLAY nor WAYLAND_DISPLAY)";
    std::string named;
    if (Set(display)) named = std::string("DISPLAY=") + display;
    // With both set the text reads like "DISPLAY=:0, WAYLAND_DISPLAY=wayland-0"; the comma comes
    // only when the first part is there.
    if (Set(wayland)) named += (named.empty() ? "" : ", ") + std::string("WAYLAND_DISPLAY=") + wayland;
    return "the display could not be opened (" + named + ")" + (detail.empty() ? "" : ": " + detail);
}

// The usable area of the screen that holds the middle of `r` (the first screen when none does).
SdlWindow::Rect UsableAreaFor(const SdlWindow::Rect& r, bool hasPosition) {
    int display = 0;
    if (hasPosition) {
        // The middle decides, not the corner: a window 400 wide at x 1900 has its middle at 2100,
        // so it belongs to the second of two 1920-wide screens side by side.
        const SDL_Point middle{r.x + r.width / 2, r.y + r.height / 2};
        for (int i = 0, n = SDL_GetNumVideoDisplays(); i < n; ++i) {
            SDL_Rect bounds;
            if (SDL_GetDisplayBounds(i, &bounds) == 0 && SDL_PointInRect(&middle, &bounds)) {
                display = i;
                break;
            }
        }
    }
    SDL_Rect area{0, 0, 0, 0};
    // Usable bounds leave out taskbars and the like. If SDL cannot give them, the whole screen is
    // used, and failing that an empty area, which Fit() takes as unknown.
    if (SDL_GetDisplayUsableBounds(display, &area) != 0 || area.w <= 0 || area.h <= 0) {
        if (SDL_GetDisplayBounds(display, &area) != 0) area = {0, 0, 0, 0};
    }
    return {area.x, area.y, area.w, area.h};
}

}  // namespace

// Works on numbers alone and asks SDL nothing. The order matters: the size is settled first,
// shrunk and then raised to the minimum, because both the reachability test and the centring
// depend on the final width and height.
SdlWindow::Rect SdlWindow::Fit(Rect wanted, bool hasPosition, bool keepShape, Rect usable) {
    constexpr int kMinWidth = 320, kMinHeight = 200;
    Rect r = wanted;
    // One bad side replaces both, so the result is not a mix of a given and a default side.
    if (r.width <= 0 || r.height <= 0) r.width = 1280, r.height = 720;
    if (usable.width <= 0 || usable.height <= 0) return r;  // the system says nothing of its screens
    if (r.width > usable.width || r.height > usable.height) {
        if (keepShape) {
            // The tighter side sets the scale for both. For 1280 by 720 in an area of 1024 by 700
            // the ratios are 0.8 and about 0.97, so the window becomes 1024 by 576.
            const double scale = std::min(static_cast<double>(usable.width) / r.width,
                                          static_cast<double>(usable.height) / r.height);
            r.width = static_cast<int>(r.width * scale);
            r.height = static_cast<int>(r.height * scale);
        } else {
            // Each side is cut on its own: 3000 by 500 in 1920 by 1040 becomes 1920 by 500.
            r.width = std::min(r.width, usable.width);
            r.height = std::min(r.height, usable.height);
        }
    }
    // The minimum gives way to a smaller screen, so the window does not outgrow the usable area:
    // 300 usable pixels give 300, not 320.
    r.width = std::max(r.width, std::min(kMinWidth, usable.width));
    r.height = std::max(r.height, std::min(kMinHeight, usable.height));
    // Its own place when the top edge can be grabbed: at least a third of it, and its top inside the area.
    const int left = std::max(r.x, usable.x), right = std::min(r.x + r.width, usable.x + usable.width);
    // For a window 900 wide on a 1920-wide area the limit is 300: at x 1600 it shows 320 and keeps
    // its place, at x 1700 it shows 220 and is centred.
    const bool reachable = hasPosition && r.y >= usable.y && r.y < usable.y + usable.height &&
                           right - left >= std::min(r.width, usable.width) / 3;
    if (!reachable) {
        r.x = usable.x + (usable.width - r.width) / 2;
        r.y = usable.y + (usable.height - r.height) / 2;
    }
    return r;
}

// Returns null on failure, with the reason in `error` if one was passed. On success the new
// context is current on the calling thread.
std::unique_ptr<SdlWindow> SdlWindow::Open(const Options& options, std::string* error) {
    // Both hints must be set before the video system starts, since the Windows one is read at that
    // point.
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
    int started = 0;
    {
        QuietStderr quiet;
        started = SDL_InitSubSystem(SDL_INIT_VIDEO);
    }
    if (started != 0) {
        Fail(error, "Cannot open a window: " + NoDisplay(std::string("SDL says: ") + SDL_GetError()) + "." +
                        kHeadlessHint);
        return nullptr;
    }
    // Without a desktop SDL falls back to drivers that draw where nobody sees (offscreen, dummy). A player
    // would stare at nothing: unless such a driver was asked for by name, that counts as no display.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    std::string_view d = driver ? driver : "";
    if ((d == "offscreen" || d == "dummy" || d == "evdev") && (!asked || d != asked)) {
        // No SdlWindow exists yet whose destructor could do this, so the video system is stopped
        // by hand.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        Fail(error, "Cannot open a window: " + NoDisplay("") + "." + kHeadlessHint);
        return nullptr;
    }
    std::unique_ptr<SdlWindow> w(new SdlWindow());

    // The attributes must come before SDL_CreateWindow, which picks the window's pixel format by
    // them. macOS gives a context of this version only as core and forward compatible.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // the scene draws into its own buffers
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    // A size that is missing or equal to the default in Options may shrink in proportion; any
    // other size keeps each side that fits.
    const bool defaultSize = options.width <= 0 || options.height <= 0 ||
                             (options.width == Options{}.width && options.height == Options{}.height);
    const Rect wanted{options.x, options.y, options.width, options.height};
    const Rect placed = Fit(wanted, options.hasPosition, defaultSize, UsableAreaFor(wanted, options.hasPosition));
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), placed.x, placed.y, placed.width, placed.height,
                                          flags);
    if (!window) {
        Fail(error, std::string("Cannot open a window: ") + SDL_GetError() + "." + kHeadlessHint);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    w->window_ = window;
    // Stored even when opening in full screen, so that leaving it has a rectangle to go back to.
    w->windowed_ = placed;
    // The same limits as in Fit(), now for resizing by hand.
    SDL_SetWindowMinimumSize(window, 320, 200);
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        Fail(error, std::string("Cannot create an OpenGL 3.3 core context: ") + SDL_GetError() +
                        ". The game needs a graphics driver with OpenGL 3.3." + kHeadlessHint);
        return nullptr;  // the destructor closes the window
    }
    w->context_ = context;
    // The version check and the GL strings below ask the current context, so this must come first.
    SDL_GL_MakeCurrent(window, context);
    // The version comes as major times ten plus minor: 3.3 is 33, and 21 is printed as 2.1.
    if (epoxy_gl_version() < 33) {
        int v = epoxy_gl_version();
        Fail(error, "The graphics driver offers OpenGL " + std::to_string(v / 10) + "." +
                        std::to_string(v % 10) + ", but the game needs 3.3." + kHeadlessHint);
        return nullptr;
    }
    if (options.vsync) {
        // Adaptive vsync where there is one, else plain vsync; without either the frame loop paces itself.
        w->vsync_ = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
    } else {
        SDL_GL_SetSwapInterval(0);
    }
    w->glRenderer_ = GlString(GL_RENDERER);
    w->glVersion_ = GlString(GL_VERSION);
    return w;
}

// The context goes before its window, and both before the video system. The checks let a window
// that was only partly opened be destroyed as well.
SdlWindow::~SdlWindow() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(AsWindow(window_));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindow::Swap() {
    SDL_GL_SwapWindow(AsWindow(window_));
}

bool SdlWindow::IsFullscreen() const {
    // The desktop flag consists of two bits, one of them shared with plain full screen. Comparing
    // with the whole mask keeps that other mode from counting.
    return (SDL_GetWindowFlags(AsWindow(window_)) & SDL_WINDOW_FULLSCREEN_DESKTOP) ==
           SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void SdlWindow::SetFullscreen(bool fullscreen) {
    // Must be read before the switch, as afterwards SDL reports the full-screen rectangle. When
    // full screen is already on, the remembered one is left as it is.
    if (fullscreen && !IsFullscreen()) windowed_ = CurrentPlacement().windowed;
    SDL_SetWindowFullscreen(AsWindow(window_), fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (!fullscreen) {
        // Without a window manager nothing puts the window back as it was.
        SDL_SetWindowSize(AsWindow(window_), windowed_.width, windowed_.height);
        SDL_SetWindowPosition(AsWindow(window_), windowed_.x, windowed_.y);
    }
}

// The rectangle is in window units, the same ones that Fit() and SDL_CreateWindow work in. In full
// screen it is the remembered one.
SdlWindow::Placement SdlWindow::CurrentPlacement() const {
    Placement p;
    p.fullscreen = IsFullscreen();
    if (p.fullscreen) {
        p.windowed = windowed_;
    } else {
        SDL_GetWindowPosition(AsWindow(window_), &p.windowed.x, &p.windowed.y);
        SDL_GetWindowSize(AsWindow(window_), &p.windowed.width, &p.windowed.height);
    }
    return p;
}

// Gives 0 when the rate is unknown, either because a query failed or because SDL reports none, so
// callers must not divide by it unchecked.
int SdlWindow::DisplayRefreshRate() const {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(AsWindow(window_));
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
    return mode.refresh_rate > 0 ? mode.refresh_rate : 0;
}

void SdlWindow::SetVsync(bool on) {
    if (on) {
        // The second call runs only if adaptive vsync was refused, and `vsync_` is true only if
        // one of them was accepted.
        vsync_ = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
    } else {
        SDL_GL_SetSwapInterval(0);
        vsync_ = false;
    }
}

void SdlWindow::ToggleFullscreen() {
    SetFullscreen(!IsFullscreen());
}

void SdlWindow::SetTitle(std::string_view title) {
    // A string_view need not end in a zero byte, which SDL expects, hence the copy.
    SDL_SetWindowTitle(AsWindow(window_), std::string(title).c_str());
}

SdlWindow::Size SdlWindow::DrawableSize() const {
    Size s;
    SDL_GL_GetDrawableSize(AsWindow(window_), &s.width, &s.height);
    return s;
}

SdlWindow::Size SdlWindow::WindowSize() const {
    Size s;
    SDL_GetWindowSize(AsWindow(window_), &s.width, &s.height);
    return s;
}

// Pixels per window point: 2560 pixels across 1280 points give 2. A window without width gives 1
// instead of a division by zero.
float SdlWindow::PixelScale() const {
    Size d = DrawableSize(), w = WindowSize();
    return w.width > 0 ? static_cast<float>(d.width) / static_cast<float>(w.width) : 1.f;
}

uint32_t SdlWindow::WindowId() const {
    return SDL_GetWindowID(AsWindow(window_));
}

}  // namespace engine
