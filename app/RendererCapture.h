#pragma once
// The screenshot key's source in a window or a page: the frame the renderer drew last.
#include <string>

#include "engine/backends/gl/GlRenderer.h"
#include "engine/render/Bitmap.h"
#include "game/platform/ScreenCapture.h"

namespace app {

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

}  // namespace app
