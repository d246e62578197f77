// GlRenderer::Create over the platform's window: the one place of the GL backend that knows the window.
#include <memory>

#include "engine/backends/gl/GlRenderer.h"
#include "engine/backends/gl/GlSurface.h"
#if defined(__EMSCRIPTEN__)
#include "engine/backends/web/WebCanvas.h"
#else
#include "engine/backends/sdl/SdlWindow.h"
#endif

namespace engine {
namespace {

class WindowSurface : public GlSurface {
public:
    explicit WindowSurface(GlWindow& window) : window_(window) {}
    Size DrawableSize() override {
        const auto size = window_.DrawableSize();
        return {size.width, size.height};
    }
    void Swap() override { window_.Swap(); }

private:
    GlWindow& window_;
};

}  // namespace

std::unique_ptr<GlRenderer> GlRenderer::Create(GlWindow* window, std::string* error) {
    std::unique_ptr<GlSurface> surface;
    if (window) surface = std::make_unique<WindowSurface>(*window);
    return Create(std::move(surface), error);
}

}  // namespace engine
