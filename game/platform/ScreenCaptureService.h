#pragma once
// Where a world keeps its screen capture: world.Get<ScreenCaptureService>().SetCapture(&capture) in the app.
#include "engine/core/Subsystem.h"

namespace skyrail {

class ScreenCapture;

class ScreenCaptureService : public engine::Subsystem {
public:
    // The capture to use, or null when there is no screen; it must outlive its use here.
    ScreenCapture* Capture() const { return capture_; }
    void SetCapture(ScreenCapture* capture) { capture_ = capture; }

private:
    ScreenCapture* capture_ = nullptr;
};

}  // namespace skyrail
