#pragma once
// What the GL renderer needs of the window or page it draws into: the drawable's size in pixels and a way to
// show the frame. The renderer knows nothing else of the window (GlWindowSurface.cpp adapts the SDL window
// and the web page's canvas).
namespace engine {

class GlSurface {
public:
    struct Size {
        int width = 0;
        int height = 0;
    };
    virtual ~GlSurface() = default;
    virtual Size DrawableSize() = 0;
    virtual void Swap() = 0;
};

}  // namespace engine
