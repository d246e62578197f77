/*
 * Ties a WebGL 2 context to one canvas element and keeps its drawing buffer matched to the
 * element's size on the page. Open() creates the context, makes it current and sizes the buffer
 * once; later DrawableSize() calls resize it when the layout or pixel ratio changes. Full screen
 * is asked of the browser, which answers later, so its state is read back from the browser rather
 * than stored.
 */
#include "engine/backends/web/WebCanvas.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

namespace engine {

std::unique_ptr<WebCanvas> WebCanvas::Open(const std::string& selector, std::string* error) {
    EmscriptenWebGLContextAttributes attributes;
    // Fills in the defaults first, so it has to run before the fields set below.
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = false;
    attributes.depth = false;  // the renderer draws its scene into frame buffers of its own
    attributes.stencil = false;
    attributes.antialias = false;
    attributes.premultipliedAlpha = false;
    attributes.preserveDrawingBuffer = false;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(selector.c_str(), &attributes);
    if (context <= 0) {
        if (error) *error = "this browser offers no WebGL 2 (it may be switched off in its settings)";
        return nullptr;
    }
    emscripten_webgl_make_context_current(context);
    // Half-float frame buffers for the glow, where the browser can draw into them.
    emscripten_webgl_enable_extension(context, "EXT_color_buffer_float");
    emscripten_webgl_enable_extension(context, "EXT_color_buffer_half_float");
    std::unique_ptr<WebCanvas> canvas(new WebCanvas());
    canvas->selector_ = selector;
    canvas->context_ = static_cast<int>(context);
    // Called for its side effect: the buffer has its real size before the first frame.
    canvas->DrawableSize();
    return canvas;
}

WebCanvas::~WebCanvas() {
    if (context_ > 0) emscripten_webgl_destroy_context(static_cast<EMSCRIPTEN_WEBGL_CONTEXT_HANDLE>(context_));
}

float WebCanvas::PixelScale() const {
    return static_cast<float>(std::clamp(emscripten_get_device_pixel_ratio(), 0.5, kMaxPixelRatio));
}

WebCanvas::Size WebCanvas::DrawableSize() {
    double cssWidth = 0.0, cssHeight = 0.0;
    emscripten_get_element_css_size(selector_.c_str(), &cssWidth, &cssHeight);
    const double scale = static_cast<double>(PixelScale());
    // A 390 by 844 element at a device ratio of 3, held to 2, gives 780 by 1688. A collapsed
    // element still gets 1 by 1.
    Size wanted{std::max(1, static_cast<int>(std::lround(cssWidth * scale))),
                std::max(1, static_cast<int>(std::lround(cssHeight * scale)))};
    // Setting a canvas's size clears it even when the numbers are the same, so it is done only on
    // a change.
    if (wanted.width != size_.width || wanted.height != size_.height) {
        emscripten_set_canvas_element_size(selector_.c_str(), wanted.width, wanted.height);
        size_ = wanted;
    }
    return size_;
}

void WebCanvas::SetFullscreen(bool on) {
    if (on == IsFullscreen()) return;
    if (!on) {
        emscripten_exit_fullscreen();
        return;
    }
    // The whole page goes full screen, so that the canvas keeps filling it and the notices stay over it. The
    // game asks from its frame, just after the tap on the option, which browsers still count as the player's.
    EM_ASM({
        var page = document.getElementById('page') || document.documentElement;
        var ask = function() {
            var go = page.requestFullscreen || page.webkitRequestFullscreen;
            if (!go) return Promise.reject(new Error('no full screen here'));
            // Older prefixed versions return no promise and some calls throw; both become a
            // promise here, so the catch below sees each refusal that is reported.
            try { return Promise.resolve(go.call(page)); } catch (e) { return Promise.reject(e); }
        };
        ask().catch(function() {
            var again = function() {
                // Both listeners go before asking, since one tap can raise both events and should
                // ask once.
                window.removeEventListener('pointerup', again, true);
                window.removeEventListener('touchend', again, true);
                // A second refusal is dropped, leaving the page as it is until SetFullscreen() is
                // called again.
                ask().catch(function() {});
            };
            window.addEventListener('pointerup', again, true);
            window.addEventListener('touchend', again, true);
        });
    });
}

bool WebCanvas::IsFullscreen() const {
    EmscriptenFullscreenChangeEvent status{};
    return emscripten_get_fullscreen_status(&status) == EMSCRIPTEN_RESULT_SUCCESS && status.isFullscreen;
}

}  // namespace engine
