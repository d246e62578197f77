#pragma once
// Where the screenshot key gets its picture of the screen. The app fills it in when it has a screen to read
// (the window backend reads the frame last drawn); without one the key reports that there is nothing to
// capture.
#include <string>

namespace engine {
class Bitmap;
}

namespace skyrail {

class ScreenCapture {
public:
    virtual ~ScreenCapture() = default;
    // Reads the frame last drawn into `out`; false with the reason in `error` when it cannot.
    virtual bool Capture(engine::Bitmap& out, std::string& error) = 0;
};

}  // namespace skyrail
