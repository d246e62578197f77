#pragma once
// The game's window over SDL2: resizable, high-DPI aware, with an OpenGL 3.3 core context (calls through
// libepoxy) and vsync where the driver offers it. It does not read events: the SDL input backend does, and
// tells the window about full-screen toggles and resizes through its hooks (WindowId, DrawableSize,
// PixelScale).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class SdlWindow {
public:
    struct Options {
        std::string title = "Skyrail";
        int width = 1280;  // window points; made smaller when it does not fit the screen
        int height = 720;
        bool hasPosition = false;  // else centred on the first screen
        int x = 0;                 // the window's top-left corner on the desktop, when hasPosition
        int y = 0;
        bool fullscreen = false;  // desktop full screen
        bool vsync = true;
        bool hidden = false;  // for tests and captures
    };
    struct Size {
        int width = 0;
        int height = 0;
    };
    struct Rect {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };
    // Where a window asked for as `wanted` (a position only when hasPosition) goes on a screen whose usable
    // area is `usable`: no larger than that area (a default size keeps its shape, a size the player left only
    // shrinks to fit), and at its own place when at least a good part of its top edge lies on that screen,
    // else centred on it.
    static Rect Fit(Rect wanted, bool hasPosition, bool keepShape, Rect usable);
    // The window as the player left it: its size and place out of full screen (the last ones before full
    // screen while it is full screen), and whether it is full screen.
    struct Placement {
        Rect windowed;
        bool fullscreen = false;
    };

    // Opens the window and makes its GL context current. Without a display or a GL 3.3 driver it returns null
    // and says what is wrong in `error` (and that --headless runs without a window).
    static std::unique_ptr<SdlWindow> Open(const Options& options, std::string* error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Shows the frame drawn into the back buffer.
    void Swap();
    // Between a window and desktop full screen (F11, Alt+Enter).
    void ToggleFullscreen();
    void SetFullscreen(bool fullscreen);
    bool IsFullscreen() const;
    void SetTitle(std::string_view title);

    // The size in pixels that GL draws into (larger than the window size on high-DPI screens).
    Size DrawableSize() const;
    // The size in window points, as the desktop counts them.
    Size WindowSize() const;
    // Drawable pixels per window point (1 on ordinary screens, 2 on many high-DPI ones).
    float PixelScale() const;
    Placement CurrentPlacement() const;
    // The refresh rate of the screen the window is on, 0 when the system does not say.
    int DisplayRefreshRate() const;
    // Vsync on or off (the first-start quality measurement times frames without it).
    void SetVsync(bool on);
    // SDL's id of the window, to match window events.
    uint32_t WindowId() const;
    bool VsyncEnabled() const { return vsync_; }
    // The GL driver, e.g. "llvmpipe (LLVM 15.0.6, 256 bits)", and its version string.
    const std::string& GlRenderer() const { return glRenderer_; }
    const std::string& GlVersion() const { return glVersion_; }

private:
    SdlWindow() = default;
    void* window_ = nullptr;   // SDL_Window*
    void* context_ = nullptr;  // SDL_GLContext
    bool vsync_ = false;
    Rect windowed_;  // the last size and place out of full screen
    std::string glRenderer_;
    std::string glVersion_;
};

}  // namespace engine
