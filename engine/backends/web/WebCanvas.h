#pragma once
// The page's canvas with a WebGL 2 context: the browser's stand-in for a window. It fills the page, follows
// resizes and rotations (DrawableSize() reads the page's size each frame), and goes full screen on request.
// The browser shows what was drawn when the animation frame returns, so Swap() has nothing to do.
#include <memory>
#include <string>

namespace engine {

class WebCanvas {
public:
    struct Size {
        int width = 0;
        int height = 0;
    };

    // Makes a WebGL 2 context on the canvas `selector` ("#canvas") current. Null with the reason when the
    // browser offers no WebGL 2.
    static std::unique_ptr<WebCanvas> Open(const std::string& selector, std::string* error);
    ~WebCanvas();
    WebCanvas(const WebCanvas&) = delete;
    WebCanvas& operator=(const WebCanvas&) = delete;

    // The canvas in device pixels (its page size times the pixel ratio, at most kMaxPixelRatio); the
    // drawing buffer is resized to it when the page changed size.
    Size DrawableSize();
    // Device pixels per page pixel, as drawn.
    float PixelScale() const;
    void Swap() {}

    // Full screen on and off (F11, the options' toggle). Browsers allow it shortly after the player's tap or
    // key; where a request is refused for want of one, the next tap asks again.
    void SetFullscreen(bool on);
    void ToggleFullscreen() { SetFullscreen(!IsFullscreen()); }
    bool IsFullscreen() const;

    // Phones report pixel ratios of 3 and more; drawing each of those pixels costs more than it shows.
    static constexpr double kMaxPixelRatio = 2.0;

private:
    WebCanvas() = default;
    std::string selector_;
    int context_ = 0;
    Size size_;
};

}  // namespace engine
