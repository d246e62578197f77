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
        int width = 1280;  // window points
        int height = 720;
        bool fullscreen = false;  // desktop full screen
        bool vsync = true;
        bool hidden = false;  // for tests and captures
    };
    struct Size {
        int width = 0;
        int height = 0;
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
    std::string glRenderer_;
    std::string glVersion_;
};

}  // namespace engine
